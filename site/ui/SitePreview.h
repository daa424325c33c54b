#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QPrinter;
class QWebEngineView;

namespace ob {

// The embedded browser of the site dialogs: shows a local file and prints what it shows.
class SitePreview : public QWidget {
  Q_OBJECT
 public:
  explicit SitePreview(const QString& name, QWidget* parent = nullptr);
  ~SitePreview() override;
  void ShowFile(const QString& path);
  // Prints the page shown; `done` gets whether it worked. The browser prints after this returns,
  // so the printer is kept until it is done, even when the preview closes first (then `done` is not
  // called); one print at a time.
  void Print(std::shared_ptr<QPrinter> printer, std::function<void(bool)> done);
  QWebEngineView* view() const { return view_; }
  // The file last shown; empty before the first.
  const QString& shownFile() const { return shown_; }
  int loadsFinished() const { return loads_; }

 signals:
  void loadFinished(bool ok);

 private:
  QWebEngineView* view_;
  std::shared_ptr<QPrinter> printing_;
  QString shown_;
  int loads_ = 0;
};

}  // namespace ob
