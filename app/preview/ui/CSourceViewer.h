#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace ob {

// Shows a page's source as View Source wrote it, read-only; deletes itself when closed.
class CSourceViewer : public QDialog {
  Q_OBJECT
 public:
  CSourceViewer(const QString& path, QWidget* parent = nullptr);
  QPlainTextEdit* text() const { return text_; }

 private:
  QPlainTextEdit* text_;
};

}  // namespace ob
