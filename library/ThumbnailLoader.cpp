/*
 * Scales pictures down to cell-sized thumbnails and fills a list's pending records with them on a
 * worker thread. Start queues the records and launches Run, which takes them one at a time through
 * MakeNow and reports each success to the callback. Two locks divide the state: own_ covers the
 * queue and cell size, ThumbnailLock() the records, and where both are held own_ is taken first.
 * The queue holds plain pointers, so a record must stay alive until Stop has returned.
 */
#include "library/ThumbnailLoader.h"

#include <algorithm>
#include <cstring>

namespace ob {

std::mutex& ThumbnailLock() {
  // Made on first use and never destroyed, so it outlives every list of the process.
  static auto* lock = new std::mutex;
  return *lock;
}

void FitSize(int& width, int& height, int boxWidth, int boxHeight) {
  if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return;
  if (width <= boxWidth && height <= boxHeight) return;
  // The smaller factor makes both sides fit: 280 x 140 in a 70 x 70 box gives 0.25, hence 70 x 35.
  const double scale = std::min(double(boxWidth) / width, double(boxHeight) / height);
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
}

ThumbnailPlace PlaceThumbnail(int width, int height, int cellWidth, int cellHeight) {
  ThumbnailPlace place;
  if (width <= 0 || height <= 0 || cellWidth <= 0 || cellHeight <= 0) return place;
  constexpr int kThinSide = 6, kMostEnlarged = 4;
  int w = width, h = height;
  if (w > cellWidth || h > cellHeight) {
    FitSize(w, h, cellWidth, cellHeight);
    // Restores a side that scaling made too thin, without passing its own size or the cell. A 560
    // x 8 picture in a 70 x 70 cell scales to 70 x 1, is raised to 70 x 6 and lands at y = 32.
    w = std::min(cellWidth, std::max(w, std::min(width, kThinSide)));
    h = std::min(cellHeight, std::max(h, std::min(height, kThinSide)));
  } else {
    // Enlarged while the picture still takes at most 3/5 of the cell each way.
    int factor = 1;
    // Tests the next factor in whole numbers. For 16 x 16 in a 70 x 70 cell, factor 2 gives 160 <=
    // 210 and passes, factor 3 gives 240 and fails, so it is drawn 32 x 32.
    while (factor < kMostEnlarged && (factor + 1) * w * 5 <= cellWidth * 3 && (factor + 1) * h * 5 <= cellHeight * 3)
      ++factor;
    w *= factor;
    h *= factor;
  }
  place.width = w;
  place.height = h;
  place.x = (cellWidth - w) / 2;
  place.y = (cellHeight - h) / 2;
  return place;
}

bool WantsDarkGround(const Image& thumbnail) {
  if (!thumbnail.IsValid()) return false;
  long long light = 0, drawn = 0;
  bool seeThrough = false;
  for (int y = 0; y < thumbnail.height(); ++y)
    for (int x = 0; x < thumbnail.width(); ++x) {
      const Rgba p = thumbnail.pixel(x, y);
      if (p.a < 128) {
        seeThrough = true;
        continue;
      }
      ++drawn;
      // Weighted brightness on a 0 to 255 scale; only pixels above 200 count as light.
      light += (p.r * 299 + p.g * 587 + p.b * 114) / 1000 > 200 ? 1 : 0;
    }
  // Exactly half light is not enough, and a picture with no pixel below alpha 128 gives false
  // however light it is.
  return seeThrough && drawn > 0 && light * 2 > drawn;
}

bool MakeThumbnail(const Image& source, int cellWidth, int cellHeight, bool fit, Image& out) {
  if (!source.IsValid()) return false;
  // One short side is enough, so a 400 x 5 strip keeps its full width here and can be larger than
  // the cell.
  if (source.width() < 9 || source.height() < 9) {
    out = source;
    return true;
  }
  int targetWidth = cellWidth, targetHeight = cellHeight;
  int w = source.width(), h = source.height();
  if (fit) {
    // Never enlarged here: the thumbnail keeps the picture's own pixels, the drawing enlarges.
    if (w > cellWidth || h > cellHeight) {
      const ThumbnailPlace place = PlaceThumbnail(w, h, cellWidth, cellHeight);
      w = place.width;
      h = place.height;
    }
    // The target becomes the scaled size, so a fitted picture returns before the canvas step
    // below.
    targetWidth = w;
    targetHeight = h;
  } else {
    FitSize(w, h, targetWidth, targetHeight);
  }
  Image scaled = source;
  if ((w != source.width() || h != source.height()) && !scaled.Resample(w, h)) return false;
  if (w == targetWidth && h == targetHeight) {
    out = std::move(scaled);
    return true;
  }
  Image canvas;
  if (!canvas.Create(targetWidth, targetHeight, Rgba{0, 0, 0, 255})) return false;
  const int dx = (targetWidth - w) / 2, dy = (targetHeight - h) / 2;
  // Rows are copied, not blended: the picture's own alpha replaces the opaque black beneath it.
  for (int y = 0; y < h; ++y)
    std::memcpy(canvas.scanLine(y + dy) + dx * 4, scaled.scanLine(y), static_cast<std::size_t>(w) * 4);
  canvas.setType(source.type());
  out = std::move(canvas);
  return true;
}

bool MakeThumbnailFromFile(const std::string& path, int cellWidth, int cellHeight, bool fit, Image& out,
                           std::string* error) {
  Image source;
  if (!source.Load(path)) {
    if (error) *error = source.lastError().empty() ? "The picture cannot be read." : source.lastError();
    return false;
  }
  if (!MakeThumbnail(source, cellWidth, cellHeight, fit, out)) {
    if (error) *error = "The thumbnail cannot be made.";
    return false;
  }
  return true;
}

ThumbnailLoader::~ThumbnailLoader() { Stop(); }

void ThumbnailLoader::SetCellSize(int width, int height, bool fit) {
  std::lock_guard guard(own_);
  cellWidth_ = width;
  cellHeight_ = height;
  fit_ = fit;
}

std::size_t ThumbnailLoader::QueueSize() const {
  std::lock_guard guard(own_);
  return queue_.size() - next_;
}

bool ThumbnailLoader::Start(const std::vector<ThumbnailItem*>& entries) {
  // Comes before own_ is taken, because Stop locks it too. It may also set refill_, which is read
  // just below.
  Stop();
  std::lock_guard guard(own_);
  if (refill_) {
    queue_.clear();
    next_ = 0;
    std::lock_guard records(ThumbnailLock());
    for (ThumbnailItem* r : entries)
      if (r && !r->thumbnail && r->pending()) queue_.push_back(r);
    refill_ = false;
  }
  stop_ = false;
  running_ = true;
  try {
    // The new thread waits at its first lock of own_ until Start returns. A failed creation
    // throws, and running_ is then taken back.
    thread_ = std::thread(&ThumbnailLoader::Run, this);
  } catch (...) {
    running_ = false;
    return false;
  }
  return true;
}

bool ThumbnailLoader::Stop() {
  std::unique_lock guard(own_);
  if (!thread_.joinable()) return false;
  // Read before stop_ is set: false here means the worker had already left its loop by itself.
  const bool wasRunning = running_.load();
  stop_ = true;
  wake_.notify_all();
  // Run needs own_ to fetch its next record, so joining with it held would deadlock. For the same
  // kind of reason the callback must not call Stop: the worker would be joining itself.
  guard.unlock();
  // Joined, not abandoned after a time limit: a loader still busy with a large picture must not
  // overlap the next one on the same queue.
  thread_.join();
  guard.lock();
  if (!wasRunning) refill_ = true;
  return wasRunning;
}

bool ThumbnailLoader::MakeNow(ThumbnailItem& record) const {
  std::string path;
  int w, h;
  bool fit;
  {
    std::lock_guard guard(own_);
    w = cellWidth_, h = cellHeight_, fit = fit_;
  }
  {
    std::lock_guard records(ThumbnailLock());
    // The path is copied out under the lock so that decoding can run without it.
    if (record.thumbnail || !record.pending()) return false;
    path = record.path;
  }
  auto picture = std::make_shared<Image>();
  std::string error;
  const bool made = MakeThumbnailFromFile(path, w, h, fit, *picture, &error);
  std::lock_guard records(ThumbnailLock());
  // Cleared on failure too, so an unreadable picture is tried once and not queued again.
  record.flags &= ~kThumbnailPending;
  if (made) record.thumbnail = std::move(picture);
  else record.error = error;
  return made;
}

void ThumbnailLoader::Run() {
  for (;;) {
    ThumbnailItem* record = nullptr;
    {
      std::lock_guard guard(own_);
      if (stop_ || next_ >= queue_.size()) break;
      record = queue_[next_++];
    }
    const bool made = MakeNow(*record);
    // A stop during decoding keeps the stored thumbnail but skips its callback.
    if (stop_) break;
    if (made && callback_) callback_(record);
  }
  running_ = false;
}

}  // namespace ob
