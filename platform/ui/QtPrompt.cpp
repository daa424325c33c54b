#include "platform/ui/QtPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QThread>

#include <utility>
#include <vector>

namespace ob {

namespace {

QMessageBox::StandardButton ToStandardButton(int id) {
  switch (id) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
  }
}

QMessageBox::Icon ToIcon(unsigned type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// Texts come with CR LF line ends; the box wants plain line feeds.
QString ToBoxText(const std::string& text) {
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

}  // namespace

QtPrompt::QtPrompt(std::string defaultCaption) : defaultCaption_(std::move(defaultCaption)) {}

void QtPrompt::SetButtonText(int id, std::string text) { buttonTexts_[id] = std::move(text); }

int QtPrompt::Show(const std::string& text, const std::string& caption, unsigned type) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!qobject_cast<QApplication*>(app)) {
    // No widgets to show a box with: answer as a headless run does.
    return AnswerWithoutPrompt(text, caption, type);
  }
  if (QThread::currentThread() != app->thread()) {
    // Windows belong to the user-interface thread; a worker waits there for the answer.
    int answer = PromptDefaultButton(type);
    QMetaObject::invokeMethod(
        app, [&] { answer = ShowOnUiThread(text, caption, type); }, Qt::BlockingQueuedConnection);
    return answer;
  }
  return ShowOnUiThread(text, caption, type);
}

int QtPrompt::ShowOnUiThread(const std::string& text, const std::string& caption, unsigned type) {
  QMessageBox box(QApplication::activeWindow());
  box.setIcon(ToIcon(type));
  box.setWindowTitle(ToBoxText(caption.empty() ? defaultCaption_ : caption));
  box.setText(ToBoxText(text));
  box.setTextFormat(Qt::PlainText);

  // Qt has no Try Again and Continue buttons; they become plain buttons with their own results.
  std::vector<std::pair<QAbstractButton*, int>> buttons;
  for (int id : PromptButtons(type)) {
    QAbstractButton* button = nullptr;
    if (QMessageBox::StandardButton standard = ToStandardButton(id); standard != QMessageBox::NoButton) {
      button = box.addButton(standard);
    } else {
      const QString label = id == IDTRYAGAIN ? QMessageBox::tr("&Try Again") : QMessageBox::tr("&Continue");
      button = box.addButton(label, QMessageBox::AcceptRole);
    }
    if (auto own = buttonTexts_.find(id); own != buttonTexts_.end()) button->setText(ToBoxText(own->second));
    buttons.emplace_back(button, id);
    if (id == PromptDefaultButton(type)) box.setDefaultButton(qobject_cast<QPushButton*>(button));
  }
  // Closing the box without a button must never mean "go ahead": it counts as Cancel, else No,
  // else Abort, else the only remaining choice.
  int escape = buttons.front().second;
  for (int preferred : {IDABORT, IDNO, IDCANCEL}) {
    for (const auto& [button, id] : buttons) {
      if (id == preferred) escape = id;
    }
  }
  for (const auto& [button, id] : buttons) {
    if (id == escape) box.setEscapeButton(button);
  }
  if (type & (MB_SYSTEMMODAL | MB_TOPMOST)) box.setWindowFlag(Qt::WindowStaysOnTopHint);

  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  for (const auto& [button, id] : buttons) {
    if (button == clicked) return id;
  }
  return escape;
}

}  // namespace ob
