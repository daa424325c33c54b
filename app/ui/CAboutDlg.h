#pragma once

#include <QDialog>

namespace ob {

class CLabelStatic;
class CLinkLabelStatic;

// The About box: product name and version, the legal notice, the build, and links to the maker's
// web site and to its support by mail.
class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  CLabelStatic* titleLabel() const { return title_; }
  CLinkLabelStatic* webLink() const { return web_; }
  CLinkLabelStatic* supportLink() const { return support_; }

 private:
  CLabelStatic* title_ = nullptr;
  CLabelStatic* warning_ = nullptr;
  CLinkLabelStatic* web_ = nullptr;
  CLinkLabelStatic* support_ = nullptr;
};

// The address the web link opens (string 200) and the support link's mailto address (string 203).
std::string AboutWebAddress();
std::string AboutSupportAddress();

}  // namespace ob
