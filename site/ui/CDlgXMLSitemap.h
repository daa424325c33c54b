#pragma once

#include "site/XmlSitemap.h"

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace ob {

class SiteDocument;
class SitePreview;

// The XML sitemap of the open menu: its settings, kept in the profile; the sitemap file in the
// user data folder rewritten as they change and shown in a preview; saving a copy.
class CDlgXMLSitemap : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kSection = "XML Sitemap";

  explicit CDlgXMLSitemap(SiteDocument& document, QWidget* parent = nullptr);

  // Writes the sitemap file from the controls; the preview follows when auto update is on or
  // `force` is set.
  void Regenerate(bool force);
  void SaveXml();
  const XmlSitemapSettings& values() const { return values_; }
  QString sitemapPath() const { return path_; }
  int regenerations() const { return regenerations_; }

  QLineEdit* domainEdit() const { return domain_; }
  QCheckBox* lastmodCheck() const { return lastmod_; }
  QRadioButton* lastmodOption(int mode) const { return modes_[mode]; }
  QDateEdit* dateEdit() const { return date_; }
  QCheckBox* changefreqCheck() const { return changefreq_; }
  QComboBox* changefreqCombo() const { return frequencies_; }
  QCheckBox* priorityCheck() const { return priority_; }
  QSlider* prioritySlider() const { return slider_; }
  QLineEdit* priorityEdit() const { return priorityText_; }
  QCheckBox* autoCheck() const { return auto_; }
  QPushButton* updateButton() const { return update_; }
  QLabel* statusLabel() const { return status_; }
  SitePreview* preview() const { return preview_; }

 protected:
  void done(int result) override;

 private:
  void TakeValues();
  void UpdateEnabled();
  // A domain without its host lists no page: the domain box takes the keys.
  void AskForDomain();

  SiteDocument& document_;
  XmlSitemapSettings values_;
  int sliderPosition_ = 5;
  bool autoUpdate_ = true;
  QString path_;
  XmlSitemapWriter::Result lastResult_ = XmlSitemapWriter::Result::Written;
  int lastCount_ = 0;
  int regenerations_ = 0;
  QLineEdit* domain_;
  QCheckBox* lastmod_;
  QRadioButton* modes_[3];
  QDateEdit* date_;
  QCheckBox* changefreq_;
  QComboBox* frequencies_;
  QCheckBox* priority_;
  QSlider* slider_;
  QLineEdit* priorityText_;
  QCheckBox* auto_;
  QPushButton* update_;
  QLabel* status_;
  SitePreview* preview_;
  QTimer sliderTimer_;
  QTimer domainTimer_;
};

}  // namespace ob
