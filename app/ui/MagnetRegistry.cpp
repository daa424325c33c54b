/*
 * Keeps a process-wide list of windows with their margins, plus one snap distance; a destroyed
 * window takes its own entry out through a Qt connection.
 */
#include "app/ui/MagnetRegistry.h"

#include <QWidget>

#include <vector>

namespace ob {

namespace {
struct Magnet {
  QWidget* window;
  int margin;
  bool fixed;
  QMetaObject::Connection destroyed;
};
std::vector<Magnet>& Registry() {
  static std::vector<Magnet> magnets;
  return magnets;
}
int g_snapDistance = 0;
}  // namespace

int AttachMagnet(QWidget* window, int margin, bool fixed) {
  if (!window) return -1;
  Magnet magnet{window, margin, fixed, {}};
  // The connection lasts until the window dies or DetachMagnet drops it. The handler searches by
  // pointer because an index shifts down when an earlier entry goes: after entry 0 is erased, the
  // old entry 2 is entry 1.
  magnet.destroyed = QObject::connect(window, &QObject::destroyed, [window] {
    auto& list = Registry();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i].window == window) {
        list.erase(list.begin() + static_cast<long>(i));
        return;
      }
    }
  });
  Registry().push_back(magnet);
  return static_cast<int>(Registry().size()) - 1;
}

int DetachMagnet(int index) {
  if (index < 0) return -1;
  auto& list = Registry();
  if (index < static_cast<int>(list.size())) {
    QObject::disconnect(list[index].destroyed);
    list.erase(list.begin() + index);
  }
  return static_cast<int>(list.size());
}

int MagnetCount() { return static_cast<int>(Registry().size()); }
void SetMagnetSnapDistance(int pixels) { g_snapDistance = pixels; }
int MagnetSnapDistance() { return g_snapDistance; }

}  // namespace ob
