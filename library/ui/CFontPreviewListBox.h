#pragma once

#include <QListWidget>

namespace ob {

// A list of font faces, each row written in the face it names (12 points, rows 20 pixels high).
class CFontPreviewListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CFontPreviewListBox(QWidget* parent = nullptr);
  // Empties the list and adds the installed families (sorted lists sort them).
  void FillFontFamilies();
  // The row holding that face, letter case aside; -1 when none.
  int FindFace(const QString& face) const;
  QStringList faces() const;
};

}  // namespace ob
