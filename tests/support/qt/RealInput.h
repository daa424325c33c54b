#pragma once

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstring>
#include <functional>
#include <memory>

// Input as a person gives it: the pointer and the keyboard are driven through the X server (XTEST,
// by xdotool), so events reach the program the way a real mouse and keyboard's do, through the
// X server: grabs, modality and focus. Only for test programs declared with ob_test(... X11),
// which run under an X server of their own.
//
// Every call returns once the input has been delivered and the event loop has had it; a call that
// opens a modal dialog returns when the dialog has closed, so act on dialogs through OnNextModal.
namespace ob::test::x {

// Waits until every event the X server sent this program so far has been handled: a property of a
// window of ours is changed and the program waits for the notice of it, which the server sends after
// every event that came before. (Input from another client is done once that client has exited.)
inline bool Settle(int timeoutMs = 10000) {
  struct Marker : QAbstractNativeEventFilter {
    xcb_connection_t* connection = nullptr;
    xcb_window_t window = 0;
    xcb_atom_t atom = 0;
    uint32_t sent = 0, seen = 0;
    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
      auto* event = static_cast<xcb_generic_event_t*>(message);
      if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        auto* notice = reinterpret_cast<xcb_property_notify_event_t*>(event);
        // One notice per change, in order: a Settle inside another one (a dialog worked while
        // its caller waits) counts its own.
        if (notice->window == window && notice->atom == atom) {
          ++seen;
          return true;
        }
      }
      return false;
    }
  };
  static Marker* marker = nullptr;
  if (!marker) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return false;
    marker = new Marker;
    marker->connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(marker->connection)).data;
    marker->window = xcb_generate_id(marker->connection);
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(marker->connection, XCB_COPY_FROM_PARENT, marker->window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    const char* name = "_OB_TEST_INPUT_MARK";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        marker->connection, xcb_intern_atom(marker->connection, 0, std::strlen(name), name), nullptr);
    if (!reply) return false;
    marker->atom = reply->atom;
    free(reply);
    qApp->installNativeEventFilter(marker);
  }
  const uint32_t value = ++marker->sent;
  xcb_change_property(marker->connection, XCB_PROP_MODE_REPLACE, marker->window, marker->atom, XCB_ATOM_INTEGER, 32, 1,
                      &value);
  xcb_flush(marker->connection);
  QElapsedTimer clock;
  clock.start();
  while (marker->seen < value) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // Input reaches widgets through Qt's own queue, which the next rounds deliver.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  return true;
}

// Runs `program` with `args`, letting the event loop run meanwhile (nested loops such as a modal
// dialog or a drag may run inside); false when it failed or took longer than timeoutMs.
inline bool RunTool(const QString& program, const QStringList& args, int timeoutMs = 30000) {
  QProcess tool;
  tool.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  tool.start(program, args);
  if (!tool.waitForStarted(10000)) return false;
  QElapsedTimer clock;
  clock.start();
  while (tool.state() != QProcess::NotRunning) {
    if (clock.elapsed() > timeoutMs) {
      tool.kill();
      tool.waitForFinished(2000);
      return false;
    }
    QTest::qWait(5);
  }
  return Settle() && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

inline bool Xdo(const QStringList& args, int timeoutMs = 30000) { return RunTool("xdotool", args, timeoutMs); }

// A move of the pointer there; --sync waits for the pointer to get there, which it never does
// when it is there already.
inline QStringList MoveArgs(QPoint global) {
  QStringList args{"mousemove"};
  if (QCursor::pos() != global) args << "--sync";
  return args << QString::number(global.x()) << QString::number(global.y());
}
inline QStringList At(const QWidget& widget, QPoint local) { return MoveArgs(widget.mapToGlobal(local)); }
inline QPoint Centre(const QWidget& widget) { return widget.rect().center(); }

inline bool MoveTo(const QWidget& widget, QPoint local) { return Xdo(At(widget, local)); }
inline bool MoveTo(const QWidget& widget) { return MoveTo(widget, Centre(widget)); }

// Left button unless told; `count` 2 is a double-click within the system's interval.
inline bool Click(const QWidget& widget, QPoint local, int button = 1, int count = 1) {
  QStringList args = At(widget, local);
  args << "click" << "--repeat" << QString::number(count) << "--delay" << "60" << QString::number(button);
  return Xdo(args);
}
inline bool Click(const QWidget& widget) { return Click(widget, Centre(widget)); }
inline bool DoubleClick(const QWidget& widget, QPoint local) { return Click(widget, local, 1, 2); }
inline bool DoubleClick(const QWidget& widget) { return DoubleClick(widget, Centre(widget)); }

// A drag as a hand makes it, in one gesture: press, move in steps past the drag distance, pause over
// the target, release. One tool run, so a drag loop the program enters does not stall the test.
inline bool Drag(const QWidget& from, QPoint fromLocal, const QWidget& to, QPoint toLocal, int steps = 8) {
  const QPoint a = from.mapToGlobal(fromLocal);
  const QPoint b = to.mapToGlobal(toLocal);
  QStringList args = MoveArgs(a);
  args << "mousedown" << "1" << "sleep" << "0.1";
  for (int i = 1; i <= steps; ++i) {
    const QPoint p = a + (b - a) * i / steps;
    args << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep" << "0.05";
  }
  args << "sleep" << "0.2" << "mouseup" << "1";
  return Xdo(args);
}

// Keys by their X names joined with "+": "ctrl+s", "F2", "Return", "Escape", "alt+e", "shift+Tab".
inline bool Keys(const QString& combos) {
  QStringList args{"key", "--delay", "40"};
  args << combos.split(' ', Qt::SkipEmptyParts);
  return Xdo(args);
}
// Types text through the keyboard, non-ASCII letters included. Letters the keyboard map lacks are
// put on spare keys first and the program is given time to read the new map: a key pressed while
// the map changes under it would be read with the old one.
inline bool Type(const QString& text) {
  QStringList mapping;
  QList<char32_t> placed;
  for (char32_t c : text.toUcs4()) {
    if (c < 0x80 || placed.contains(c)) continue;
    const unsigned keysym = c <= 0xff ? c : 0x01000000u | c;
    mapping << "-e" << QString("keycode %1 = 0x%2").arg(255 - placed.size()).arg(keysym, 0, 16);
    placed << c;
  }
  if (!mapping.isEmpty()) {
    if (placed.size() > 40 || !RunTool("xmodmap", mapping)) return false;
    // The program reads the new map when its notice arrives.
    if (!Settle()) return false;
  }
  return Xdo({"type", "--delay", "25", "--", text});
}

// Asks the window to close, as a window manager does when its close box is clicked.
inline bool CloseWindow(const QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return false;
  xcb_connection_t* connection = x11->connection();
  auto atom = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return value;
  };
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.window()->winId());
  message.type = atom("WM_PROTOCOLS");
  message.data.data32[0] = atom("WM_DELETE_WINDOW");
  message.data.data32[1] = XCB_CURRENT_TIME;
  xcb_send_event(connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  return Settle();
}

// What the screen shows there (global coordinates), read from the X server's root window: what a
// person sees, whichever window's pixels those are, not what a window holds for itself.
inline QImage ScreenPixels(const QRect& global) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->grabWindow(0, global.x(), global.y(), global.width(), global.height()).toImage()
                : QImage();
}

// A window manager on this program's X server while the object lives, for what only shows with one:
// frames, the stacking of dialogs over their owners, focus given by the manager. The X server of a
// window test has none of its own (run-under-x.sh).
class WindowManager {
 public:
  WindowManager() {
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start("openbox", {"--sm-disable"});
    running_ = process_.waitForStarted(10000) && WaitForManager(10000);
  }
  ~WindowManager() {
    process_.terminate();
    if (!process_.waitForFinished(10000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
    Settle();
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  // The manager runs and has taken the screen.
  bool running() const { return running_; }

 private:
  // A manager says it runs with a window named in the root window's _NET_SUPPORTING_WM_CHECK.
  static bool Announced() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return false;
    xcb_connection_t* connection = x11->connection();
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    if (!atom) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_get_property_reply_t* property = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    free(atom);
    const bool set = property && xcb_get_property_value_length(property) == 4;
    free(property);
    return set;
  }
  bool WaitForManager(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!Announced()) {
      if (clock.elapsed() > timeoutMs || process_.state() == QProcess::NotRunning) return false;
      QTest::qWait(20);
    }
    return Settle();
  }

  QProcess process_;
  bool running_ = false;
};

// Shows the window and waits until it has the focus.
inline bool ShowActive(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
  return QTest::qWaitForWindowActive(&window, 10000);
}

// Calls `act` with the next window that `current` gives and `match` takes, from inside its own loop.
inline void OnWindow(std::function<QWidget*()> current, std::function<bool(QWidget&)> match,
                     std::function<void(QWidget&)> act, int timeoutMs, bool waitActive) {
  auto timer = new QTimer(qApp);
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  QObject::connect(timer, &QTimer::timeout, timer,
                   [timer, clock, current = std::move(current), match = std::move(match), act = std::move(act), timeoutMs, waitActive] {
    QWidget* window = current();
    if (window && window->isVisible() && QTest::qWaitForWindowExposed(window, 0) && match(*window)) {
      timer->stop();
      timer->deleteLater();
      // A modal window must have the focus itself: QTest's wait counts a dialog as active as soon
      // as its owner is, before the X server has moved the focus to it.
      QPointer<QWidget> shown(window);
      QElapsedTimer focusClock;
      focusClock.start();
      while (waitActive && shown && shown->isVisible() && QApplication::activeWindow() != shown &&
             focusClock.elapsed() < 10000)
        QTest::qWait(5);
      if (shown) act(*shown);
    } else if (clock->elapsed() > timeoutMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(20);
}

// Calls `act` with the next modal window that `match` takes (a dialog or message box), from inside
// its own loop, so the test can work the window while the call that opened it waits. Modal windows
// that `match` refuses are left alone.
inline void OnModal(std::function<bool(QWidget&)> match, std::function<void(QWidget&)> act, int timeoutMs = 30000) {
  OnWindow([] { return QApplication::activeModalWidget(); }, std::move(match), std::move(act), timeoutMs, true);
}

// The same for a pop-up that runs a loop of its own (a tool button's drop-down menu); a pop-up is
// never the active window, it grabs the input instead.
inline void OnPopup(std::function<void(QWidget&)> act, int timeoutMs = 30000) {
  OnWindow([] { return QApplication::activePopupWidget(); }, [](QWidget&) { return true; }, std::move(act), timeoutMs,
           false);
}

// Calls `act` with the next modal window that opens.
inline void OnNextModal(std::function<void(QWidget&)> act, int timeoutMs = 30000) {
  auto before = std::make_shared<QPointer<QWidget>>(QApplication::activeModalWidget());
  OnModal([before](QWidget& modal) { return &modal != before->data(); }, std::move(act), timeoutMs);
}

}  // namespace ob::test::x
