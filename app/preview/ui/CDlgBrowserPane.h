#pragma once

#include <QWidget>

namespace ob {

class CStaticTip;

// The notice across the top of the preview while auto-refresh is off: a click on its text, or F5,
// refreshes the preview.
class CDlgBrowserPane : public QWidget {
  Q_OBJECT
 public:
  explicit CDlgBrowserPane(QWidget* parent = nullptr);
  CStaticTip* text() const { return text_; }

 signals:
  void refreshRequested();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  CStaticTip* text_;
};

}  // namespace ob
