#pragma once

#include "app/DocumentViews.h"
#include "app/preview/CanvasEditor.h"
#include "app/preview/PreviewLayout.h"
#include "app/preview/PreviewProtocol.h"
#include "app/preview/RefreshScheduler.h"
#include "app/preview/RulerTicks.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QKeyEvent;
class QLabel;
class QTimer;
class QWebEngineView;

namespace ob {

class CDlgBrowserPane;
class COrbaluneDoc;
class PreviewPage;
class RulerGuides;

// Command numbers of the preview.
namespace cmd {
inline constexpr int kPreviewRefresh = 208, kAutoRefresh = 250, kEditMode = 32933, kBrowserBack = 32962,
                     kBrowserForward = 32955, kViewSource = 32967, kRuler = 32970, kRulerPixel = 32973,
                     kRulerCm = 32974, kRulerInch = 32975, kRulerReset = 32976, kEncodingFirst = 33053,
                     kEncodingLast = 33088, kEditBrowserList = 149, kBrowserFirst = 34001, kBrowserLast = 34099;
}

// The preview: the menu being edited as a live page in the browser engine, regenerated from the
// model after changes, with the notice pane, rulers, and in edit mode the canvas on which items
// are selected and renamed (the page and the view talk through "OBM:" addresses and page calls).
class CBrowserView : public QWidget, public DocumentViews {
  Q_OBJECT
 public:
  // What the view needs of the windows around it.
  struct Hooks {
    CanvasTree* tree = nullptr;
    std::function<void(const QString&)> statusText;      // the ruler read-out pane
    std::function<bool(const QPoint&)> treeContextMenu;  // true when the tree showed its menu
    std::function<bool(const QKeyEvent&)> treeKey;       // true when the tree took the key
    // The frame's command table, for the context menu's items and their states.
    std::function<bool(int)> runCommand;
    std::function<bool(int, bool&)> commandState;  // enabled; `checked` through the reference
  };

  CBrowserView(COrbaluneDoc& document, Hooks hooks, QWidget* parent = nullptr);
  ~CBrowserView() override;

  // DocumentViews (the preview's part).
  bool SetAutoRefresh(bool on) override;
  void ScheduleRefresh() override;
  void RefreshPreview() override;
  bool PreviewLoaded() const override { return documentComplete_; }
  void SendSelectionToCanvas() override { SendSelectionToCanvas(CanvasCall::SelectNode); }
  bool InEditMode() const override { return editMode_; }
  void SetEditModeAvailable(bool available) override { editModeAvailable_ = available; }
  void ToggleEditMode() override;
  // The select-border rule of the options after edit mode changed.
  void ApplySelectBorderRule();

  void NavigateTo(const QString& url);
  void RefreshOrPrompt(bool animate = true);
  void SendSelectionToCanvas(CanvasCall kind);
  // Runs the text in the page; false when there is no page to run it in. The result of the script
  // itself arrives later and is not waited for.
  bool ExecScript(const std::string& script);
  bool SetRulerTracking(bool on);
  void UpdateLayout(bool animate);
  void HideRulerTracking();
  void HideRulerTrackingIfShown() override {
    if (marksShown_) HideRulerTracking();
  }
  bool rulerMarksShown() const { return marksShown_; }

  // Commands.
  void ToggleRulers();
  void SetRulerUnit(int unit);
  void ResetRulerOrigin();
  void SetPageEncoding(int row);
  void ViewSource();
  void GoBack();
  void GoForward();
  bool CanGoBack() const;
  bool CanGoForward() const;
  bool editModeAvailable() const { return editModeAvailable_; }
  bool rulersShown() const { return showRuler_; }
  int rulerUnit() const { return rulerUnit_; }

  // The one encoding row the context menu marks.
  int CheckedEncodingRow() const;
  void ShowContextMenu(const QPoint& globalPos);

  // State read by the document, the menu tree and tests.
  bool focusAfterLoad = false;
  bool paneShown() const { return paneShown_; }
  bool canvasIdle() const { return canvasIdle_; }
  const std::string& previewFile() const { return previewPath_; }
  const QUrl& currentUrl() const { return currentUrl_; }
  QWebEngineView* browser() const { return web_; }
  CDlgBrowserPane* pane() const { return pane_; }
  std::array<int, 2> rulerOrigin() const { return origin_; }
  std::array<int, 2> pageScroll() const { return scroll_; }
  int refreshCount() const { return refreshes_; }
  // The file View Source last wrote.
  const std::string& lastSourceFile() const { return lastSource_; }

 signals:
  // A preview page finished loading (and the canvas got its selection).
  void previewShown();
  void sourceWritten(const QString& path);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class SteadyClock : public PreviewClock {
   public:
    std::int64_t NowMs() const override;
  };

  void OnObmMessage(const QString& url);
  void OnLoadFinished(bool ok);
  void OnNavigationStarting(const QUrl& url);
  void OnRefreshTimer();
  void ShowPane(bool animate);
  void HidePane();
  void PaintRulers(QPainter& p);
  void PageMouseMove(const QPoint& viewPos);
  void WatchBrowserInput();
  void SetScroll(int x, int y);
  bool IsPreviewFileUrl(const QUrl& url) const;
  // Loads a new preview file: in place of the page shown when that is an earlier preview, so that a
  // refresh adds nothing to the history and Back never leads to a page already deleted.
  void ShowPreviewFile(const std::string& path);
  // Whether the address is a preview file this view has shown.
  bool IsShownPreview(const QUrl& url) const;
  void RemoveStandIns();
  static bool IsRulerPage(const QUrl& url);

  COrbaluneDoc& document_;
  Hooks hooks_;
  std::unique_ptr<CanvasEditor> editor_;
  QWebEngineView* web_ = nullptr;
  PreviewPage* page_ = nullptr;
  QLabel* unavailable_ = nullptr;
  CDlgBrowserPane* pane_ = nullptr;
  RulerGuides* guides_ = nullptr;
  QTimer* refreshTimer_ = nullptr;
  QTimer* paneSlide_ = nullptr;
  int paneSlideStep_ = 0;
  SteadyClock clock_;
  RefreshScheduler scheduler_{clock_};
  bool paneShown_ = false;
  bool editMode_ = false;
  bool editModeAvailable_ = true;
  bool showRuler_ = false;
  int rulerUnit_ = 0;
  bool notAPage_ = false;
  bool inset_ = false;
  bool documentComplete_ = false;
  bool canvasIdle_ = true;
  bool quietRefresh_ = false;
  QUrl currentUrl_;
  std::string previewPath_;
  // Every preview file the view has shown: entries of the browser's history may still name them.
  std::set<std::string> shownPreviews_;
  // Copies of the current preview put where an earlier, deleted one was, when Back or Forward went
  // there; removed at the next refresh.
  std::vector<std::string> standIns_;
  std::string lastSource_;
  int refreshes_ = 0;
  // Where the page was scrolled when a refresh began; put back when the new page is shown.
  QPointF keptScroll_;
  bool restoreScroll_ = false;
  // Rulers.
  std::array<int, 2> origin_{22, 22};
  std::array<int, 2> scroll_{0, 0};
  QPoint lastMouse_{0, 0};
  bool marksShown_ = false;
  RulerOriginDrag drag_;
  QPoint dragPoint_;
  QPointer<QObject> watchedInput_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  QTimer* borderTimer_ = nullptr;
};

}  // namespace ob
