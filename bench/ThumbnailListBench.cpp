// A thumbnail list of 1,000 pictures: how soon its first screen of thumbnails shows, against the time
// of decoding that screen's pictures alone, and the longest stall of the window's event loop while
// the rest load. Run offscreen. Goals: first_screen_vs_decode at most 1.5; max_stall_ms at most 50.

#include "library/ThumbnailLoader.h"
#include "library/ui/CThumbnailListCtrl.h"
#include "platform/Image.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ob;

namespace {

const std::vector<std::string>& Pictures() {
  static std::vector<std::string> paths = [] {
    const fs::path dir = fs::temp_directory_path() / "ob-thumbnail-bench";
    fs::create_directories(dir);
    std::vector<std::string> out;
    for (int i = 0; i < 1000; ++i) {
      const fs::path path = dir / ("p" + std::to_string(i) + ".png");
      if (!fs::exists(path)) {
        Image image;
        image.Create(480, 360);
        for (int y = 0; y < 360; ++y)
          for (int x = 0; x < 480; ++x)
            image.setPixel(x, y, Rgba{std::uint8_t(x + i), std::uint8_t(y * 3), std::uint8_t((x ^ y) + i * 7), 255});
        image.Save(path.string(), kImagePng);
      }
      out.push_back(path.string());
    }
    return out;
  }();
  return paths;
}

int VisibleCount(CThumbnailListCtrl& list) {
  int n = 0;
  for (int i = 0; i < list.count(); ++i)
    if (list.viewport()->rect().intersects(list.visualItemRect(list.item(i)))) ++n;
  return n;
}

bool Made(CThumbnailListCtrl& list, int upTo) {
  std::lock_guard lock(ThumbnailLock());
  for (int i = 0; i < upTo; ++i)
    if (list.record(i)->pending()) return false;
  return true;
}

void BM_ThumbnailList1000(benchmark::State& state) {
  const auto& paths = Pictures();
  double firstScreenMs = 0, decodeMs = 0, maxStallMs = 0, allMs = 0;
  int screen = 0;
  for (auto _ : state) {
    CThumbnailListCtrl list;
    list.resize(800, 600);
    for (const std::string& path : paths) list.AppendThumbnail(path, fs::path(path).filename().string());
    list.show();
    QApplication::processEvents();
    screen = VisibleCount(list);

    // The event loop ticks every 5 ms; the longest gap between ticks is the worst stall.
    QElapsedTimer tick;
    tick.start();
    double worst = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      worst = std::max(worst, double(tick.nsecsElapsed()) / 1e6);
      tick.restart();
    });
    ticker.start(5);
    QElapsedTimer clock;
    clock.start();
    list.StartLoader();
    while (!Made(list, screen)) QApplication::processEvents(QEventLoop::AllEvents, 5);
    firstScreenMs = double(clock.nsecsElapsed()) / 1e6;
    while (!Made(list, list.count())) QApplication::processEvents(QEventLoop::AllEvents, 5);
    allMs = double(clock.nsecsElapsed()) / 1e6;
    maxStallMs = std::max(0.0, worst - 5);
    ticker.stop();

    // The same screen's pictures decoded one after another, nothing else.
    QElapsedTimer decode;
    decode.start();
    for (int i = 0; i < screen; ++i) {
      Image picture;
      picture.Load(paths[i]);
      benchmark::DoNotOptimize(picture.bits());
    }
    decodeMs = double(decode.nsecsElapsed()) / 1e6;
  }
  state.counters["screen_entries"] = screen;
  state.counters["first_screen_ms"] = firstScreenMs;
  state.counters["decode_screen_ms"] = decodeMs;
  state.counters["first_screen_vs_decode"] = decodeMs > 0 ? firstScreenMs / decodeMs : 0;
  state.counters["all_1000_ms"] = allMs;
  state.counters["max_stall_ms"] = maxStallMs;
}
BENCHMARK(BM_ThumbnailList1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
