#pragma once

#include "library/ThumbnailLoader.h"

#include <QListWidget>

#include <memory>
#include <string>
#include <vector>

namespace ob {

// An icon list of picture thumbnails with a label under each, shown whole (wrapped onto as many
// lines as the longest label of the list needs). Entries go in as placeholders; a
// loader thread then makes the thumbnails one by one and the list repaints each cell as it gets
// its picture, so the window never waits for pictures it does not show yet. A clicked entry gets
// its thumbnail at once.
//
// What the parent hears (the notification codes the lists have always sent): thumbnailAboutToBeMade
// (3, a clicked entry's thumbnail is made now), selectionChangedByUser (4), entryDoubleClicked (5,
// with QListWidget::itemDoubleClicked after it for the same entry), rightButtonDown (6).
class CThumbnailListCtrl : public QListWidget {
  Q_OBJECT
 public:
  // `fit`: thumbnails are the picture scaled down to fit the cell (every library window sets it).
  explicit CThumbnailListCtrl(bool fit = true, bool multiSelect = false, QWidget* parent = nullptr);
  // Stops and joins the loader, then deletes the entries with their user objects (so library items
  // write their pending changes).
  ~CThumbnailListCtrl() override;

  void SetThumbnailSize(int width, int height);
  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  // The height of the band under every cell: room for the longest label, wrapped, of the list.
  int LabelBandHeight() const;

  // Inserts a copy of the record (its user object is taken over) at the index, clamped to the
  // count; a record that is not pending gets its thumbnail now. Stops the loader and leaves it
  // stopped: callers insert every entry, then start it. Returns the index.
  int InsertThumbnail(int index, ThumbnailItem record);
  int AppendThumbnail(const std::string& path, const std::string& label, std::unique_ptr<LibraryItem> userObject = {});
  // Replaces the entry at record.index (path, label, user object; the old user object is deleted
  // when it is a different one) and makes its thumbnail now.
  bool UpdateThumbnail(ThumbnailItem record);
  // Deletes the entry with its user object.
  void DeleteThumbnail(int index);
  void DeleteAllThumbnails();
  // Deletes the entries now (the loader stopped, the user objects written) and the list once the
  // event in hand is over: a window may close from inside one of its list's own events.
  void Retire();
  // Drops the entry's thumbnail so that it is made again (the picture file changed).
  void ResetThumbnail(int index);

  bool StartLoader();
  bool StopLoader();
  // Starts the loader the next time the list is painted (a list that is not shown makes nothing).
  void StartOnNextPaint() { startOnPaint_ = true; viewport()->update(); }
  bool LoaderRunning() const { return loader_.IsRunning(); }

  // Makes the entry's thumbnail now and reads its picture's size as the selection information.
  bool MakeThumbnailNow(int index);
  bool UpdateSelectionInfo();
  const std::string& GetSelectedPath() const { return selectedPath_; }
  int selectedWidth() const { return selectedWidth_; }
  int selectedHeight() const { return selectedHeight_; }
  LibraryItem* selectedObject() const { return selectedObject_; }

  int count() const { return static_cast<int>(records_.size()); }
  int SelectedIndex() const;
  // Selects and focuses the entry without telling the parent.
  void SelectEntry(int index);
  ThumbnailItem* record(int index) const;
  LibraryItem* userObject(int index) const;
  int FindPath(const std::string& path) const;

 signals:
  void thumbnailAboutToBeMade(int index);
  void selectionChangedByUser();
  void entryDoubleClicked(int index);
  void rightButtonDown(const QPoint& pos);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void MeasureLabels();
  friend class ThumbnailDelegate;
  std::vector<ThumbnailItem*> Entries() const;
  void Renumber();
  void OnCurrentRowChanged();
  void RepaintEntry(int index);

  std::vector<std::unique_ptr<ThumbnailItem>> records_;
  ThumbnailLoader loader_;
  // Shared with the loader's callback so that a repaint posted just before the list went away
  // finds no list.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int cellWidth_ = 70, cellHeight_ = 70;
  int labelLines_ = 1;
  bool fit_;
  bool startOnPaint_ = false;
  bool notifyOnChange_ = true;
  int lastClicked_ = -1;
  std::string selectedPath_;
  int selectedWidth_ = 0, selectedHeight_ = 0;
  LibraryItem* selectedObject_ = nullptr;
};

}  // namespace ob
