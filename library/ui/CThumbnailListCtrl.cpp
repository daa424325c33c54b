/*
 * Shows pictures as a grid of cells with wrapped labels, where row i of the Qt list and
 * records_[i] stand for the same entry. The delegate paints from the record and copies what it
 * needs under ThumbnailLock, because the loader works on another thread. The loader is handed
 * plain pointers to the records, so insertions, updates and removals stop it first. Row changes
 * caused by the list's own insertions, removals and SelectEntry are muted through notifyOnChange_.
 */
#include "library/ui/CThumbnailListCtrl.h"

#include "platform/Image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>

namespace ob {

namespace {

// Labels are shown whole: wrapped at blanks and, where a word is wider than the band under the
// cell, inside the word.
QTextOption LabelOption() {
  QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  return option;
}

// Lays the label out without drawing it and counts lines until createLine finds no more text. Each
// line needs its width before the next is created, since that decides how much text it takes.
int LabelLines(const QString& label, const QFont& font, int width) {
  if (label.isEmpty()) return 1;
  QTextLayout layout(label, font);
  layout.setTextOption(LabelOption());
  layout.beginLayout();
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++lines) line.setLineWidth(width);
  layout.endLayout();
  return std::max(lines, 1);
}

}  // namespace

// Draws one cell: the thumbnail fitted and centred in its frame, or the placeholder, the selection
// frame and the label under it.
class ThumbnailDelegate : public QStyledItemDelegate {
 public:
  explicit ThumbnailDelegate(CThumbnailListCtrl* list) : QStyledItemDelegate(list), list_(list) {}

  // Every cell has room for the longest label of the list.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // The figures follow paint: 6 pixels on either side, 6 above the cell, 4 between cell and band
    // and 3 below the band. A 70 by 70 cell with a 21 pixel band gives 82 by 104.
    return {list_->cellWidth_ + 12, list_->cellHeight_ + 13 + list_->LabelBandHeight()};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const ThumbnailItem* r = list_->record(index.row());
    if (!r) return;
    std::shared_ptr<const Image> thumb;
    std::string label;
    {
      // The loader may swap the thumbnail while the cell is painted. The shared pointer keeps
      // these pixels alive after the lock is released, so the slow drawing does not block the
      // loader.
      std::lock_guard lock(ThumbnailLock());
      thumb = r->thumbnail;
      label = r->label;
    }
    const int cw = list_->cellWidth_, ch = list_->cellHeight_;
    const QRect cell(option.rect.center().x() - cw / 2, option.rect.top() + 6, cw, ch);
    p->save();
    if (thumb && thumb->IsValid()) {
      // QImage wraps the pixels without copying them, so thumb has to outlive image.
      const QImage image(thumb->bits(), thumb->width(), thumb->height(), thumb->bytesPerLine(),
                         QImage::Format_RGBA8888);
      const ThumbnailPlace place = PlaceThumbnail(thumb->width(), thumb->height(), cw, ch);
      const QRect target(cell.left() + place.x, cell.top() + place.y, place.width, place.height);
      if (WantsDarkGround(*thumb)) p->fillRect(target.adjusted(-3, -3, 3, 3), QColor(96, 106, 120));
      // Enlarged pixels stay sharp; a fitted picture is shrunk smoothly.
      p->setRenderHint(QPainter::SmoothPixmapTransform, place.width < thumb->width() || place.height < thumb->height());
      p->drawImage(target, image);
      p->setPen(QColor(236, 233, 216));
      p->drawRect(cell.adjusted(0, 0, -1, -1));
    } else {
      p->fillRect(cell, QColor(192, 192, 192));
      p->setPen(QColor(128, 128, 128));
      p->drawRect(cell.adjusted(0, 0, -1, -1));
      p->drawLine(cell.topLeft(), cell.bottomRight());
      p->drawLine(cell.topRight(), cell.bottomLeft());
    }
    if (option.state & QStyle::State_Selected) {
      QPen pen(QColor(49, 105, 198));
      pen.setWidth(2);
      p->setPen(pen);
      p->drawRect(cell.adjusted(-1, -1, 0, 0));
    }
    if (!label.empty()) {
      // The band is as wide as the width LabelLines measures with, cellWidth_ + 2; the two have to
      // change together, or labels wrap differently from what was measured.
      const QRect band(cell.left() - 1, cell.bottom() + 5, cw + 2, list_->LabelBandHeight());
      p->setPen(option.palette.color(QPalette::Text));
      p->setFont(option.font);
      p->drawText(QRectF(band), QString::fromStdString(label), LabelOption());
    }
    p->restore();
  }

 private:
  CThumbnailListCtrl* list_;
};

CThumbnailListCtrl::CThumbnailListCtrl(bool fit, bool multiSelect, QWidget* parent) : QListWidget(parent), fit_(fit) {
  setObjectName("thumbnailList");
  setViewMode(QListView::IconMode);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setWrapping(true);
  setSpacing(2);
  setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
  setItemDelegate(new ThumbnailDelegate(this));
  setFrameShape(QFrame::StyledPanel);
  loader_.SetCellSize(cellWidth_, cellHeight_, fit_);
  // The loader calls on its own thread; the repaint is posted to the window's thread. The list
  // joins the loader before it goes, so no call comes after.
  loader_.SetCallback([this](ThumbnailItem* r) {
    // Only the number travels to the window's thread: the record may be deleted before the queued
    // call runs, and RepaintEntry ignores a number out of range.
    const int index = r->index;
    QMetaObject::invokeMethod(this, [this, index] { RepaintEntry(index); }, Qt::QueuedConnection);
  });
  connect(this, &QListWidget::currentRowChanged, this, [this] { OnCurrentRowChanged(); });
}

// The loader is stopped before the records it points to are freed. Signals are blocked because
// clear can change the current row, which would call OnCurrentRowChanged on a list being taken
// apart.
CThumbnailListCtrl::~CThumbnailListCtrl() {
  selectedObject_ = nullptr;
  loader_.Stop();
  loader_.SetRefill();
  blockSignals(true);
  clear();
  records_.clear();
}

void CThumbnailListCtrl::SetThumbnailSize(int width, int height) {
  const bool was = StopLoader();
  if (width != cellWidth_ || height != cellHeight_) {
    cellWidth_ = width;
    cellHeight_ = height;
    loader_.SetCellSize(width, height, fit_);
    // Thumbnails made for the old size are made again for the new one.
    {
      std::lock_guard lock(ThumbnailLock());
      for (auto& r : records_) {
        r->thumbnail.reset();
        r->flags |= kThumbnailPending;
      }
    }
    loader_.SetRefill();
    // The wrap width follows the cell width. MeasureLabels lays out only when the line count
    // changes, so the new cell size needs its own doItemsLayout.
    MeasureLabels();
    doItemsLayout();
  }
  if (was) StartLoader();
}

// The pointers do not own the entries. They survive growth and shifting of records_, as the vector
// moves the unique_ptrs and not the items, but not an entry's deletion.
std::vector<ThumbnailItem*> CThumbnailListCtrl::Entries() const {
  std::vector<ThumbnailItem*> out;
  out.reserve(records_.size());
  for (const auto& r : records_) out.push_back(r.get());
  return out;
}

// Keeps index equal to the row, which the repaint callback relies on: after row 2 of 5 is erased,
// 3 and 4 become 2 and 3.
void CThumbnailListCtrl::Renumber() {
  std::lock_guard lock(ThumbnailLock());
  for (std::size_t i = 0; i < records_.size(); ++i) records_[i]->index = static_cast<int>(i);
}

int CThumbnailListCtrl::InsertThumbnail(int index, ThumbnailItem record) {
  loader_.SetRefill();
  StopLoader();
  index = std::clamp(index, 0, count());
  auto copy = std::make_unique<ThumbnailItem>(std::move(record));
  // Three cases: a pending record goes in as a placeholder, one that brings a thumbnail keeps it,
  // and one that is neither gets its picture made here.
  if (!copy->pending() || copy->thumbnail) {
    if (!copy->thumbnail) {
      copy->flags |= kThumbnailPending;
      loader_.MakeNow(*copy);
    }
  }
  auto* item = new QListWidgetItem;
  item->setToolTip(QString::fromStdString(copy->label));
  // Measured here because copy is empty once it has been moved into records_.
  const int lines = LabelLines(QString::fromStdString(copy->label), font(), cellWidth_ + 2);
  records_.insert(records_.begin() + index, std::move(copy));
  Renumber();
  // The old value is put back rather than true, so a call made while changes are already muted
  // leaves them muted.
  const bool notify = notifyOnChange_;
  notifyOnChange_ = false;
  insertItem(index, item);
  notifyOnChange_ = notify;
  // A new label can only raise the count, so comparing with this one label is enough.
  if (lines > labelLines_) {
    labelLines_ = lines;
    doItemsLayout();
  }
  return index;
}

int CThumbnailListCtrl::AppendThumbnail(const std::string& path, const std::string& label,
                                        std::unique_ptr<LibraryItem> userObject) {
  ThumbnailItem r;
  r.path = path;
  r.label = label;
  r.userObject = std::move(userObject);
  return InsertThumbnail(count(), std::move(r));
}

// An index out of range returns false, and the record passed in is destroyed with its user object.
bool CThumbnailListCtrl::UpdateThumbnail(ThumbnailItem record) {
  if (record.index < 0 || record.index >= count()) return false;
  const bool was = StopLoader();
  loader_.SetRefill();
  ThumbnailItem& target = *records_[record.index];
  {
    std::lock_guard lock(ThumbnailLock());
    target.thumbnail.reset();
    target.flags = kThumbnailPending;
    target.error.clear();
    target.path = record.path;
    target.label = record.label;
  }
  // A null user object keeps the old one. When both pointers hold the same object, the release
  // below stops it from being deleted twice; when they differ, selectedObject_ is cleared before
  // the assignment deletes what it points to.
  if (record.userObject && record.userObject.get() != target.userObject.get()) {
    if (selectedObject_ == target.userObject.get()) selectedObject_ = nullptr;
    target.userObject = std::move(record.userObject);
  } else {
    // The same object handed back: keep ownership where it is.
    (void)record.userObject.release();
  }
  loader_.MakeNow(target);
  item(target.index)->setToolTip(QString::fromStdString(target.label));
  MeasureLabels();
  RepaintEntry(target.index);
  if (was) StartLoader();
  return true;
}

void CThumbnailListCtrl::DeleteThumbnail(int index) {
  if (index < 0 || index >= count()) return;
  const bool was = StopLoader();
  loader_.SetRefill();
  if (selectedObject_ == records_[index]->userObject.get()) selectedObject_ = nullptr;
  const bool notify = notifyOnChange_;
  notifyOnChange_ = false;
  // takeItem gives up ownership, so the item is deleted here. Taking it can move the current row,
  // which listeners are not told.
  delete takeItem(index);
  notifyOnChange_ = notify;
  records_.erase(records_.begin() + index);
  Renumber();
  // The longest label may have gone, so the remaining ones are measured again and the band can
  // shrink.
  MeasureLabels();
  if (was) StartLoader();
}

void CThumbnailListCtrl::DeleteAllThumbnails() {
  StopLoader();
  loader_.SetRefill();
  selectedObject_ = nullptr;
  const bool notify = notifyOnChange_;
  notifyOnChange_ = false;
  clear();
  notifyOnChange_ = notify;
  records_.clear();
  labelLines_ = 1;
}

void CThumbnailListCtrl::Retire() {
  DeleteAllThumbnails();
  hide();
  deleteLater();
}

void CThumbnailListCtrl::ResetThumbnail(int index) {
  if (index < 0 || index >= count()) return;
  const bool was = StopLoader();
  loader_.SetRefill();
  {
    std::lock_guard lock(ThumbnailLock());
    records_[index]->thumbnail.reset();
    records_[index]->flags |= kThumbnailPending;
    records_[index]->error.clear();
  }
  RepaintEntry(index);
  if (was) StartLoader();
}

bool CThumbnailListCtrl::StartLoader() { return loader_.Start(Entries()); }

bool CThumbnailListCtrl::StopLoader() { return loader_.Stop(); }

// Does not stop the loader itself; mousePressEvent does so before the call. The selection
// information is replaced even when the result is false because the picture already exists.
bool CThumbnailListCtrl::MakeThumbnailNow(int index) {
  ThumbnailItem* r = record(index);
  if (!r) return false;
  int w = 0, h = 0;
  ReadImageSize(r->path, w, h);
  selectedWidth_ = w;
  selectedHeight_ = h;
  selectedPath_ = r->path;
  selectedObject_ = r->userObject.get();
  bool pending;
  {
    std::lock_guard lock(ThumbnailLock());
    pending = r->pending() && !r->thumbnail;
  }
  if (!pending) return false;
  emit thumbnailAboutToBeMade(index);
  loader_.MakeNow(*r);
  RepaintEntry(index);
  return true;
}

bool CThumbnailListCtrl::UpdateSelectionInfo() {
  const int index = SelectedIndex();
  ThumbnailItem* r = record(index);
  if (!r) return false;
  int w = 0, h = 0;
  ReadImageSize(r->path, w, h);
  selectedWidth_ = w;
  selectedHeight_ = h;
  selectedPath_ = r->path;
  selectedObject_ = r->userObject.get();
  return true;
}

// Qt promises no order for selected items, so the lowest row is searched for: rows 5, 2 and 7 give
// 2. No selection gives -1.
int CThumbnailListCtrl::SelectedIndex() const {
  const auto items = selectedItems();
  if (items.isEmpty()) return -1;
  int best = count();
  for (QListWidgetItem* it : items) best = std::min(best, row(it));
  return best;
}

void CThumbnailListCtrl::SelectEntry(int index) {
  if (index < 0 || index >= count()) return;
  const bool notify = notifyOnChange_;
  notifyOnChange_ = false;
  setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  scrollToItem(item(index));
  notifyOnChange_ = notify;
  UpdateSelectionInfo();
}

ThumbnailItem* CThumbnailListCtrl::record(int index) const {
  return index >= 0 && index < count() ? records_[index].get() : nullptr;
}

LibraryItem* CThumbnailListCtrl::userObject(int index) const {
  ThumbnailItem* r = record(index);
  return r ? r->userObject.get() : nullptr;
}

int CThumbnailListCtrl::FindPath(const std::string& path) const {
  for (int i = 0; i < count(); ++i)
    if (QString::fromStdString(records_[i]->path).compare(QString::fromStdString(path), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// At a line spacing of 15, one line gives 19 and is raised to 21, while three lines give 49.
int CThumbnailListCtrl::LabelBandHeight() const { return std::max(21, labelLines_ * fontMetrics().lineSpacing() + 4); }

void CThumbnailListCtrl::MeasureLabels() {
  int lines = 1;
  for (const auto& r : records_) lines = std::max(lines, LabelLines(QString::fromStdString(r->label), font(), cellWidth_ + 2));
  if (lines == labelLines_) return;
  labelLines_ = lines;
  doItemsLayout();
}

void CThumbnailListCtrl::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) MeasureLabels();
}

void CThumbnailListCtrl::RepaintEntry(int index) {
  if (index < 0 || index >= count()) return;
  viewport()->update(visualItemRect(item(index)).adjusted(-5, -5, 5, 5));
}

void CThumbnailListCtrl::OnCurrentRowChanged() {
  if (!notifyOnChange_) return;
  UpdateSelectionInfo();
  emit selectionChangedByUser();
  viewport()->update();
}

void CThumbnailListCtrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit rightButtonDown(event->position().toPoint());
    return;
  }
  if (selectionMode() != QAbstractItemView::SingleSelection) {
    const bool was = StopLoader();
    QListWidget::mousePressEvent(event);
    if (was) StartLoader();
    return;
  }
  const bool was = StopLoader();
  const int selected = SelectedIndex();
  QListWidgetItem* under = itemAt(event->position().toPoint());
  const int hit = under ? row(under) : -1;
  if (hit == selected || hit < 0) {
    // The same entry, or empty space: the selection stays.
    if (was) StartLoader();
    return;
  }
  MakeThumbnailNow(hit);
  lastClicked_ = hit;
  // Muted so that the base class's row change is not reported as well; the signal is sent once,
  // further down.
  notifyOnChange_ = false;
  QListWidget::mousePressEvent(event);
  notifyOnChange_ = true;
  UpdateSelectionInfo();
  viewport()->update();
  emit selectionChangedByUser();
  if (was) StartLoader();
}

void CThumbnailListCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  QListWidgetItem* under = itemAt(event->position().toPoint());
  if (!under || event->button() != Qt::LeftButton) return;
  StopLoader();
  const int entry = row(under);
  lastClicked_ = entry;
  // A double-click often ends the window, and with it the list's entries or the list itself.
  QPointer<CThumbnailListCtrl> alive(this);
  // Listeners may delete the item, so afterwards the pointer is only compared with what the row
  // holds, and passed on if it is still there.
  emit entryDoubleClicked(entry);
  // A window that listens for the list's standard signal hears the double-click too.
  if (alive && item(entry) == under) emit itemDoubleClicked(under);
}

void CThumbnailListCtrl::paintEvent(QPaintEvent* event) {
  if (startOnPaint_) {
    // Cleared first so that one request starts the loader once; an empty list uses the request up
    // without starting it.
    startOnPaint_ = false;
    if (count() > 0) StartLoader();
  }
  QListWidget::paintEvent(event);
}

}  // namespace ob
