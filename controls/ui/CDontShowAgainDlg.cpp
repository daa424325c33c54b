/*
 * Builds a modal message box with a check box at run time and turns the way it was closed into a
 * button id. The constructor measures the text, asks the layout helpers for widths and button
 * positions, and creates one push button per id. Each button stores its id in result_ and ends the
 * dialog, while reject() handles the other ways out and marks them with escaped_. The two free
 * functions run the dialog and write the check state back only when a button closed it.
 */
#include "controls/ui/CDontShowAgainDlg.h"

#include "controls/DontShowAgainLayout.h"
#include "controls/ui/CBalloonTip.h"
#include "controls/ui/PlainLabel.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace ob {

namespace {
// Maps a button id to the string-table id of its caption; an id outside the seven cases gives 0.
unsigned ButtonStringId(int id) {
  switch (id) {
    case IDOK: return 136;
    case IDCANCEL: return 133;
    case IDABORT: return 132;
    case IDRETRY: return 137;
    case IDIGNORE: return 134;
    case IDYES: return 138;
    case IDNO: return 135;
    default: return 0;
  }
}
}  // namespace

CDontShowAgainDlg::CDontShowAgainDlg(const std::string& caption, const std::string& text, const std::string& checkText,
                                     unsigned type, bool checked) {
  setWindowTitle(QString::fromStdString(caption.empty() ? ApplicationTitle() : caption));
  const QFontMetrics fm(font());
  // Dialog units of the original layout in pixels of this font.
  const int du_x = std::max(1, fm.averageCharWidth()) , du_y = fm.height();
  // Units are scaled before the division, so that small values keep their precision: with an
  // average character width of 8, dx(7) is 7 * 8 / 4 = 14 pixels.
  auto dx = [&](int units) { return units * du_x / 4; };
  auto dy = [&](int units) { return units * du_y / 8; };
  auto* icon = new PlainLabel(this);
  icon->setGeometry(dx(7), dy(7), 32, 32);
  // SP_CustomBase serves as "no icon" here. The label keeps its 32 x 32 place even then, because
  // the text position is derived from it.
  QStyle::StandardPixmap which = QStyle::SP_CustomBase;
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: which = QStyle::SP_MessageBoxCritical; break;
    case MB_ICONQUESTION: which = QStyle::SP_MessageBoxQuestion; break;
    case MB_ICONEXCLAMATION: which = QStyle::SP_MessageBoxWarning; break;
    case MB_ICONASTERISK: which = QStyle::SP_MessageBoxInformation; break;
    default: break;
  }
  if (which != QStyle::SP_CustomBase) icon->setPixmap(style()->standardIcon(which).pixmap(32, 32));
  text_ = new PlainLabel(QString::fromStdString(text), this);
  text_->setWordWrap(true);
  // Plain text shows any markup literally and matches the measurement below, which also treats the
  // string as plain text.
  text_->setTextFormat(Qt::PlainText);
  QScreen* screen = QApplication::primaryScreen();
  // The text wraps at a third of the primary screen, so 640 pixels on a screen 1920 wide. The
  // height of 10000 only leaves room for many lines.
  const int maxWidth = screen ? screen->geometry().width() / 3 : 400;
  const QRect measured = fm.boundingRect(QRect(0, 0, maxWidth, 10000), Qt::TextWordWrap, text_->text());
  DontShowAgainInput in;
  in.iconLeft = icon->geometry().left();
  // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge just past
  // it.
  in.iconRight = icon->geometry().right() + 1;
  in.iconTop = icon->geometry().top();
  in.textWidth = measured.width();
  in.textHeight = measured.height();
  in.captionHeight = 0;  // the window manager's frame lies outside the client area here
  const DontShowAgainLayoutResult layout = LayoutDontShowAgain(in);
  // The text keeps at least 12 pixels from the icon when the font is small: with a character width
  // of 2, dx(52) is 26 but the icon ends at 35, so the text starts at 47.
  const int textLeft = std::max(dx(52), in.iconRight + 12);
  text_->setGeometry(textLeft, dy(9), layout.textWidth, measured.height());
  check_ = new QCheckBox(QString::fromStdString(checkText), this);
  check_->setChecked(checked);
  check_->setGeometry(textLeft, text_->geometry().bottom() + 1 + 24, layout.textWidth, fm.height() + 4);
  const int buttonW = dx(50), buttonH = std::max(dy(14), fm.height() + 8);
  const int clientW = std::max(layout.dialogWidth, textLeft + layout.textWidth + in.iconLeft);
  // The 12 pixels above and below the button row must match the button top computed in the loop,
  // clientH - 12 - buttonH.
  const int clientH = check_->geometry().bottom() + 1 + 12 + buttonH + 12;
  setFixedSize(clientW, clientH);
  // ids_ and buttons_ run in parallel: button(id) finds the index in one and uses it in the other,
  // so both must keep the same order.
  ids_ = DontShowAgainButtons(type);
  const auto lefts = DontShowAgainButtonLefts(static_cast<int>(ids_.size()), clientW, buttonW);
  const int defaultIndex = DontShowAgainDefaultIndex(type, static_cast<int>(ids_.size()));
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    auto* b = new QPushButton(QString::fromStdString(LoadString(ButtonStringId(ids_[i]))), this);
    b->setGeometry(lefts[i], clientH - 12 - buttonH, buttonW, buttonH);
    const int id = ids_[i];
    connect(b, &QPushButton::clicked, this, [this, id] {
      result_ = id;
      done(id);
    });
    buttons_.push_back(b);
  }
  buttons_[defaultIndex]->setDefault(true);
  buttons_[defaultIndex]->setFocus();
  if (type & MB_ICONMASK) QApplication::beep();
}

bool CDontShowAgainDlg::checked() const { return check_->isChecked(); }

QPushButton* CDontShowAgainDlg::button(int id) const {
  for (std::size_t i = 0; i < ids_.size(); ++i) {
    if (ids_[i] == id) return buttons_[i];
  }
  return nullptr;
}

// QDialog comes here for Escape and for the window's close button. A click on a Cancel button does
// not, so that click still counts as closed by a button and saves the check box.
void CDontShowAgainDlg::reject() {
  escaped_ = true;
  result_ = DontShowAgainEscapeResult(ids_);
  done(result_);
}

int DontShowAgainMessageBoxText(const std::string& caption, int& checkState, const std::string& text,
                                const std::string& checkText, unsigned type) {
  CDontShowAgainDlg dialog(caption, text, checkText, type, checkState != 0);
  dialog.exec();
  const int result = dialog.result();
  // The state is normalised to 1 or 0 here, whereas after Escape an incoming value such as 5 stays
  // 5.
  if (dialog.closedByButton()) checkState = dialog.checked() ? 1 : 0;
  return result;
}

int DontShowAgainMessageBox(unsigned textId, unsigned checkTextId, int& checkState, unsigned type, unsigned captionId) {
  const std::string caption = captionId == 0 ? ApplicationTitle() : LoadString(captionId);
  return DontShowAgainMessageBoxText(caption, checkState, LoadString(textId), LoadString(checkTextId), type);
}

}  // namespace ob
