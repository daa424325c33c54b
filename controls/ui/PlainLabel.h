#pragma once

#include <QLabel>
#include <QString>

namespace ob {

// A label that shows its text as it stands. A plain QLabel guesses whether a text is markup, and a
// system text such as "within <HEAD> tag" or a name holding "<b>" would lose what looks like a tag.
// No label of the program shows markup.
class PlainLabel : public QLabel {
 public:
  explicit PlainLabel(QWidget* parent = nullptr) : QLabel(parent) { setTextFormat(Qt::PlainText); }
  explicit PlainLabel(const QString& text, QWidget* parent = nullptr) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
  }
};

}  // namespace ob
