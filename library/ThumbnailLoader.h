#pragma once

#include "library/LibraryItem.h"
#include "platform/Image.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ob {

// Bit of ThumbnailItem::flags: the thumbnail is still to be made.
inline constexpr unsigned kThumbnailPending = 0x10000000;

// One entry of a thumbnail list. The list keeps its own record per entry; the loader writes a
// record's thumbnail, flags and error only while it holds ThumbnailLock().
struct ThumbnailItem {
  int index = -1;
  unsigned flags = kThumbnailPending;
  std::shared_ptr<const Image> thumbnail;
  std::string label;
  std::string path;
  // The caller's object for the entry (the library item in the library windows), deleted with it.
  std::unique_ptr<LibraryItem> userObject;
  // Why the picture could not be made (the imaging kit's text); the entry keeps its placeholder.
  std::string error;

  bool pending() const { return (flags & kThumbnailPending) != 0; }
};

// The one lock of all thumbnail lists of the process: a record's thumbnail, flags and error change,
// and are read by the windows, only while it is held. It is never held while a picture is decoded,
// so a window never waits for the loader's work.
std::mutex& ThumbnailLock();

// The size of a picture of width x height fitted into a box: scaled down keeping its proportions
// (the smaller factor; a side that becomes 0 becomes 1) when larger in either direction, else kept.
void FitSize(int& width, int& height, int boxWidth, int boxHeight);

// Where a thumbnail of width x height is drawn in a cell of cellWidth x cellHeight: centred; a
// picture larger than the cell is fitted into it, but a thin side (a line, a strip) keeps up to 6
// of its pixels so that it does not vanish; a picture much smaller than the cell is enlarged by a
// whole factor (up to 4) so that its pixels can be seen.
struct ThumbnailPlace {
  int x = 0, y = 0, width = 0, height = 0;
};
ThumbnailPlace PlaceThumbnail(int width, int height, int cellWidth, int cellHeight);

// True for a picture that would hardly show on a light cell: it lets the cell through somewhere
// (transparent pixels) and what it draws is light (white icons and arrows made for dark bars). Such
// a thumbnail is drawn on a dark ground.
bool WantsDarkGround(const Image& thumbnail);

// The thumbnail of a picture for a cell: a picture below 9 pixels in either direction as it is;
// with `fit` the picture scaled down to fit the cell (thin sides kept, as PlaceThumbnail); without it a cell-sized picture with the
// scaled-down picture centred on black. False (with the reason) when the picture cannot be read.
bool MakeThumbnail(const Image& source, int cellWidth, int cellHeight, bool fit, Image& out);
bool MakeThumbnailFromFile(const std::string& path, int cellWidth, int cellHeight, bool fit, Image& out,
                           std::string* error);

// Makes the pending thumbnails of one list, one at a time, on a worker thread of its own. The list
// stops the loader before it changes its entries and starts it again after.
class ThumbnailLoader {
 public:
  // Called on the worker thread after each thumbnail is stored (the list posts a repaint).
  using MadeCallback = std::function<void(ThumbnailItem*)>;

  ThumbnailLoader() = default;
  // Stops and joins the worker: a list destroyed while loading never leaves a thread behind.
  ~ThumbnailLoader();
  ThumbnailLoader(const ThumbnailLoader&) = delete;
  ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;

  void SetCellSize(int width, int height, bool fit);
  void SetCallback(MadeCallback callback) { callback_ = std::move(callback); }

  // Stops a running loader; when the queue has to be refilled, queues every entry (in list order)
  // that is still pending; starts the worker. False when the thread cannot be made.
  bool Start(const std::vector<ThumbnailItem*>& entries);
  // Asks the worker to stop after the thumbnail in hand and waits for it. True when it was running.
  // A loader that ran out of work by itself leaves the queue to be refilled at the next start; one
  // stopped while running keeps the rest of its queue.
  bool Stop();
  bool IsRunning() const { return running_.load(); }
  // The next start rebuilds the queue from the entries (after entries were added or replaced).
  void SetRefill() { refill_ = true; }
  std::size_t QueueSize() const;

  // Makes the thumbnail of a record now (on the calling thread), as the loader would.
  bool MakeNow(ThumbnailItem& record) const;

 private:
  void Run();

  mutable std::mutex own_;
  std::condition_variable wake_;
  std::thread thread_;
  std::vector<ThumbnailItem*> queue_;
  std::size_t next_ = 0;
  bool refill_ = true;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  MadeCallback callback_;
  int cellWidth_ = 70, cellHeight_ = 70;
  bool fit_ = true;
};

}  // namespace ob
