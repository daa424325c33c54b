/*
 * Shows the menu's generated page in an embedded browser, with a notice pane, rulers and an edit
 * canvas around it. Changes come in through ScheduleRefresh, or through RefreshOrPrompt when there
 * is to be no wait, and may lead to RefreshPreview, which makes a new file and shows it. The
 * navigation and load handlers then settle ruler state, scroll position and canvas selection, in
 * that order. Messages from the page return through OnObmMessage. Painting, pointer tracking and
 * the origin drag share origin_, scroll_ and the pane's state, so a change to one of these needs a
 * repaint.
 */
#include "app/preview/ui/CBrowserView.h"

#include "app/COrbaluneDoc.h"
#include "app/Options.h"
#include "app/preview/ui/CDlgBrowserPane.h"
#include "app/preview/ui/CSourceViewer.h"
#include "app/preview/ui/PreviewPage.h"
#include "controls/MessageBoxResource.h"
#include "controls/NotifierChannels.h"
#include "controls/ui/PlainLabel.h"
#include "controls/ui/WindowHelp.h"
#include "library/ui/BrowserDefaults.h"
#include "library/ui/TemplatePreview.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "platform/AppContext.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/StringTable.h"
#include "script/PreviewPage.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <chrono>
#include <filesystem>

namespace ob {

namespace {
constexpr unsigned kUnavailable = 701001;
const QColor kDark(79, 79, 79), kLight(255, 255, 255), kBandLight(242, 249, 255), kBandGrey(222, 222, 222);

// The resource is read on first use and kept for later pages. If it is empty, ExecScript returns
// false and the page is left alone.
const std::string& RulerScript() {
  static const std::string text = ReadResourceText("msgcode.lst");
  return text;
}
}  // namespace

// The guide lines from the rulers to the pointer, drawn over the page without touching it.
class RulerGuides : public QWidget {
 public:
  explicit RulerGuides(QWidget* parent) : QWidget(parent) {
    setObjectName("rulerGuides");
    // The overlay covers the whole view, so without this it would take the clicks and moves meant
    // for the page below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
  }
  void Show(const QPoint& p) {
    if (shown_ && p == point_) return;
    // Only the lines that move are repainted.
    if (shown_) Dirty(point_);
    point_ = p;
    shown_ = true;
    Dirty(point_);
  }
  void Hide() {
    if (!shown_) return;
    shown_ = false;
    Dirty(point_);
  }
  bool shown() const { return shown_; }
  QPoint point() const { return point_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!shown_) return;
    QPainter p(this);
    p.setPen(QPen(kDark, 1, Qt::DotLine));
    p.drawLine(point_.x(), 0, point_.x(), point_.y());
    p.drawLine(0, point_.y(), point_.x(), point_.y());
  }

 private:
  // Marks a strip three pixels wide around each line that ends at p. For (100, 50) these are x 99
  // to 101 with y 0 to 51, and x 0 to 101 with y 49 to 51.
  void Dirty(const QPoint& p) {
    update(QRect(p.x() - 1, 0, 3, p.y() + 2));
    update(QRect(0, p.y() - 1, p.x() + 2, 3));
  }
  QPoint point_;
  bool shown_ = false;
};

// A steady clock does not jump when the system time is set, so a refresh deadline can be neither
// skipped nor put off by that.
std::int64_t CBrowserView::SteadyClock::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

namespace {
// A tree that is not there: the canvas selects nothing.
class NoTree : public CanvasTree {
 public:
  void ClearSelection(bool) override {}
  bool AddToSelection(MenuNode*) override { return false; }
  bool HasSelection() const override { return false; }
};
// Stands in when the hooks bring no tree, because CanvasEditor is given a reference and not a
// pointer.
NoTree g_noTree;
}  // namespace

CBrowserView::CBrowserView(COrbaluneDoc& document, Hooks hooks, QWidget* parent)
    : QWidget(parent), document_(document), hooks_(std::move(hooks)) {
  setObjectName("previewView");
  // F1 inside the preview asks for the preview's own help topic (the frame consumes the key).
  SetWindowHelpId(this, 59648);
  // Moves must arrive with no button down too: mouseMoveEvent takes the guides away when the
  // pointer goes from the page to a ruler.
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
  editor_ = std::make_unique<CanvasEditor>(document_, hooks_.tree ? *hooks_.tree : g_noTree);
  editMode_ = GetProfileInt("ToolBars", "Edit mode", 0) != 0;
  showRuler_ = GetProfileInt("ToolBars", "Show ruler", 0) != 0;
  // PaintRulers casts this number to RulerUnit, so a profile value outside 0 to 2 is brought into
  // range here.
  rulerUnit_ = std::clamp(GetProfileInt("ToolBars", "Show ruler mode", 0), 0, 2);

  if (TemplatePreview::BrowserAvailable()) {
    RegisterPreviewScheme();
    web_ = new QWebEngineView(this);
    web_->setObjectName("previewBrowser");
    ShowPagesAsPublished(*web_);
    page_ = new PreviewPage(web_);
    QWebEngineSettings* settings = page_->settings();
    // Scripts must be on, since scrolling, selection and rulers all work through runJavaScript.
    // The preview is a local file, so it may load other local files, while remote addresses stay
    // closed to it.
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    web_->setPage(page_);
    // With this policy the browser shows no menu of its own and the signal below opens ours.
    web_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(web_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowContextMenu(web_->mapToGlobal(pos)); });
    connect(page_, &PreviewPage::obmMessage, this, &CBrowserView::OnObmMessage);
    connect(page_, &PreviewPage::navigationStarting, this, &CBrowserView::OnNavigationStarting);
    connect(page_, &QWebEnginePage::loadStarted, this, [this] {
      documentComplete_ = false;
      WatchBrowserInput();
    });
    connect(page_, &QWebEnginePage::loadFinished, this, &CBrowserView::OnLoadFinished);
  } else {
    unavailable_ = new PlainLabel(QString::fromStdString(LoadString(kUnavailable)), this);
    unavailable_->setObjectName("previewUnavailable");
    unavailable_->setAlignment(Qt::AlignCenter);
    unavailable_->setWordWrap(true);
  }
  pane_ = new CDlgBrowserPane(this);
  pane_->hide();
  connect(pane_, &CDlgBrowserPane::refreshRequested, this, &CBrowserView::RefreshPreview);
  guides_ = new RulerGuides(this);
  guides_->raise();

  refreshTimer_ = new QTimer(this);
  refreshTimer_->setSingleShot(true);
  connect(refreshTimer_, &QTimer::timeout, this, &CBrowserView::OnRefreshTimer);
  borderTimer_ = new QTimer(this);
  borderTimer_->setSingleShot(true);
  // When the border's time is up, the flag goes down first and the page is then made again, so
  // that the new file is generated without it.
  connect(borderTimer_, &QTimer::timeout, this, [this] {
    if (MenuPagelet* menu = document_.menu()) menu->showSelectBorder = 0;
    RefreshOrPrompt(true);
  });
  paneSlide_ = new QTimer(this);
  paneSlide_->setInterval(16);
  // Each tick sets one height from the table. ShowPane has already set the first one, so the first
  // tick repeats it. At the end the timer stops before UpdateLayout, which leaves the pane's
  // geometry alone as long as the slide runs.
  connect(paneSlide_, &QTimer::timeout, this, [this] {
    const int h = kPaneSlideHeights[paneSlideStep_];
    pane_->setGeometry(0, 0, width(), h);
    if (++paneSlideStep_ >= static_cast<int>(kPaneSlideHeights.size())) {
      paneSlide_->stop();
      UpdateLayout(false);
    }
  });
  // The qualified name picks the free function; inside the class the member of the same name would
  // hide it.
  origin_ = ::ob::ResetRulerOrigin(false);
}

// The alive flag goes down before anything else, so a script or source callback that arrives while
// the browser is being deleted returns without touching the view.
CBrowserView::~CBrowserView() {
  *alive_ = false;
  RemoveStandIns();
  WriteProfileInt("ToolBars", "Edit mode", editMode_ ? 1 : 0);
  WriteProfileInt("ToolBars", "Show ruler", showRuler_ ? 1 : 0);
  WriteProfileInt("ToolBars", "Show ruler mode", rulerUnit_);
  // The browser goes first: its page may still report to this view while it is taken down.
  if (page_) disconnect(page_, nullptr, this, nullptr);
  delete web_;
  web_ = nullptr;
  page_ = nullptr;
}

// Returns the earlier setting, so a caller can put it back. Just the option changes: a refresh
// that is already pending stays armed.
bool CBrowserView::SetAutoRefresh(bool on) {
  COptionsPreviewSetup& options = GetOptionsPreviewSetup();
  const bool old = options.autoRefresh != 0;
  options.autoRefresh = on ? 1 : 0;
  return old;
}

void CBrowserView::ScheduleRefresh() {
  // Set while the view itself makes a change that needs no scheduled refresh: a text the page
  // already shows, or an encoding after which SetPageEncoding refreshes by itself.
  if (quietRefresh_) return;
  const COptionsPreviewSetup& options = GetOptionsPreviewSetup();
  switch (scheduler_.Schedule(options.autoRefresh != 0, options.promptRefresh != 0, paneShown_)) {
    // Starting a running timer restarts it, so a burst of changes ends in one timeout after the
    // last of them.
    case RefreshScheduler::Action::Wait: refreshTimer_->start(static_cast<int>(scheduler_.RemainingMs())); break;
    case RefreshScheduler::Action::ShowPane: ShowPane(true); break;
    default: break;
  }
}

// Qt's default timers may fire a little early. If this one comes after 480 of 500 ms, TakeDue says
// no and the timer runs for the remaining 20. After a Cancel neither branch does anything.
void CBrowserView::OnRefreshTimer() {
  if (scheduler_.TakeDue()) RefreshPreview();
  else if (scheduler_.armed()) refreshTimer_->start(static_cast<int>(scheduler_.RemainingMs()));
}

void CBrowserView::RefreshOrPrompt(bool animate) {
  const COptionsPreviewSetup& options = GetOptionsPreviewSetup();
  switch (RefreshScheduler::RefreshOrPrompt(options.autoRefresh != 0, options.promptRefresh != 0, paneShown_)) {
    case RefreshScheduler::Action::RefreshNow: RefreshPreview(); break;
    case RefreshScheduler::Action::ShowPane: ShowPane(animate); break;
    default: break;
  }
}

void CBrowserView::RefreshPreview() {
  // This refresh covers a pending one as well; left armed, the timer would make the same page a
  // second time.
  refreshTimer_->stop();
  scheduler_.Cancel();
  MenuPagelet* menu = document_.menu();
  if (!menu || !document_.EnsureModel()) return;
  // The mode is lent to the menu just for the making of the file and taken back before the result
  // is tested, so a failure does not leave it set.
  menu->editMode = editMode_ ? 1 : 0;
  const std::string path = MakePreviewFile(*menu, {}, menu->showHtmlInPreview == 0);
  menu->editMode = 0;
  // With no new file the old page, its path and the notice pane all stay as they are.
  if (path.empty()) return;
  if (paneShown_) HidePane();
  previewPath_ = path;
  // Earlier paths are kept too: IsShownPreview must still know them when the browser's history
  // leads back to one.
  shownPreviews_.insert(path);
  RemoveStandIns();
  ++refreshes_;
  if (!page_) return;
  if (!documentComplete_) {
    ShowPreviewFile(path);
    return;
  }
  // The new page is shown where the old one was scrolled to.
  std::weak_ptr<bool> alive = alive_;
  // The answer comes later, when the view may be gone, hence the weak flag. An answer of [0, 240]
  // keeps that point for OnLoadFinished to scroll to; [0, 0] or a result that is not a pair asks
  // for no scrolling.
  page_->runJavaScript(QStringLiteral("[window.scrollX||0,window.scrollY||0]"), [this, alive, path](const QVariant& v) {
    if (alive.expired() || !*alive.lock()) return;
    const QVariantList xy = v.toList();
    restoreScroll_ = xy.size() == 2 && (xy[0].toDouble() != 0 || xy[1].toDouble() != 0);
    if (restoreScroll_) keptScroll_ = QPointF(xy[0].toDouble(), xy[1].toDouble());
    // A later refresh may have replaced the file meanwhile.
    if (path == previewPath_) ShowPreviewFile(path);
  });
}

// If the browser shows one of our previews, a script run in that page puts the new file in its
// place. From any other page, such as one reached by a link, a normal load is needed.
void CBrowserView::ShowPreviewFile(const std::string& path) {
  if (!page_ || !IsShownPreview(page_->url())) {
    NavigateTo(QString::fromStdString(path));
    return;
  }
  // Full encoding keeps the address plain inside the script: a space in the path becomes %20.
  ExecScript(ReplacePageScript(QUrl::fromLocalFile(QString::fromStdString(path)).toString(QUrl::FullyEncoded).toStdString()));
}

bool CBrowserView::IsShownPreview(const QUrl& url) const {
  return url.isLocalFile() && shownPreviews_.count(url.toLocalFile().toStdString()) != 0;
}

// Errors are dropped because a file may already be gone or be in use, and because the destructor
// calls this too. The list is emptied either way, so a failed removal is not tried again.
void CBrowserView::RemoveStandIns() {
  for (const std::string& file : standIns_) {
    std::error_code ec;
    std::filesystem::remove(file, ec);
  }
  standIns_.clear();
}

void CBrowserView::NavigateTo(const QString& url) {
  if (!web_) return;
  if (url.isEmpty()) {
    web_->load(QUrl(QStringLiteral("about:blank")));
    return;
  }
  const QUrl parsed(url);
  // A scheme of one letter is a drive: "C:/menus/a.html" parses with scheme "c" and is loaded as a
  // local file, while "https" is long enough to count as a real scheme.
  web_->load(parsed.scheme().size() > 1 ? parsed : QUrl::fromLocalFile(url));
}

// Canonical paths let two spellings of the same file match. They are empty for a file that does
// not exist, so the existence test has to come first, or two missing files would count as equal.
bool CBrowserView::IsPreviewFileUrl(const QUrl& url) const {
  if (!url.isLocalFile() || previewPath_.empty()) return false;
  const QString file = url.toLocalFile();
  const QString suffix = QFileInfo(file).suffix().toLower();
  if (suffix == "pdf" || suffix == "doc" || !QFileInfo::exists(file)) return false;
  return QFileInfo(file).canonicalFilePath() == QFileInfo(QString::fromStdString(previewPath_)).canonicalFilePath();
}

// Blank pages get no rulers and remote pages do. For a local address the decision is left to
// IsPageForRulers, which is told whether the path exists and whether it is a folder.
bool CBrowserView::IsRulerPage(const QUrl& url) {
  if (url.isEmpty() || url.scheme() == "about") return false;
  if (!url.isLocalFile()) return true;
  const QFileInfo info(url.toLocalFile());
  return IsPageForRulers(url.toLocalFile().toStdString(), false, info.exists(), info.isDir());
}

void CBrowserView::OnNavigationStarting(const QUrl& url) {
  // Back or Forward to a preview that a refresh has since deleted (an entry left from before a link
  // in the page was followed) shows the current preview under the old name.
  if (IsShownPreview(url) && url.toLocalFile().toStdString() != previewPath_) {
    const std::string file = url.toLocalFile().toStdString();
    std::error_code ec;
    // The copy is made just for a missing file in the current preview's own folder, where relative
    // addresses in the page still lead to the same places. Copies that succeed are listed for
    // RemoveStandIns.
    if (!std::filesystem::exists(file, ec) && GetPathFolder(file) == GetPathFolder(previewPath_) &&
        std::filesystem::copy_file(previewPath_, file, ec))
      standIns_.push_back(file);
  }
  documentComplete_ = false;
  // With the rulers off this is true for every address, so it says nothing about the page then;
  // ToggleRulers asks again when it turns them on.
  notAPage_ = !showRuler_ || !IsRulerPage(url);
}

void CBrowserView::OnLoadFinished(bool ok) {
  if (!page_) return;
  const QUrl url = page_->url();
  // A second finish for the same address, with no navigation or load begun in between, has nothing
  // left to do.
  if (url == currentUrl_ && documentComplete_) return;
  // When the same address finishes again, the layout and the complete flag are renewed, but the
  // script, scroll and selection steps are left out.
  const bool repeat = url == currentUrl_;
  currentUrl_ = url;
  if (!ok && showRuler_) notAPage_ = false;
  // Content that does not get the ruler script is marked here, so that LayoutPreview can place the
  // browser accordingly.
  inset_ = showRuler_ && notAPage_;
  UpdateLayout(false);
  if (!repeat) {
    if (showRuler_) {
      // The offset still belongs to the page before. Until the new page reports a scroll position,
      // the ticks must count from its top left corner.
      SetScroll(0, 0);
      if (!notAPage_) {
        ExecScript(RulerScript());
        SetRulerTracking(true);
      }
    }
    if (restoreScroll_) {
      restoreScroll_ = false;
      ExecScript("window.scrollTo(" + std::to_string(keptScroll_.x()) + "," + std::to_string(keptScroll_.y()) + ")");
    }
    if (editMode_ && IsPreviewFileUrl(url)) {
      // The selection goes just to our own preview, not to a page reached by a link. This call is
      // made while focusAfterLoad is still set, because SendSelectionToCanvas passes the flag on;
      // it is then cleared, so one request gives one focus.
      SendSelectionToCanvas(CanvasCall::EditNode);
      if (focusAfterLoad) {
        focusAfterLoad = false;
        SendSelectionToCanvas(CanvasCall::FocusNode);
      }
    }
  }
  documentComplete_ = true;
  WatchBrowserInput();
  emit previewShown();
}

void CBrowserView::OnObmMessage(const QString& url) {
  const ObmMessage m = ParseObmUrl(url.toStdString());
  switch (m.kind) {
    // While the page edits a text, canvasIdle_ is false: eventFilter leaves the keys to the page
    // and ShowContextMenu opens nothing.
    case ObmKind::StartEditing: canvasIdle_ = false; break;
    case ObmKind::EndEditing: canvasIdle_ = true; break;
    case ObmKind::NodeText: {
      const NodeTextMessage text = ParseNodeText(m.payload);
      // This exit comes before canvasEcho is lowered, so the flag needs no restoring here. Past
      // this point it is 0 exactly while the editor applies what the page sent.
      if (!text.valid) break;
      document_.canvasEcho = 0;
      if (text.focusOnly) {
        editor_->FocusNodeFromCanvas(text.id);
      } else {
        // The page already shows the text: no new page for it.
        quietRefresh_ = true;
        editor_->SetNodeTextFromCanvas(text.id, text.text);
        quietRefresh_ = false;
      }
      document_.canvasEcho = 1;
      break;
    }
    case ObmKind::SelectNodes:
    case ObmKind::ClearAll:
      document_.canvasEcho = 0;
      // Clearing is handled as a selection with an empty list, so both messages take the same path
      // through the editor.
      editor_->SelectNodesFromCanvas(m.kind == ObmKind::ClearAll ? std::string() : m.payload);
      document_.canvasEcho = 1;
      break;
    case ObmKind::ScrollPosition:
      if (marksShown_) {
        // The guides mark a place that has just scrolled away. Forgetting the last point matters
        // as well: PageMouseMove ignores an unchanged one and would not draw them again for a
        // pointer that stayed still.
        guides_->Hide();
        update();
        lastMouse_ = {};
        marksShown_ = false;
      }
      SetScroll(m.x, m.y);
      break;
  }
}

void CBrowserView::SendSelectionToCanvas(CanvasCall kind) {
  if (!editor_) return;
  ExecScript(CanvasCallScript(CanvasCallKeyword(kind, focusAfterLoad), editor_->BuildCanvasNodeList()));
}

// True means that the script was handed to the page, not that it has run or succeeded: it runs
// later and its result is dropped.
bool CBrowserView::ExecScript(const std::string& script) {
  if (!page_ || script.empty()) return false;
  page_->runJavaScript(QString::fromStdString(script));
  return true;
}

bool CBrowserView::SetRulerTracking(bool on) {
  return ExecScript(std::string(on ? kRulerOnScript : kRulerOffScript));
}

void CBrowserView::ToggleEditMode() {
  // Availability matters for turning the mode on; turning it off works in any case.
  if (!editMode_ && !editModeAvailable_) return;
  editMode_ = !editMode_;
  // The page generator reads the mode from the profile.
  WriteProfileInt("ToolBars", "Edit mode", editMode_ ? 1 : 0);
  // Leaving the mode in the middle of a text edit may replace the page before it reports the end,
  // and the keys and the menu would then stay blocked.
  if (!editMode_) canvasIdle_ = true;
  ApplySelectBorderRule();
  RefreshOrPrompt(true);
}

void CBrowserView::ApplySelectBorderRule() {
  MenuPagelet* menu = document_.menu();
  if (!menu) return;
  borderTimer_->stop();
  menu->showSelectBorder = document_.showSelectBorder ? 1 : 0;
  // A time of 0 or less becomes 1 ms. The timer was stopped above, so switching the rule again
  // starts the full time anew and an old run cannot clear the new border.
  if (document_.showSelectBorder && document_.noShowAlways) borderTimer_->start(std::max(1, document_.noShowTime));
}

// Expects a hidden pane, which RefreshScheduler ensures by answering ShowPane just when none is
// shown. A second call would push the origin down once more.
void CBrowserView::ShowPane(bool animate) {
  paneShown_ = true;
  pane_->show();
  pane_->raise();
  if (showRuler_) {
    // The origin moves down with the page.
    origin_[1] += kPaneHeight;
    update();
  }
  UpdateLayout(false);
  if (animate) {
    paneSlideStep_ = 0;
    // UpdateLayout has just given the pane its full height, so the slide puts it back to the first
    // step. From the start of the timer on, a resize no longer sets the pane's height.
    pane_->setGeometry(0, 0, width(), kPaneSlideHeights[0]);
    paneSlide_->start();
  }
}

void CBrowserView::HidePane() {
  // A tick after hiding would still set the pane's geometry and lay out the view.
  paneSlide_->stop();
  paneShown_ = false;
  pane_->hide();
  if (showRuler_) {
    origin_[1] -= kPaneHeight;
    update();
  }
  UpdateLayout(false);
}

void CBrowserView::UpdateLayout(bool) {
  const PreviewLayoutResult r = LayoutPreview({width(), height(), paneShown_, showRuler_, inset_});
  // During the slide the height belongs to the timer; setting it here would make the pane jump to
  // full size.
  if (paneShown_ && !paneSlide_->isActive()) pane_->setGeometry(0, 0, r.pane.width(), r.pane.height());
  QWidget* body = web_ ? static_cast<QWidget*>(web_) : unavailable_;
  body->setGeometry(r.browser.left, r.browser.top, r.browser.width(), r.browser.height());
  guides_->setGeometry(0, 0, width(), height());
  guides_->raise();
}

void CBrowserView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateLayout(false);
}

void CBrowserView::SetScroll(int x, int y) {
  const bool horz = x != scroll_[0], vert = y != scroll_[1];
  scroll_ = {x, y};
  // Only a ruler whose offset changed is painted again.
  if (horz) update(QRect(0, HorzRulerRect(paneShown_).top, width(), kRulerThickness));
  if (vert) update(QRect(0, VertRulerRect(paneShown_).top, kRulerThickness, height()));
}

// Rulers.

void CBrowserView::ToggleRulers() {
  showRuler_ = !showRuler_;
  if (marksShown_ && hooks_.statusText) hooks_.statusText({});
  // The flag may be left from a page loaded while the rulers were off, when it is true for every
  // address, so the current address is judged again.
  if (showRuler_ && notAPage_) notAPage_ = !IsRulerPage(currentUrl_);
  inset_ = showRuler_ && notAPage_;
  UpdateLayout(false);
  if (showRuler_ && !notAPage_) ExecScript(RulerScript());
  update();
  // The same order as after a load: first the ruler script, then the call that turns tracking on.
  // When the rulers go off, this call turns it off.
  if (!notAPage_) SetRulerTracking(showRuler_);
  if (!showRuler_) HideRulerTracking();
}

void CBrowserView::SetRulerUnit(int unit) {
  rulerUnit_ = std::clamp(unit, 0, 2);
  const ViewRect h = HorzRulerRect(paneShown_);
  // One rectangle from the top of the horizontal ruler down to the bottom of the view takes in
  // both bands.
  update(QRect(0, h.top, width(), height() - h.top));
}

void CBrowserView::ResetRulerOrigin() {
  origin_ = ::ob::ResetRulerOrigin(paneShown_);
  update();
}

void CBrowserView::HideRulerTracking() {
  // The distances are written just in pixel mode, so in the other units there is no text of ours
  // to clear.
  if (rulerUnit_ == 0 && hooks_.statusText) hooks_.statusText({});
  lastMouse_ = {};
  guides_->Hide();
  update();
  marksShown_ = false;
}

void CBrowserView::paintEvent(QPaintEvent*) {
  if (!showRuler_) return;
  QPainter p(this);
  PaintRulers(p);
}

void CBrowserView::PaintRulers(QPainter& p) {
  const ViewRect h = HorzRulerRect(paneShown_), v = VertRulerRect(paneShown_);
  QLinearGradient top(0, h.top, 0, h.bottom);
  top.setColorAt(0, kBandLight);
  top.setColorAt(1, kBandGrey);
  p.fillRect(QRect(0, h.top, width(), kRulerThickness), top);
  QLinearGradient left(v.left, 0, v.right, 0);
  left.setColorAt(0, kBandLight);
  left.setColorAt(1, kBandGrey);
  p.fillRect(QRect(v.left, v.top, kRulerThickness, height() - v.top), left);

  QFont font(QStringLiteral("Microsoft Sans Serif"));
  font.setPixelSize(9);
  p.setFont(font);
  const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const RulerUnit unit = static_cast<RulerUnit>(rulerUnit_);
  // The zero point is the origin less the scroll offset. With an origin of 18 and a scroll of 200
  // it lies at -182, and in pixels the tick labelled 200 stands at 18.
  const auto hTicks = RulerTicks(unit, origin_[0] - scroll_[0], h.left, width(), dpi);
  const auto vTicks = RulerTicks(unit, origin_[1] - scroll_[1], v.top, height(), dpi);
  // A light pass one pixel along, then the dark pass: the ticks look embossed.
  for (int pass = 0; pass < 2; ++pass) {
    const int shift = pass == 0 ? 1 : 0;
    const QColor colour = pass == 0 ? kLight : kDark;
    // The light ticks are a little shorter: for a thickness of 20 a long tick measures 14 in the
    // light pass and 16 in the dark one.
    const int thickness = kRulerThickness - (pass == 0 ? 2 : 0);
    p.setPen(colour);
    for (const RulerTick& t : hTicks) {
      const int x = t.pos + shift, len = RulerTickLength(t.kind, thickness);
      p.drawLine(x, h.bottom - 1, x, h.bottom - 1 - len);
      if (t.label >= 0) p.drawText(QPoint(x + 2, h.top + 9 + shift), QString::number(t.label));
    }
    for (const RulerTick& t : vTicks) {
      const int y = t.pos + shift, len = RulerTickLength(t.kind, thickness);
      p.drawLine(v.right - 1, y, v.right - 1 - len, y);
      if (t.label < 0) continue;
      const QString label = QString::number(t.label);
      // The vertical band is too narrow for a number across, so the digits stand below each other,
      // 9 pixels apart. For "150" at y 40 their baselines are 50, 59 and 68.
      for (int n = 0; n < label.size(); ++n) p.drawText(QPoint(v.left + 2 + shift, y + 2 + 9 * n + 8), label.mid(n, 1));
    }
  }
  // Two dotted lines cross in the corner square, the place where an origin drag can begin.
  p.setPen(QPen(kDark, 1, Qt::DotLine));
  p.drawLine(v.right - 5, h.top + 3, v.right - 5, h.bottom);
  p.drawLine(3, h.bottom - 5, v.right, h.bottom - 5);
}

// The page's input goes to a child widget of the browser, which may be another one after a load.
// That is why this runs both at the start and at the end of loading; a widget already watched is
// passed over.
void CBrowserView::WatchBrowserInput() {
  if (!web_) return;
  QWidget* input = web_->focusProxy();
  if (!input || input == watchedInput_) return;
  input->setMouseTracking(true);
  input->installEventFilter(this);
  watchedInput_ = input;
}

bool CBrowserView::eventFilter(QObject* watched, QEvent* event) {
  // In edit mode the canvas stands for the tree: its keys go to the tree first, except while the
  // page edits a text in place.
  if (watched == watchedInput_ && event->type() == QEvent::KeyPress && editMode_ && canvasIdle_ && hooks_.treeKey &&
      hooks_.treeKey(*static_cast<QKeyEvent*>(event)))
    return true;
  if (watched == watchedInput_ && showRuler_ && event->type() == QEvent::MouseMove) {
    auto* move = static_cast<QMouseEvent*>(event);
    // The event's own position is relative to the browser's child widget, so it is taken through
    // the screen into this view's coordinates. The event is not consumed, and the page sees the
    // move too.
    PageMouseMove(mapFromGlobal(move->globalPosition().toPoint()));
  }
  return QWidget::eventFilter(watched, event);
}

void CBrowserView::PageMouseMove(const QPoint& pos) {
  if (drag_.active) {
    // The button came up over the page: the drag is over without a new origin.
    if (hooks_.statusText) hooks_.statusText({});
    releaseMouse();
    drag_.Cancel();
    guides_->Hide();
    lastMouse_ = {};
    return;
  }
  if (pos == lastMouse_) return;
  guides_->Show(pos);
  // The distance counts in the page, not in the window: pointer 118, scroll 200 and origin 18 give
  // 300. Points before the origin show no sign, because RulerStatusText takes absolute values.
  if (rulerUnit_ == 0 && hooks_.statusText)
    hooks_.statusText(QString::fromStdString(RulerStatusText(pos.x() + scroll_[0] - origin_[0], pos.y() + scroll_[1] - origin_[1])));
  marksShown_ = true;
  lastMouse_ = pos;
}

void CBrowserView::mousePressEvent(QMouseEvent* event) {
  const ViewRect h = HorzRulerRect(paneShown_), v = VertRulerRect(paneShown_);
  const QPoint pos = event->position().toPoint();
  // The rulers start lower when the pane is shown, so y is counted from their top. Begin stands
  // last because it overwrites the drag's state, which a press with another button must leave
  // alone.
  if (showRuler_ && event->button() == Qt::LeftButton && pos.y() >= h.top &&
      drag_.Begin(pos.x(), pos.y() - h.top, v.right, kRulerThickness)) {
    // With the mouse grabbed, moves over the browser come here as well, and the focus brings
    // Escape to keyPressEvent.
    grabMouse(Qt::CrossCursor);
    setFocus();
    guides_->Hide();
    marksShown_ = false;
    lastMouse_ = {};
    return;
  }
  QWidget::mousePressEvent(event);
}

void CBrowserView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const ViewRect h = HorzRulerRect(paneShown_), v = VertRulerRect(paneShown_);
  if (drag_.active) {
    // Nothing shows until the pointer has left the corner square. After that Move stays true, even
    // if the pointer comes back.
    if (!drag_.Move(pos.x(), pos.y() - h.top, v.right, kRulerThickness)) return;
    if (rulerUnit_ == 0 && hooks_.statusText)
      hooks_.statusText(QString::fromStdString(RulerStatusText(pos.x() + scroll_[0] - origin_[0], pos.y() + scroll_[1] - origin_[1])));
    // Over a ruler there is no place in the page to mark, so both coordinates must lie beyond the
    // bands.
    if (pos.x() < v.right + 1 || pos.y() < h.bottom + 1) guides_->Hide();
    else guides_->Show(pos);
    return;
  }
  // A move that reaches the view itself and not the browser means that the pointer has left the
  // page.
  if (marksShown_) HideRulerTracking();
  QWidget::mouseMoveEvent(event);
}

void CBrowserView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const ViewRect h = HorzRulerRect(paneShown_), v = VertRulerRect(paneShown_);
  if (drag_.active && event->button() == Qt::LeftButton) {
    releaseMouse();
    // Read before Cancel, which clears it. A plain click in the corner ends below with the origin
    // unchanged.
    const bool moved = drag_.moved;
    drag_.Cancel();
    guides_->Hide();
    if (!moved) return;
    // The origin is kept in page coordinates: letting go at (118, 90) with a scroll of (0, 200)
    // stores (118, 290). PaintRulers takes the 200 off again, so zero appears where the pointer
    // was.
    origin_ = {pos.x() + scroll_[0], pos.y() + scroll_[1]};
    const bool inPage = pos.x() > v.right && pos.y() > h.bottom;
    // The pointer now stands on the new origin, so both distances are 0. Outside the page the text
    // is cleared.
    if (rulerUnit_ == 0 && hooks_.statusText) hooks_.statusText(inPage ? QString::fromStdString(RulerStatusText(0, 0)) : QString());
    marksShown_ = inPage;
    lastMouse_ = pos;
    update();
    return;
  }
  // The ruler menu, from a right click in either band.
  if (showRuler_ && event->button() == Qt::RightButton &&
      ((pos.y() >= h.top && pos.y() < h.bottom) || (pos.x() < v.right && pos.y() >= h.top))) {
    QMenu menu(this);
    menu.setObjectName("rulerMenu");
    const char* texts[] = {"&Pixel", "&CM", "&Inch"};
    for (int unit = 0; unit < 3; ++unit) {
      QAction* a = menu.addAction(tr(texts[unit]), this, [this, unit] { SetRulerUnit(unit); });
      a->setCheckable(true);
      a->setChecked(unit == rulerUnit_);
      // The command ids follow the order of the units, so the loop index serves as unit, text
      // index and id offset alike.
      a->setData(cmd::kRulerPixel + unit);
    }
    menu.addSeparator();
    menu.addAction(tr("&Reset"), this, [this] { ResetRulerOrigin(); })->setData(cmd::kRulerReset);
    menu.exec(event->globalPosition().toPoint());
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

// Escape gives the drag up and leaves origin_ as it was, since just the button's release writes
// it.
void CBrowserView::keyPressEvent(QKeyEvent* event) {
  if (drag_.active && event->key() == Qt::Key_Escape) {
    releaseMouse();
    drag_.Cancel();
    guides_->Hide();
    lastMouse_ = {};
    if (hooks_.statusText) hooks_.statusText({});
    return;
  }
  QWidget::keyPressEvent(event);
}

// Browser commands.

void CBrowserView::GoBack() {
  if (web_) web_->back();
}
void CBrowserView::GoForward() {
  if (web_) web_->forward();
}
bool CBrowserView::CanGoBack() const { return page_ && page_->action(QWebEnginePage::Back)->isEnabled(); }
bool CBrowserView::CanGoForward() const { return page_ && page_->action(QWebEnginePage::Forward)->isEnabled(); }

// Without a menu or its settings the automatic row is reported, so the encoding menu still has a
// row to check.
int CBrowserView::CheckedEncodingRow() const {
  MenuPagelet* menu = document_.menu();
  GlobalSettings* settings = menu ? menu->GetGlobalSettings() : nullptr;
  return settings ? EncodingRowOf(settings->ie_encode) : kAutoSelectRow;
}

void CBrowserView::SetPageEncoding(int row) {
  if (row < 0 || row >= kEncodingCount) return;
  MenuPagelet* menu = document_.menu();
  if (!menu || !document_.EnsureModel()) return;
  GlobalSettings* settings = menu->GetGlobalSettings();
  if (!settings) return;
  settings->ie_encode = PageEncodings()[row].charset;
  // The encoding is saved with the menu: the change marks it modified.
  quietRefresh_ = true;
  menu->model().NotifyChanged(MenuChange::kSettingsChanged, nullptr);
  quietRefresh_ = false;
  // The change notice above was kept quiet, so the new page is asked for here, and without the
  // usual wait.
  RefreshOrPrompt(true);
  GetEncodingChangedSubject()->Notify(1);
}

void CBrowserView::ViewSource() {
  if (!page_) return;
  std::weak_ptr<bool> alive = alive_;
  // The source arrives later through this callback, so the flag is tested before any member is
  // used.
  page_->toHtml([this, alive](const QString& html) {
    if (alive.expired() || !*alive.lock()) return;
    QString location = page_->title();
    // A page without a title may report its address instead, which makes a poor file name. The
    // last part of the path is taken then, such as "a.html" from "/menus/a.html".
    if (location.isEmpty() || location == page_->url().toString()) location = QFileInfo(page_->url().path()).fileName();
    const std::string folder = JoinPath(App().GetWorkFolder(), "tmp");
    QDir().mkpath(QString::fromStdString(folder));
    const std::string path = JoinPath(folder, ViewSourceName(location.toStdString()));
    // Written each time: a later page of the same name must never show the earlier one's source.
    std::string error;
    if (!WriteFileAtomically(path, html.toStdString(), &error)) {
      MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", error.empty() ? path : error);
      return;
    }
    lastSource_ = path;
    // The viewer's parent is the top-level window and not this view.
    auto* viewer = new CSourceViewer(QString::fromStdString(path), window());
    viewer->show();
    emit sourceWritten(QString::fromStdString(path));
  });
}

void CBrowserView::ShowContextMenu(const QPoint& globalPos) {
  if (!canvasIdle_) return;
  // In edit mode a selection brings up the tree's own menu. If that hook answers false, the
  // browser menu below opens after all.
  if (editMode_ && hooks_.tree && hooks_.treeContextMenu) {
    if (hooks_.tree->HasSelection() && hooks_.treeContextMenu(globalPos)) return;
  }
  QMenu menu(this);
  menu.setObjectName("previewContextMenu");
  auto add = [&](QMenu* into, int id, const QString& text) {
    QAction* a = into->addAction(text);
    a->setData(id);
    bool checked = false;
    // Without the hook all commands are enabled and none is checked. With it, the call also fills
    // in the check mark.
    const bool enabled = !hooks_.commandState || hooks_.commandState(id, checked);
    a->setEnabled(enabled);
    if (checked) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    connect(a, &QAction::triggered, this, [this, id] {
      if (hooks_.runCommand) hooks_.runCommand(id);
    });
    return a;
  };
  add(&menu, cmd::kBrowserBack, tr("&Back"));
  add(&menu, cmd::kBrowserForward, tr("F&orward"));
  menu.addSeparator();
  add(&menu, cmd::kPreviewRefresh, tr("&Refresh\tF5"));
  add(&menu, cmd::kAutoRefresh, tr("Enable &Auto-Refresh"));
  menu.addSeparator();
  add(&menu, cmd::kEditMode, tr("Edit M&ode\tCtrl+E"));
  add(&menu, cmd::kRuler, tr("Ruler\tCtrl+R"));
  menu.addSeparator();
  add(&menu, cmd::kViewSource, tr("&View Source"));
  menu.addSeparator();
  QMenu* encoding = menu.addMenu(tr("&Encoding"));
  encoding->setObjectName("encodingMenu");
  auto* group = new QActionGroup(encoding);
  const int checkedRow = CheckedEncodingRow();
  for (int row = 0; row < kEncodingCount; ++row) {
    QAction* a = add(encoding, cmd::kEncodingFirst + row, QString::fromUtf8(PageEncodings()[row].menuText));
    // The add helper makes an action checkable just when its command is reported as checked. The
    // encoding rows all need it, so that the group can show exactly one of them as chosen.
    a->setCheckable(true);
    a->setChecked(row == checkedRow);
    group->addAction(a);
  }
  menu.exec(globalPos);
}

}  // namespace ob
