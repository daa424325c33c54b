/*
 * Edits the background of the selected items for each mouse state, along two routes. The colour
 * and the transparent switch are bound rows, with AfterWrite greying the colour controls to match.
 * The pictures and their tiling have no rows: the library and the custom editor both end in
 * SetImages, while ClearImages writes the records itself. Both writers recompute the maxima,
 * notify, refresh the page and announce. RefreshFromSelection fills the rows first and then builds
 * a preview per state from the pictures the items have in common.
 */
#include "settings/ui/COBSettingsPageMenuItemBackground.h"

#include "controls/ui/HoverButtons.h"
#include "controls/ui/StaticControls.h"
#include "model/MenuNode.h"
#include "resources/ControlIds.h"
#include "settings/BackgroundImageMaxima.h"
#include "settings/LibraryDialogs.h"
#include "library/ui/LibraryPreviews.h"
#include "settings/ui/PageBitmaps.h"
#include "settings/ui/PageControls.h"
#include "settings/ui/PageLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>

#include <cctype>

namespace ob {

namespace {
using I = ItemSettings;

// Pictures and tiling are missing here because SetImages and ClearImages write them directly and
// announce 60055, where these rows carry 60054. The last entry of a colour row names the drop
// button that belongs to its edit box.
const BindingRow kRows[] = {
    {ctl::kItemBackgroundColorOut, Collection::Items, OB_BIND(I, "background", "out_color", background.out_color),
     60054, kBindCaseless, 0, ctl::kItemBackgroundColorButtonOut},
    {ctl::kItemBackgroundTransparentOut, Collection::Items,
     OB_BIND(I, "background", "out_transparent", background.out_transparent), 60054},
    {ctl::kItemBackgroundColorOver, Collection::Items, OB_BIND(I, "background", "over_color", background.over_color),
     60054, kBindCaseless, 0, ctl::kItemBackgroundColorButtonOver},
    {ctl::kItemBackgroundTransparentOver, Collection::Items,
     OB_BIND(I, "background", "over_transparent", background.over_transparent), 60054},
};

// One mouse state's control ids and captions. The captions are QStrings because tr has to run when
// the page is built, not at static initialisation.
struct Column {
  const char *group, *button, *edit, *check, *clear, *preview, *library, *custom;
  QString colourLabel, transparentLabel, imageLabel;
};

CImageButton* Button(QWidget* parent, const char* id, const QString& caption, int bitmap) {
  auto* button = new CImageButton(parent);
  button->setObjectName(QString::fromLatin1(id));
  button->setText(caption);
  button->SetBitmap(4, PageBitmap(bitmap));
  return button;
}

// Compares byte by byte, so "Left.GIF" equals "left.gif" and strings of different length differ at
// once. The cast to unsigned char is needed because tolower is undefined for negative values,
// which bytes above 127 become where char is signed.
bool SameCaseless(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Whether every item has the first item's pictures and tiling for the state.
bool CommonImages(const std::vector<MenuNode*>& items, int state) {
  // The accessors by state are not const; nothing here writes.
  ItemSettings::Background& first = items.front()->item->background;
  // The list must not be empty, as front() is taken above; both callers return earlier when it is.
  for (const MenuNode* node : items) {
    ItemSettings::Background& b = node->item->background;
    // Tiling is compared on its two low bits alone, the ones ImagesOf reads: values 1 and 5 count
    // as equal, since 5 & 3 is 1.
    if (!SameCaseless(b.image_left(state).GetPath(), first.image_left(state).GetPath()) ||
        !SameCaseless(b.image(state).GetPath(), first.image(state).GetPath()) ||
        !SameCaseless(b.image_right(state).GetPath(), first.image_right(state).GetPath()) ||
        (b.tile(state).Get() & 3) != (first.tile(state).Get() & 3))
      return false;
  }
  return true;
}

// The reverse of the tile packing in SetImages: bit 1 is horizontal and bit 2 vertical, so a
// stored 2 tiles vertically only and a 3 both ways. The two must be changed together.
BackgroundImages ImagesOf(ItemSettings& item, int state) {
  ItemSettings::Background& b = item.background;
  BackgroundImages images;
  images.left = b.image_left(state).GetPath();
  images.middle = b.image(state).GetPath();
  images.right = b.image_right(state).GetPath();
  images.tileHorizontally = (b.tile(state).Get() & 1) != 0;
  images.tileVertically = (b.tile(state).Get() & 2) != 0;
  return images;
}
}  // namespace

COBSettingsPageMenuItemBackground::COBSettingsPageMenuItemBackground(QWidget* parent)
    : COBSettingsPage(4145, tr("Menu Item - Background"), parent) {}

BindingTable COBSettingsPageMenuItemBackground::Table() { return kRows; }

void COBSettingsPageMenuItemBackground::OnInitDialog() {
  auto* grid = new QGridLayout(this);
  const Column columns[2] = {
      {ctl::kItemBackgroundOutGroup, ctl::kItemBackgroundColorButtonOut, ctl::kItemBackgroundColorOut,
       ctl::kItemBackgroundTransparentOut, ctl::kItemBackgroundClearOut, ctl::kItemBackgroundPreviewOut,
       ctl::kItemBackgroundLibraryOut, ctl::kItemBackgroundCustomOut, tr("Bg &color:"), tr("&Transparent"),
       tr("Bg &image:")},
      {ctl::kItemBackgroundOverGroup, ctl::kItemBackgroundColorButtonOver, ctl::kItemBackgroundColorOver,
       ctl::kItemBackgroundTransparentOver, ctl::kItemBackgroundClearOver, ctl::kItemBackgroundPreviewOver,
       ctl::kItemBackgroundLibraryOver, ctl::kItemBackgroundCustomOver, tr("Bg co&lor:"), tr("Trans&parent"),
       tr("Bg i&mage:")},
  };
  // Index 0 is mouse out and 1 is mouse over, here and in each method that takes a state.
  for (int state = 0; state < 2; ++state) {
    const Column& c = columns[state];
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::fromLatin1(c.group));
    auto* g = new QGridLayout(group);
    auto* colour = new CColorDropButton(group);
    colour->setObjectName(QString::fromLatin1(c.button));
    colour->setText(c.colourLabel);
    colour->setAlphaEnabled(false);
    auto* edit = new QLineEdit(group);
    edit->setObjectName(QString::fromLatin1(c.edit));
    auto* transparent = new CTriStateCheck(c.transparentLabel, group);
    transparent->setObjectName(QString::fromLatin1(c.check));
    g->addWidget(MakeLabel(group, c.colourLabel, edit), 0, 0);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colour);
    colourRow->addWidget(edit, 1);
    colourRow->addWidget(transparent);
    g->addLayout(colourRow, 0, 1);
    auto* imageRow = new QHBoxLayout;
    CImageButton* clear = Button(group, c.clear, tr("Clear Images"), 432);
    auto* preview = new CClickStatic(group);
    preview->setObjectName(QString::fromLatin1(c.preview));
    preview->setMinimumSize(DialogUnitsToPixels(92, 24));
    CImageButton* library = Button(group, c.library, tr("Background Library"), 433);
    CImageButton* custom = Button(group, c.custom, tr("Custom images"), 431);
    imageRow->addWidget(clear);
    imageRow->addWidget(preview, 1);
    imageRow->addWidget(library);
    imageRow->addWidget(custom);
    g->addWidget(MakeLabel(group, c.imageLabel), 1, 0);
    g->addLayout(imageRow, 1, 1);
    // A braced list in a range-for needs one element type, and the colour button is of another
    // class than the rest, hence the casts.
    for (QWidget* w : {static_cast<QWidget*>(clear), static_cast<QWidget*>(library), static_cast<QWidget*>(custom),
                       static_cast<QWidget*>(colour)})
      AddToolTip(0, w);
    // The state is captured by value: the loop variable no longer exists when the button is
    // clicked.
    connect(clear, &CImageButton::clicked, this, [this, state] { ClearImages(state); });
    connect(library, &CImageButton::clicked, this, [this, state] { ChooseFromLibrary(state); });
    connect(custom, &CImageButton::clicked, this, [this, state] { EditCustomImages(state); });
    // Columns 0 and 2 take the groups; column 1 is kept for the apply buttons added after the
    // loop.
    grid->addWidget(group, 0, state == 0 ? 0 : 2);
  }
  auto* applies = new QVBoxLayout;
  CImageButton* toOver = Button(this, ctl::kItemBackgroundApplyToOver, tr("Apply to Mouse Over"), 290);
  CImageButton* toOut = Button(this, ctl::kItemBackgroundApplyToOut, tr("Apply to Mouse Out"), 291);
  applies->addWidget(toOver);
  applies->addWidget(toOut);
  AddToolTip(0, toOver);
  AddToolTip(0, toOut);
  // The number is the state written to: 1 copies onto mouse over, 0 onto mouse out.
  connect(toOver, &CImageButton::clicked, this, [this] { ApplyItemState(Collection::Items, 1, kStateBackground); });
  connect(toOut, &CImageButton::clicked, this, [this] { ApplyItemState(Collection::Items, 0, kStateBackground); });
  grid->addLayout(applies, 0, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(2, 1);
  // Comes after the loop because the rows name controls created there.
  SetBindings(kRows);
}

// Reads the check box, not the records. Just a full check greys the colour; the partly checked
// state leaves it open for editing.
void COBSettingsPageMenuItemBackground::UpdateColourEnabled(int state) {
  const bool transparent =
      static_cast<QCheckBox*>(control(state ? ctl::kItemBackgroundTransparentOver : ctl::kItemBackgroundTransparentOut))
          ->checkState() == Qt::Checked;
  control(state ? ctl::kItemBackgroundColorButtonOver : ctl::kItemBackgroundColorButtonOut)->setEnabled(!transparent);
  control(state ? ctl::kItemBackgroundColorOver : ctl::kItemBackgroundColorOut)->setEnabled(!transparent);
}

void COBSettingsPageMenuItemBackground::RefreshFromSelection() {
  SettingsContext* ctx = context();
  // A missing context gives an empty list, so the one test below covers both cases and leaves the
  // page untouched.
  const std::vector<MenuNode*> items = ctx ? ctx->Nodes(Collection::Items) : std::vector<MenuNode*>{};
  if (items.empty()) return;
  RefreshRows();
  for (int state = 0; state < 2; ++state) {
    // Stays at its defaults when the items' pictures or tiling differ, so that the preview does
    // not pass off the first item's background as everyone's.
    BackgroundImages shown;
    if (items.size() == 1 || CommonImages(items, state)) shown = ImagesOf(*items.front()->item, state);
    // The flags go in as vertical, then horizontal, the opposite of the order in which ImagesOf
    // and SetImages handle them. The image is kept in previews_ because preview() returns a
    // reference to it.
    previews_[state] = ComposeBackgroundPreview(LoadPicture(shown.left), LoadPicture(shown.middle),
                                                LoadPicture(shown.right), shown.tileVertically, shown.tileHorizontally);
    // White is the preview's transparent colour.
    static_cast<CClickStatic*>(control(state ? ctl::kItemBackgroundPreviewOver : ctl::kItemBackgroundPreviewOut))
        ->setBitmap(QPixmap::fromImage(previews_[state]), MakeColorRef(255, 255, 255));
    // Has to follow RefreshRows, since it reads the check box which that call brings up to date.
    UpdateColourEnabled(state);
  }
  SetStateCaptions(control(ctl::kItemBackgroundOutGroup), control(ctl::kItemBackgroundOverGroup));
}

// Keeps the colour controls in step when the user flips a transparent switch; writes to the colour
// rows need nothing more.
void COBSettingsPageMenuItemBackground::AfterWrite(const BindingRow& row) {
  const std::string_view id = row.control;
  if (id == ctl::kItemBackgroundTransparentOut)
    UpdateColourEnabled(0);
  else if (id == ctl::kItemBackgroundTransparentOver)
    UpdateColourEnabled(1);
}

// Gives all the records the same pictures and the same tiling, whatever they had before. With no
// record to write it returns without notifying, refreshing or announcing.
void COBSettingsPageMenuItemBackground::SetImages(int state, const BackgroundImages& images) {
  SettingsContext* ctx = context();
  if (!ctx) return;
  std::vector<RecordRef> changed;
  for (MenuNode* node : ctx->Nodes(Collection::Items)) {
    if (!node->item) continue;
    ItemSettings& item = node->MutableItem();
    ItemSettings::Background& b = item.background;
    b.image_left(state).SetPath(images.left);
    b.image(state).SetPath(images.middle);
    b.image_right(state).SetPath(images.right);
    // Both directions give 1 | 2 = 3, none gives 0. The whole value is replaced, not just the two
    // bits.
    b.tile(state).Set((images.tileHorizontally ? 1 : 0) | (images.tileVertically ? 2 : 0));
    // Called once the item's new paths are in place, so that it works from them and not from the
    // old ones.
    RecomputeBackgroundMaxima(item);
    changed.push_back({node, nullptr});
  }
  if (changed.empty()) return;
  SettingsEdit::NotifyWritten(changed, *ctx);
  RefreshFromSelection();
  Announce(60055);
}

// Does not go through SetImages, because that writes one tiling value to all items. Here the three
// paths are emptied and the tile field is not touched.
void COBSettingsPageMenuItemBackground::ClearImages(int state) {
  SettingsContext* ctx = context();
  const std::vector<MenuNode*> items = ctx ? ctx->Nodes(Collection::Items) : std::vector<MenuNode*>{};
  if (items.empty()) return;
  // Clearing keeps each item's tiling.
  std::vector<RecordRef> changed;
  for (MenuNode* node : items) {
    if (!node->item) continue;
    ItemSettings& item = node->MutableItem();
    item.background.image_left(state).SetPath({});
    item.background.image(state).SetPath({});
    item.background.image_right(state).SetPath({});
    RecomputeBackgroundMaxima(item);
    changed.push_back({node, nullptr});
  }
  SettingsEdit::NotifyWritten(changed, *ctx);
  RefreshFromSelection();
  Announce(60055);
}

// Without library dialogs, or when the choice is not confirmed, it returns before any record is
// written.
void COBSettingsPageMenuItemBackground::ChooseFromLibrary(int state) {
  LibraryDialogs* dialogs = GetLibraryDialogs();
  BackgroundImages chosen;
  if (!dialogs || !dialogs->ChooseBackground(window(), chosen)) return;
  SetImages(state, chosen);
}

// Confirming gives all the items what the editor holds, so pictures that differed until then are
// replaced by one set.
void COBSettingsPageMenuItemBackground::EditCustomImages(int state) {
  LibraryDialogs* dialogs = GetLibraryDialogs();
  SettingsContext* ctx = context();
  if (!dialogs || !ctx) return;
  const std::vector<MenuNode*> items = ctx->Nodes(Collection::Items);
  if (items.empty()) return;
  // The editor starts with the items' pictures only when they all share them.
  BackgroundImages images;
  if (CommonImages(items, state)) images = ImagesOf(*items.front()->item, state);
  // The argument works both ways: it carries the starting pictures in and the edited ones out.
  if (!dialogs->EditBackgroundImages(window(), images)) return;
  SetImages(state, images);
}

// Made on first use and again if Qt has deleted the page since, which QPointer reports by turning
// null.
COBSettingsPageMenuItemBackground* GetSettingsPageMenuItemBackground() {
  static QPointer<COBSettingsPageMenuItemBackground> page;
  if (!page) page = new COBSettingsPageMenuItemBackground;
  return page;
}

}  // namespace ob
