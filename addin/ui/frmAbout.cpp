/*
 * Runs the update check of the About window. A click swaps the button for a moving bar and loads
 * the update page in a hidden browser, whose load result then picks the ending: success makes the
 * window taller and shows the page, failure gives a message and brings the button back. The
 * running timer is both the animation and the sign that a check is under way, so both endings stop
 * it.
 */
#include "addin/ui/frmAbout.h"

#include "addin/AddinRegistration.h"
#include "controls/ui/PlainLabel.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/AddinStringIds.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace ob::addin {

namespace {
QString Text(unsigned id) { return QString::fromStdString(GetStringTable(StringTableName::Addin).Get(id)); }
constexpr const char* kDefaultUpdateServer = "https://www.velmora.example";
constexpr int kStep = 3;
}  // namespace

frmAbout::frmAbout(AddinContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setWindowTitle(Text(ids::addin::kAboutCaption));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* title = new PlainLabel(QString::fromStdString(context.edition.aboutTitle), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  lblVersion = new PlainLabel(Text(ids::addin::kVersionLine) + QString::fromStdString(VersionText()), this);
  cmdUpdate = new QPushButton(Text(ids::addin::kCheckForUpdate), this);
  cmdUpdate->setDefault(true);
  shP = new QFrame(this);
  shP->setFrameShape(QFrame::Box);
  shP->setFixedSize(200, 14);
  shP->hide();
  // A child of the track, so its positions count from the track's corner and it can show only
  // while shP does.
  shI = new QFrame(shP);
  shI->setAutoFillBackground(true);
  QPalette p = shI->palette();
  p.setColor(QPalette::Window, palette().color(QPalette::Highlight));
  shI->setPalette(p);
  shI->setGeometry(1, 1, 24, 12);
  shI->hide();
  Timer = new QTimer(this);
  wb = new QWebEngineView(this);
  wb->hide();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(lblVersion);
  auto* row = new QHBoxLayout;
  row->addWidget(cmdUpdate);
  row->addWidget(shP);
  row->addStretch();
  layout->addLayout(row);
  layout->addWidget(wb, 1);
  setFixedSize(420, 140);

  connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
  connect(Timer, &QTimer::timeout, this, [this] { Timer_Timer(); });
  connect(wb, &QWebEngineView::loadFinished, this, [this](bool ok) {
    if (ok) {
      PageLoaded();
    } else {
      NavigateError();
    }
  });
}

bool frmAbout::checking() const { return Timer->isActive(); }

void frmAbout::cmdUpdate_Click() {
  // Cleared for each try: left over from an earlier failure, it would keep PageLoaded from showing
  // the page.
  NavigateFailed = false;
  cmdUpdate->hide();
  shI->move(1, 1);
  shP->show();
  shI->show();
  Timer->start(15);
  const std::string server = context_.settings.Get("Main", "Update Server", kDefaultUpdateServer);
  wb->setUrl(QUrl(QString::fromStdString(UpdatePageAddress(context_.edition, server))));
}

void frmAbout::Timer_Timer() {
  // With a track of 200, a bar of 24 and a step of 3, the bar runs from x = 1 to 175 (right edge
  // 199); there 175 + 24 + 3 passes 200 and it starts again at 1.
  if (shP->width() <= shI->x() + shI->width() + kStep) {
    shI->move(1, shI->y());
  } else {
    shI->move(shI->x() + kStep, shI->y());
  }
}

void frmAbout::PageLoaded() {
  Timer->stop();
  if (!NavigateFailed) ShowUpdatePage();
}

void frmAbout::NavigateError() {
  NavigateFailed = true;
  // A load that fails outside a check, such as a link followed in the page already shown, brings
  // no message.
  if (!Timer->isActive()) return;
  Timer->stop();
  ShowPrompt(Text(ids::addin::kUpdateUnreachable).toStdString(), {}, MB_OK | MB_ICONWARNING);
  shP->hide();
  shI->hide();
  cmdUpdate->show();
}

void frmAbout::ShowUpdatePage() {
  // Later loads in the shown browser arrive here too; without this each would add another 80
  // pixels to the height.
  if (grown_) return;
  grown_ = true;
  shP->hide();
  shI->hide();
  // 1200 twips are 80 pixels at 96 dots per inch; the browser takes the room below the button.
  setFixedSize(width(), height() + 80);
  wb->show();
}

}  // namespace ob::addin
