#pragma once

#include "controls/ui/StaticControls.h"

#include <string>

namespace ob {

// The "Path:" link of the picture libraries: shows a folder, shortened in the middle when the
// window is narrower than the path (the whole path is its tooltip), so a long path never widens the
// window; blue while the mouse is over it, dark blue otherwise. A click opens the folder when it
// exists.
class CFolderLinkStatic : public CHyperlinkStatic {
  Q_OBJECT
 public:
  explicit CFolderLinkStatic(QWidget* parent = nullptr);
  void SetFolder(const std::string& folder);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ob
