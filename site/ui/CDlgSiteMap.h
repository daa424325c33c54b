#pragma once

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

class QLineEdit;
class QListWidget;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace ob {

class SiteDocument;
class SitePreview;

// The site map of the open menu: a style sheet (a theme shipped with the program, an external
// style sheet or none) and a list style, a live preview, saving as an HTML page and printing.
class CDlgSiteMap : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kSection = "AppRegKey\\Site Map";

  explicit CDlgSiteMap(SiteDocument& document, QWidget* parent = nullptr);
  ~CDlgSiteMap() override;

  // The style sheet and list style the controls show.
  QString TakeStyleSheet();
  int TakeListStyle() const;
  void Refresh();
  void Save();
  // Prints the preview on the printer (the Print button asks for one first).
  void PrintTo(std::shared_ptr<QPrinter> printer, std::function<void(bool)> done = {});
  void Browse();

  QListWidget* themeList() const { return themes_; }
  QRadioButton* themeOption() const { return themeOption_; }
  QRadioButton* externalOption() const { return externalOption_; }
  QLineEdit* externalEdit() const { return external_; }
  QRadioButton* listStyleOption(int style) const { return styles_[style - 1]; }
  SitePreview* preview() const { return preview_; }
  int refreshCount() const { return refreshes_; }
  const QString& currentStyleSheet() const { return current_; }

 protected:
  void done(int result) override;

 private:
  void ThemeMode(bool themes);
  void DelayedRefresh() { timer_.start(500); }

  SiteDocument& document_;
  QListWidget* themes_;
  QRadioButton* themeOption_;
  QRadioButton* externalOption_;
  QLineEdit* external_;
  QPushButton* browse_;
  QRadioButton* styles_[4];
  SitePreview* preview_;
  QTimer timer_;
  QString current_;
  int refreshes_ = 0;
};

}  // namespace ob
