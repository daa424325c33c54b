#pragma once

#include "addin/AddinContext.h"

#include <memory>

class QDialog;
class QWidget;

namespace ob::addin {

class frmNewWidget;

// The add-in's windows over Qt, parented to the host's main window when there is one.
class QtAddinWindows : public AddinWindows {
 public:
  explicit QtAddinWindows(AddinContext& context, QWidget* parent = nullptr);
  ~QtAddinWindows() override;

  void ShowAbout() override;
  void ShowTipAfterInsert() override;
  bool RunNewWidget(NewWidgetRequest& request) override;
  void ShowAddinForm(bool show) override;

  frmNewWidget* newWidgetDialog();

  // True when windows can be shown: a host without a Qt application gets one made for it where
  // there is a display; without one, windows fall back as the add-in's prompts do.
  static bool Ready();

 private:
  AddinContext& context_;
  QWidget* parent_;
  std::unique_ptr<frmNewWidget> newWidget_;
  std::unique_ptr<QDialog> addinForm_;
};

}  // namespace ob::addin
