#pragma once

#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace ob {

// The browser of the template windows ("Preview"): a local preview page, a blank page, or the
// template gallery.
class TemplatePreview : public QWidget {
  Q_OBJECT
 public:
  explicit TemplatePreview(QWidget* parent = nullptr);
  // Whether this process can run the browser engine; without it the preview says so instead.
  static bool BrowserAvailable();
  void ShowFile(const std::string& path);
  void ShowUrl(const QUrl& url);
  void ShowBlank() { ShowUrl(QUrl("about:blank")); }
  // What the browser was last sent to.
  const QUrl& shownUrl() const { return shown_; }
  bool blank() const { return shown_ == QUrl("about:blank"); }
  int loadsFinished() const { return loads_; }
  // The page shown is the one last sent and it has finished loading.
  bool shownLoaded() const { return loaded_ == shown_; }
  QWebEngineView* view() const { return view_; }

 signals:
  void loadFinished(bool ok);

 private:
  QWebEngineView* view_ = nullptr;
  QUrl shown_;
  int loads_ = 0;
  QUrl loaded_;
};

}  // namespace ob
