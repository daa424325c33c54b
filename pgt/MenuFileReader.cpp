/*
 * Turns a parsed XML menu into model objects in two passes: the item list creates the nodes with
 * their texts and links, then the layer walks the same nodes by position and fills in their
 * settings. Most sections have a Read step that gathers texts from the XML and an Apply step that
 * writes such texts into the model. The read context links the sections: the global section must
 * come first, because it replaces the folder in which later relative pictures are looked for.
 * Items of equal style share one style block, so code that changes an item's style must first give
 * the node a block of its own. A whole document is built aside and handed over only when each
 * section has been read.
 */
#include "pgt/MenuFileReader.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "model/RecordFields.h"
#include "model/ValueText.h"
#include "pgt/FieldXml.h"
#include "pgt/ImageSize.h"
#include "pgt/LegacyText.h"
#include "pgt/MenuReadSteps.h"
#include "pgt/NodeAppender.h"
#include "pgt/XmlTree.h"
#include "platform/AppContext.h"
#include "platform/PathUtil.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ob {

// The texts one element of a node gave, by row, and their hash (0: the element is missing or
// lacks a row).
template <class R>
struct ElementTexts {
  std::optional<std::string_view> texts[FieldTable<R>::kMaxRows];
  // Looks into the texts array above, so a copy of this object would still look at the original's
  // array.
  FieldTexts view;
  std::uint64_t hash = 0;

  ElementTexts(XmlNode element, const FieldTable<R>& table)
      : view(texts, static_cast<std::size_t>(table.Count())) {
    // The hash stays 0 here, which later keeps the item from being shared through the style memo.
    if (!element) return;
    CollectAttributes(element, table, texts);
    // Taken only after the attributes are collected: the view was made over an array that was
    // still empty.
    hash = FieldReadMemo<R>::Hash(view);
  }
};

// The hash only picks a candidate. Every text is then compared, so two styles that happen to have
// the same hash give null instead of the wrong style. The texts are dereferenced unchecked, so the
// key must come from parts that lack no row.
const ItemSettings* ItemStyleMemo::Find(const Key& key) const {
  auto it = entries_.find(key.hash);
  if (it == entries_.end()) return nullptr;
  const Entry& entry = it->second;
  // Runs on across all the views, because Store puts the texts of the seven parts one after
  // another in a single list.
  std::size_t k = 0;
  for (const FieldTexts& view : key.views) {
    for (const auto& t : view) {
      if (*t != entry.texts[k++]) return nullptr;
    }
  }
  return entry.item.get();
}

// Does nothing when the memo is full or the hash is taken, so the first style stored under a hash
// stays. A caller that needs a stored item has to ask Find afterwards.
void ItemStyleMemo::Store(const Key& key, std::shared_ptr<ItemSettings> item) {
  if (entries_.size() >= kMaxEntries || entries_.count(key.hash)) return;
  Entry entry;
  for (const FieldTexts& view : key.views)
    for (const auto& t : view) entry.texts.emplace_back(*t);
  entry.item = std::move(item);
  entries_.emplace(key.hash, std::move(entry));
}

namespace {

constexpr std::string_view kTreeProgId = "PageletServer.Arbor";

// True for folders as well as files, which the site root lookup needs. An empty path counts as
// missing.
bool PathExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

void ReadFlagsAttr(XmlNode element, std::string_view name, bool& flag) {
  std::string text;
  // A missing attribute leaves the flag as it was; any number but 0 sets it.
  if (element.GetAttribute(name, text)) flag = ReadDecimal(text) != 0;
}

void ReadStateAttr(XmlNode element, MenuNode& node) {
  std::string text;
  if (!element.GetAttribute("state", text)) return;
  // Two bits in one number: 1 is selected and 2 is expanded, so "3" sets both and "0" clears both.
  // Without the attribute both flags stay as they are.
  const long long state = ReadDecimal(text);
  node.selected = (state & 1) != 0;
  node.expanded = (state & 2) != 0;
}

using Texts = std::optional<std::string_view>[FieldTable<GlobalSettings>::kMaxRows];

FieldTexts View(const Texts& texts, int count) { return FieldTexts(texts, static_cast<std::size_t>(count)); }

// A decoration whose library picture is not at hand is shown as it is, untinted. With no library
// picture at all the shown one becomes its own library picture and the tint settings go, as they
// always have; a library picture that is named but missing (a menu made on another computer) keeps
// its name and tint settings, so that saving the menu here does not lose them.
void RepairDecoration(PopupSettings& p, int position) {
  PathValue& image = p.decorationImage[position];
  if (FileExists(image.library.Value())) return;
  if (image.library.Value().empty()) {
    image.library.SetValue(image.GetPath());
    p.decorationBlend[position].Set(0);
    p.decorationLight[position].Set(0);
  }
  // Reached whether the library picture was unnamed or only missing; the named one has kept its
  // blend and light settings.
  p.positionFlags[position] = 0;
}

}  // namespace

// ---- description and global sections ----

bool ApplyDescriptionTexts(std::span<const OptionalText, 6> texts, std::map<std::string, std::string>& map) {
  // In the order of kDescriptionElements, since ReadDescriptionSection fills the texts by the same
  // index.
  static const char* const kKeys[6] = {"Description", "Title", "Version", "ProgID", "LastUpdateTime", "PreviewPath"};
  // Filled aside, so that a refused description leaves the caller's map unchanged.
  std::map<std::string, std::string> fresh;
  for (int i = 0; i < 6; ++i) {
    // All six must be present, but an element that is there and empty passes.
    if (!texts[i]) return false;
    fresh[kKeys[i]] = std::string(*texts[i]);
  }
  const std::string& progId = fresh["ProgID"];
  if (progId != kMenuProgId && progId != kTreeProgId) return false;
  map = std::move(fresh);
  return true;
}

bool ReadDescriptionSection(XmlNode section, std::map<std::string, std::string>& map) {
  if (!section) return false;
  // One string for each text, because a view may point into its scratch string and all six views
  // are used together at the end.
  std::string scratch[6];
  OptionalText texts[6];
  for (int i = 0; i < 6; ++i) {
    XmlNode child = section.Child(kDescriptionElements[i]);
    if (child) texts[i] = child.TextView(scratch[i]);
  }
  return ApplyDescriptionTexts(texts, map);
}

bool ReadGlobalSection(XmlNode section, GlobalSettings& g, MenuReadContext& context, int& topState) {
  if (!section) return false;
  const FieldTable<GlobalSettings>& table = GlobalFields();
  Texts texts;
  // A deque, because adding to its end does not move the strings already in it; views into a
  // growing vector's strings could be left dangling.
  std::deque<std::string> scratch;
  CollectChildTexts(section, table, texts, scratch);
  ApplyGlobalTexts(View(texts, table.Count()), g, context, topState);
  return true;
}

void ApplyGlobalTexts(FieldTexts texts, GlobalSettings& g, MenuReadContext& context, int& topState) {
  std::string version = context.version;
  // Only the first dot goes, so "7.1" is read from "71" and gives 71.
  if (auto dot = version.find('.'); dot != std::string::npos) version.erase(dot, 1);
  g.version = ReadInt(version);

  const FieldTable<GlobalSettings>& table = GlobalFields();
  // Only passed out here: the root node it belongs to does not exist yet, and ReadMenuDocument
  // applies it at the end.
  if (const auto& state = texts[table.Find("top_state")]) topState = ReadInt(*state);
  FieldReadContext fields{context.documentFolder, {}, {}};
  // The first of two passes. It gives site_root, script_path and image_path their values, from
  // which the folders for the second pass are worked out.
  table.ReadAll(g, texts, fields);

  // The site root decides where the published scripts and images are looked for.
  std::string scriptBase = context.documentFolder;
  std::string imageBase = context.documentFolder;
  if (texts[table.Find("site_root")]) {
    const std::string& root = g.site_root.Value();
    if (!root.empty()) {
      // The parts are joined as they stand: root "/srv/" with path "js/" tests "/srv/js/", and no
      // separator is put between them. Scripts and images are tested apart, so one can come from
      // the site root while the other stays with the document's folder.
      if (PathExists(root + g.script_path.Value())) scriptBase = root + g.script_path.Value();
      if (PathExists(root + g.image_path.Value())) imageBase = root + g.image_path.Value();
    }
  }
  fields.imageFolder = imageBase;
  fields.scriptFolder = scriptBase;
  table.ReadAll(g, texts, fields, true);
  // Changes the caller's context on purpose: the sections read after this one resolve their
  // pictures against the image folder.
  context.documentFolder = imageBase;
}

// ---- item tree ----

namespace {

// A record that shares its style is given one of its own before it is written.
void OwnStyle(MenuNode& node) {
  // The node gets a new object here, so a reference to its item must be taken after this call, not
  // before it.
  if (node.item && node.item->SharesStyle()) node.item = std::make_shared<ItemSettings>(*node.item);
}

// Reads one list and recurses for submenus. A submenu's list is not inside its item but is the
// next sibling: after the item "File" of class pop_item comes its "ul", then the item "Help". A
// failure leaves the nodes appended so far under owner, so callers throw the whole tree away.
bool ReadItemList(XmlNode list, MenuNode* owner, NodeAppender& appender, int depth, FreshStyles* fresh) {
  if (!list || !owner || owner->separator || depth > kMaxMenuDepth) return false;
  // Done before any entry is looked at, so even an empty list gives its owner a popup.
  owner->GetOrCreatePopup();
  std::string type, cls, text;
  XmlNode entry = list.FirstChildElement();
  while (entry) {
    if (!GetAttributeText(entry, "type", type)) return false;
    if (type == "separator") {
      if (!appender.Append(owner, true)) return false;
      entry = entry.NextSiblingElement();
      continue;
    }
    if (!GetAttributeText(entry, "class", cls)) return false;
    MenuNode* node = appender.Append(owner, false);
    if (!node || !node->item) return false;
    XmlNode a = entry.FirstChildElement();
    // The link is normally the first child; the search by name is only for an entry that has
    // something else in front of it.
    if (a && a.Name() != "a") a = entry.Child("a");
    if (!a) return false;
    ItemSettings& item = *node->item;
    item.a.text.FromText(a.TextView(text));
    // An absent or empty href or target keeps the value the new item came with.
    if (GetAttributeText(a, "href", text) && !text.empty()) item.a.href.FromText(text);
    if (GetAttributeText(a, "target", text) && !text.empty()) item.a.target.FromText(text);
    // Has to come after the last use of item: Share may put another object in node->item, and the
    // reference would then be dead.
    if (fresh) fresh->Share(*node);
    XmlNode next = entry.NextSiblingElement();
    if (cls == "pop_item") {
      // An item that announces a submenu must have its list right behind it; otherwise the file is
      // refused.
      if (!next || next.Name() != "ul") return false;
      if (!ReadItemList(next, node, appender, depth + 1, fresh)) return false;
      // Steps over the submenu's list, which would otherwise be taken for an entry of this one.
      next = next.NextSiblingElement();
    }
    entry = next;
  }
  return true;
}

}  // namespace

// A new item whose style equals the last item's shares its block until the item's settings are
// read, so that a large file's items do not each hold a style of their own between the reading of
// the item list and of the layer.
void FreshStyles::Share(MenuNode& node) {
  if (last_ && node.item->StyleEquals(*last_)) {
    // The item keeps its own text and link and takes only the style from the last item.
    node.item = ItemSettings::WithSharedStyle(std::move(node.item->a), *last_);
    return;
  }
  last_ = node.item;
  // What was remembered about equal styles applied to the previous last item, not to this one.
  equalFor_ = nullptr;
}

// Compares the style blocks themselves, not their values: an equal style held in another block
// does not count.
bool FreshStyles::FromLast(const MenuNode* source) const {
  return last_ && source && source->item && source->item->SameStyleBlock(*last_);
}

void FreshStyles::Share(MenuNode& node, const MenuNode* source, int size) {
  const bool fromLast = FromLast(source);
  const ItemSettings* before = last_.get();
  Share(node);
  // An unchanged last_ means that Share found the styles equal, since it replaces last_ when they
  // differ. The result is remembered for this style and size together.
  if (fromLast && last_.get() == before) {
    equalFor_ = before;
    equalSize_ = size;
  }
}

namespace {

// How deep the item lists nest below this one (0 when none does), counted without recursion.
int ListNesting(XmlNode list) {
  // Submenu lists are direct children of the list that holds their items, so only "ul" children
  // are followed. A list with one submenu that has a submenu of its own gives 2. An explicit stack
  // is used because this runs on files that may nest deeper than the reader allows.
  int deepest = 0;
  std::vector<std::pair<XmlNode, int>> work;
  if (list) work.emplace_back(list, 0);
  while (!work.empty()) {
    const auto [at, depth] = work.back();
    work.pop_back();
    deepest = std::max(deepest, depth);
    for (XmlNode e = at.FirstChildElement(); e; e = e.NextSiblingElement())
      if (e.Name() == "ul") work.emplace_back(e, depth + 1);
  }
  return deepest;
}

}  // namespace

// Without FreshStyles no style is shared while the list is read.
bool ReadItemTree(XmlNode list, MenuNode* owner, NodeAppender& appender, int depth) {
  return ReadItemList(list, owner, appender, depth, nullptr);
}

// ---- layer ----

namespace {

// The parts of a layer's node element, found in one walk over its children; the first of a name
// counts.
struct NodeParts {
  XmlNode prefix, suffix, separator, general, font, image, icon, arrow, background, border, layer;

  explicit NodeParts(XmlNode element) {
    for (XmlNode child = element.FirstChildElement(); child; child = child.NextSiblingElement()) {
      const char* name = child.NameText();
      XmlNode* slot = nullptr;
      if (std::strcmp(name, "general") == 0) slot = &general;
      else if (std::strcmp(name, "font") == 0) slot = &font;
      else if (std::strcmp(name, "image") == 0) slot = &image;
      else if (std::strcmp(name, "icon") == 0) slot = &icon;
      else if (std::strcmp(name, "arrow") == 0) slot = &arrow;
      else if (std::strcmp(name, "background") == 0) slot = &background;
      else if (std::strcmp(name, "border") == 0) slot = &border;
      else if (std::strcmp(name, "condition_prefix") == 0) slot = &prefix;
      else if (std::strcmp(name, "condition_suffix") == 0) slot = &suffix;
      else if (std::strcmp(name, "separator") == 0) slot = &separator;
      else if (std::strcmp(name, "layer") == 0) slot = &layer;
      // Children with other names leave slot null and are passed over.
      if (slot && !*slot) *slot = child;
    }
  }
};

// Reads an item of a whole file: an item whose style elements equal an earlier item's shares that
// item's style block.
// Gives the earlier item whose block a later item of the same texts shares (null: none).
const ItemSettings* ReadSharedItemParts(const PartTexts (&parts)[7], MenuNode& node, const MenuReadContext& context,
                                        const ItemSettings* known) {
  // The caller vouches that the texts are those of known, so nothing is hashed or compared. After
  // this shortcut context.memos must be set.
  if (known) {
    node.item = ItemSettings::WithSharedStyle(std::move(node.item->a), *known);
    return known;
  }
  MenuReadMemos& m = *context.memos;
  ItemStyleMemo::Key key;
  key.hash = 1469598103934665603ull;
  for (int i = 0; i < 7; ++i) {
    // A part that is missing or lacks a row makes the whole key 0. Such an item is still read, but
    // is neither looked up nor stored.
    if (!parts[i].hash) {
      key.hash = 0;
      break;
    }
    // Mixed in order, so the same texts under icon instead of image generally lead to another key.
    key.hash = (key.hash ^ parts[i].hash) * 1099511628211ull;
  }
  if (key.hash) {
    // Filled only when all seven parts are complete, as Find and Store dereference each text.
    for (int i = 0; i < 7; ++i) key.views[i] = parts[i].view;
    if (const ItemSettings* earlier = m.styles.Find(key)) {
      node.item = ItemSettings::WithSharedStyle(std::move(node.item->a), *earlier);
      return earlier;
    }
  }
  // The block may still be shared with neighbours from the reading of the item list; writing into
  // it would change their style too.
  OwnStyle(node);
  ItemSettings& item = *node.item;
  const FieldReadContext fields{context.documentFolder, {}, {}};
  const PartTexts& general = parts[0];
  const PartTexts& font = parts[1];
  const PartTexts& image = parts[2];
  const PartTexts& icon = parts[3];
  const PartTexts& arrow = parts[4];
  const PartTexts& background = parts[5];
  const PartTexts& border = parts[6];
  // A part that is absent leaves the item's present values. Image, icon and arrow have the same
  // fields and so use one memo.
  if (general.present) ReadCollectedFields(general.view, ItemGeneralFields(), item, fields, &m.general);
  if (font.present) ReadCollectedFields(font.view, FontFields(), item.font, fields, &m.font);
  if (image.present) ReadCollectedFields(image.view, ImageFields(), item.image, fields, &m.image);
  if (icon.present) ReadCollectedFields(icon.view, ImageFields(), item.icon, fields, &m.image);
  if (arrow.present) ReadCollectedFields(arrow.view, ImageFields(), item.arrow, fields, &m.image);
  if (background.present) ReadCollectedFields(background.view, ItemBackgroundFields(), item, fields, &m.background);
  if (border.present) ReadCollectedFields(border.view, ItemBorderFields(), item, fields, &m.border);
  if (!key.hash) return nullptr;
  m.styles.Store(key, node.item);
  // Asked again rather than returning node.item, because Store may have kept nothing. The caller
  // then gets null, or an item that the memo holds.
  return m.styles.Find(key);
}

// Writes straight into item without looking for an equal style, so an item that may share its
// block needs its own first, as ReadNodeParts sees to. The memos are optional here.
bool ReadItemParts(const NodeParts& parts, ItemSettings& item, const MenuReadContext& context) {
  const FieldReadContext fields{context.documentFolder, {}, {}};
  MenuReadMemos* m = context.memos;
  if (parts.general) ReadAttributeFields(parts.general, ItemGeneralFields(), item, fields, m ? &m->general : nullptr);
  if (parts.font) ReadAttributeFields(parts.font, FontFields(), item.font, fields, m ? &m->font : nullptr);
  if (parts.image) ReadAttributeFields(parts.image, ImageFields(), item.image, fields, m ? &m->image : nullptr);
  if (parts.icon) ReadAttributeFields(parts.icon, ImageFields(), item.icon, fields, m ? &m->image : nullptr);
  if (parts.arrow) ReadAttributeFields(parts.arrow, ImageFields(), item.arrow, fields, m ? &m->image : nullptr);
  if (parts.background) {
    ReadAttributeFields(parts.background, ItemBackgroundFields(), item, fields, m ? &m->background : nullptr);
  }
  if (parts.border) ReadAttributeFields(parts.border, ItemBorderFields(), item, fields, m ? &m->border : nullptr);
  return true;
}

template <class R>
void SetPart(PartTexts& part, const ElementTexts<R>& texts, XmlNode element) {
  // Kept apart from the hash: an element that lacks a row has hash 0 but is present, and its
  // fields must still be read.
  part.present = static_cast<bool>(element);
  part.view = texts.view;
  part.hash = texts.hash;
}

// Works in two ways. With memos the texts are gathered and handed to ApplyNodeTexts, which can
// share styles; without them each part is read directly into the node's own item. Both must treat
// the node's attributes alike.
bool ReadNodeParts(XmlNode element, const NodeParts& parts, MenuNode* node, const MenuReadContext& context) {
  if (!element || !node) return false;
  if (context.memos) {
    // Holds views into the scratch strings and the element texts below, so all of them have to
    // live until ApplyNodeTexts returns.
    NodeTexts texts;
    std::string scratch[5];
    if (element.GetAttribute("state", scratch[0])) texts.state = scratch[0];
    if (element.GetAttribute("condition_invisible", scratch[1])) texts.invisible = scratch[1];
    if (element.GetAttribute("advanced_disable", scratch[2])) texts.disable = scratch[2];
    if (parts.prefix) texts.prefix = parts.prefix.TextView(scratch[3]);
    if (parts.suffix) texts.suffix = parts.suffix.TextView(scratch[4]);
    const ElementTexts<SeparatorSettings> separator(parts.separator, SeparatorFields());
    const ElementTexts<ItemSettings> general(parts.general, ItemGeneralFields());
    const ElementTexts<FontSettings> font(parts.font, FontFields());
    const ElementTexts<ImageSettings> image(parts.image, ImageFields());
    const ElementTexts<ImageSettings> icon(parts.icon, ImageFields());
    const ElementTexts<ImageSettings> arrow(parts.arrow, ImageFields());
    const ElementTexts<ItemSettings> background(parts.background, ItemBackgroundFields());
    const ElementTexts<ItemSettings> border(parts.border, ItemBorderFields());
    SetPart(texts.separator, separator, parts.separator);
    // The indices 0 to 6 are fixed: ReadSharedItemParts picks the parts by the same numbers.
    SetPart(texts.parts[0], general, parts.general);
    SetPart(texts.parts[1], font, parts.font);
    SetPart(texts.parts[2], image, parts.image);
    SetPart(texts.parts[3], icon, parts.icon);
    SetPart(texts.parts[4], arrow, parts.arrow);
    SetPart(texts.parts[5], background, parts.background);
    SetPart(texts.parts[6], border, parts.border);
    return ApplyNodeTexts(texts, node, context);
  }
  ReadStateAttr(element, *node);
  ReadFlagsAttr(element, "condition_invisible", node->condition_invisible);
  ReadFlagsAttr(element, "advanced_disable", node->advanced_disable);
  std::string scratch;
  if (parts.prefix) node->condition_prefix = EscapeText(parts.prefix.TextView(scratch), true);
  if (parts.suffix) node->condition_suffix = EscapeText(parts.suffix.TextView(scratch), true);
  // A separator uses only its own element; item parts given for it are ignored.
  if (node->separator) {
    if (parts.separator) {
      ReadAttributeFields(parts.separator, SeparatorFields(), *node->separator,
                          FieldReadContext{context.documentFolder, {}, {}});
    }
    return true;
  }
  if (!node->item) return false;
  OwnStyle(*node);
  return ReadItemParts(parts, *node->item, context);
}

}  // namespace

// When style is given it works both ways. Going in, it names an earlier item known to have the
// same texts, or null; coming out, it names the item whose block the next such node may share, or
// null. State, conditions, prefix and suffix belong to the node and are set each time, even when
// the style is shared.
bool ApplyNodeTexts(const NodeTexts& texts, MenuNode* node, const MenuReadContext& context,
                    const ItemSettings** style) {
  if (!node) return false;
  if (texts.state) {
    const long long state = ReadDecimal(*texts.state);
    node->selected = (state & 1) != 0;
    node->expanded = (state & 2) != 0;
  }
  if (texts.invisible) node->condition_invisible = ReadDecimal(*texts.invisible) != 0;
  if (texts.disable) node->advanced_disable = ReadDecimal(*texts.disable) != 0;
  if (texts.prefix) node->condition_prefix = EscapeText(*texts.prefix, true);
  if (texts.suffix) node->condition_suffix = EscapeText(*texts.suffix, true);
  if (node->separator) {
    if (texts.separator.present) {
      ReadCollectedFields(texts.separator.view, SeparatorFields(), *node->separator,
                          FieldReadContext{context.documentFolder, {}, {}},
                          context.memos ? &context.memos->separator : nullptr);
    }
    // Leaves style untouched, so a separator between two equal items does not break their sharing.
    return true;
  }
  if (!node->item) return false;
  const ItemSettings* shared = ReadSharedItemParts(texts.parts, *node, context, style ? *style : nullptr);
  if (style) *style = shared;
  return true;
}

std::uint64_t HashPartTexts(FieldTexts texts) { return FieldReadMemo<ItemSettings>::Hash(texts); }

// Elements and children are matched by position alone. Surplus elements meet a null node and fail
// the read, while children without an element simply keep the settings they have.
bool ReadLayer(XmlNode layer, MenuNode* owner, const MenuReadContext& context, int depth) {
  if (!layer || depth > kMaxMenuDepth) return false;
  XmlNode element = layer.FirstChildElement();
  if (XmlNode setting = layer.Child("setting")) {
    // Its result does not matter: a popup whose settings cannot be read keeps those it has.
    ReadPopupSetting(setting, owner ? owner->popup.get() : nullptr, context);
    // Relies on the setting element being the first child: one step then lands on the first node.
    element = element.NextSiblingElement();
  }
  const int count = owner ? owner->GetChildCount() : 0;
  for (int index = 0; element; element = element.NextSiblingElement(), ++index) {
    MenuNode* node = index < count ? owner->GetChild(index) : nullptr;
    XmlNode nested;
    // A tree menu's nodes carry only tip, status and text type here; the style parts are not read
    // for them.
    if (context.documentKind == 2) {
      if (!ReadTreeNodeTexts(element, node) || !ReadTreeNodeAttributes(element, node)) return false;
      nested = element.Child("layer");
    } else {
      const NodeParts parts(element);
      if (!ReadNodeParts(element, parts, node, context)) return false;
      nested = parts.layer;
    }
    if (nested) {
      // The nested layer belongs to the node just read, whose children came from its submenu list.
      // The depth check at the top bounds this recursion.
      if (!ReadLayer(nested, node, context, depth + 1)) return false;
    }
  }
  return true;
}

bool ReadNode(XmlNode element, MenuNode* node, const MenuReadContext& context) {
  return element && ReadNodeParts(element, NodeParts(element), node, context);
}

// Reads only the style parts. State, conditions, prefix and suffix are left out, as there is no
// node to hold them.
bool ReadItemNode(XmlNode element, ItemSettings* item, const MenuReadContext& context) {
  if (!element || !item) return false;
  return ReadItemParts(NodeParts(element), *item, context);
}

bool ApplyTreeNodeTexts(MenuNode* node, const OptionalText& tip, const OptionalText& status) {
  // A node without an item fails even when neither text is given.
  if (!node || !node->item) return false;
  OwnStyle(*node);
  if (tip) node->item->general.tip_text.FromText(*tip);
  if (status) node->item->general.status.FromText(*status);
  return true;
}

bool ApplyTreeNodeAttributes(MenuNode* node, const OptionalText& statusDefault, const OptionalText& textType) {
  if (!node || !node->item) return false;
  OwnStyle(*node);
  if (statusDefault) {
    node->item->general.status_default.FromText(*statusDefault);
    // The type counts only together with a default status; a text_type on its own is ignored.
    if (textType) node->item->general.type.FromText(*textType);
  }
  return true;
}

bool ReadTreeNodeTexts(XmlNode element, MenuNode* node) {
  if (!element) return false;
  std::string scratch[2];
  OptionalText tip, status;
  if (XmlNode child = element.Child("tip_text")) tip = child.TextView(scratch[0]);
  if (XmlNode child = element.Child("status")) status = child.TextView(scratch[1]);
  return ApplyTreeNodeTexts(node, tip, status);
}

bool ReadTreeNodeAttributes(XmlNode element, MenuNode* node) {
  if (!element) return false;
  std::string scratch[2];
  OptionalText statusDefault, textType;
  if (element.GetAttribute("status_default", scratch[0])) statusDefault = scratch[0];
  if (element.GetAttribute("text_type", scratch[1])) textType = scratch[1];
  return ApplyTreeNodeAttributes(node, statusDefault, textType);
}

// ---- popup settings ----

bool ReadPopupSetting(XmlNode setting, PopupSettings* popup, const MenuReadContext& context) {
  if (!setting || !popup) return false;
  const FieldTable<PopupSettings>& table = PopupFields();
  Texts texts;
  std::deque<std::string> scratch;
  XmlNode edges[4], columns;
  CollectChildTexts(setting, table, texts, scratch, [&](const char* name, XmlNode node) {
    for (int e = 0; e < 4; ++e) {
      if (std::strcmp(name, kEdgeElementNames[e]) == 0) {
        // The first element of a name wins and later ones are dropped.
        if (!edges[e]) edges[e] = node;
        return;
      }
    }
    if (!columns && std::strcmp(name, "multi_column") == 0) columns = node;
  });
  PopupSettingTexts gathered;
  gathered.own = View(texts, table.Count());
  OptionalText edgeTexts[4][FieldTable<PopupSettings>::kMaxRows];
  for (int e = 0; e < 4; ++e) {
    // The edge's view stays empty, which ApplyPopupSetting takes as "not given" and leaves that
    // edge alone.
    if (!edges[e]) continue;
    CollectAttributes(edges[e], EdgeFields(e), edgeTexts[e]);
    gathered.edges[e] = FieldTexts(edgeTexts[e], static_cast<std::size_t>(EdgeFields(e).Count()));
  }
  OptionalText columnTexts[FieldTable<PopupSettings>::kMaxRows];
  if (columns) {
    CollectAttributes(columns, ColumnFields(), columnTexts);
    gathered.columns = FieldTexts(columnTexts, static_cast<std::size_t>(ColumnFields().Count()));
  }
  ApplyPopupSetting(gathered, *popup, context);
  return true;
}

void ApplyPopupSetting(const PopupSettingTexts& texts, PopupSettings& p, const MenuReadContext& context) {
  const FieldReadContext fields{context.documentFolder, {}, {}};
  PopupFields().ReadAll(p, texts.own, fields);
  // Corners are repaired each time, but an edge below only when its element was there.
  for (int c = 0; c < 4; ++c) RepairDecoration(p, CornerPosition(c));
  for (int e = 0; e < 4; ++e) {
    if (texts.edges[e].empty()) continue;
    ReadCollectedFields(texts.edges[e], EdgeFields(e), p, fields);
    RepairDecoration(p, EdgePosition(e));
  }
  if (!texts.columns.empty()) ReadCollectedFields(texts.columns, ColumnFields(), p, fields);

  // Files before version 9 kept no corner sizes of their own: the corner pictures give them.
  const long long version = ReadDecimal(context.version);
  // An empty version or one that reads as 0 is unknown and not taken for an old one, so its corner
  // sizes stay as read.
  if (!context.version.empty() && version != 0 && version < 9) {
    for (int c = 0; c < 4; ++c) {
      const std::string& path = p.decorationImage[CornerPosition(c)].GetPath();
      int width = 0, height = 0;
      if (FileExists(path) && GetImageSize(path, width, height)) {
        // Widths are in places 0 to 3 and heights in 4 to 7: for corner 2 a picture of 40 by 12
        // sets place 2 to 40 and place 6 to 12. A picture that is missing or cannot be measured
        // leaves both as they are.
        p.cornerSizes[c].Set(width);
        p.cornerSizes[4 + c].Set(height);
      }
    }
  }
}

bool ReadEdgeDecoration(int edge, XmlNode element, PopupSettings& p, const MenuReadContext& context) {
  // Checked before use, since edge selects both the field table and the position that is repaired.
  if (edge < 0 || edge > 3 || !element) return false;
  ReadAttributeFields(element, EdgeFields(edge), p, FieldReadContext{context.documentFolder, {}, {}});
  RepairDecoration(p, EdgePosition(edge));
  return true;
}

bool ReadColumnSeparator(XmlNode element, PopupSettings& p, const MenuReadContext& context) {
  if (!element) return false;
  ReadAttributeFields(element, ColumnFields(), p, FieldReadContext{context.documentFolder, {}, {}});
  return true;
}

// ---- cross-frame and scrolling ----

bool ReadCrossFrameSection(XmlNode section, CrossFrameSettings& c) {
  if (!section) return false;
  const FieldTable<CrossFrameSettings>& table = CrossFrameFields();
  Texts texts;
  std::deque<std::string> scratch;
  CollectChildTexts(section, table, texts, scratch);
  ApplyCrossFrameTexts(View(texts, table.Count()), c);
  return true;
}

// The context is empty, so these fields are read without any folder to resolve against.
void ApplyCrossFrameTexts(FieldTexts texts, CrossFrameSettings& c) { CrossFrameFields().ReadAll(c, texts, FieldReadContext{}); }

bool ReadScrollSection(XmlNode section, ScrollSettings& s, const MenuReadContext& context) {
  if (!section) return false;
  const FieldTable<ScrollSettings>& table = ScrollFields();
  Texts texts;
  std::deque<std::string> scratch;
  CollectChildTexts(section, table, texts, scratch);
  ApplyScrollTexts(View(texts, table.Count()), s, context);
  return true;
}

void ApplyScrollTexts(FieldTexts texts, ScrollSettings& s, const MenuReadContext& context) {
  ScrollFields().ReadAll(s, texts, FieldReadContext{context.documentFolder, {}, {}});
}

// ---- whole documents ----

MenuReadResult::MenuReadResult() = default;
// Defined here, where the model types are complete, as a unique_ptr needs the full type to delete
// what it holds.
MenuReadResult::~MenuReadResult() = default;
MenuReadResult::MenuReadResult(MenuReadResult&&) noexcept = default;
MenuReadResult& MenuReadResult::operator=(MenuReadResult&&) noexcept = default;

// Returns 0 or 4, the latter being kLoadXmlNotMenu. On failure out is untouched and detail, when
// given, has the reason.
int ReadMenuDocument(const XmlDocument& xml, const std::string& documentFolder, MenuReadResult& out,
                     std::string* detail) {
  auto refuse = [detail](const char* why) {
    if (detail) *detail = why;
    return 4;
  };
  MenuReadResult result;
  // The root's name alone decides the kind: 1 for a menu, 2 for a tree.
  XmlNode root = xml.Child("velmora_menu");
  result.documentKind = 1;
  if (!root) {
    root = xml.Child("velmora_tree");
    result.documentKind = 2;
  }
  if (!root) return refuse("the file is XML but not a menu");
  if (!ReadDescriptionSection(root.Child("description"), result.description)) {
    return refuse("the description section is missing, incomplete or made for another program");
  }

  // Shared by all nodes of this one document and gone when the function returns.
  MenuReadMemos memos;
  MenuReadContext context;
  context.memos = &memos;
  context.documentKind = result.documentKind;
  context.documentFolder = documentFolder;
  context.version = result.description["Version"];

  result.settings = std::make_unique<GlobalSettings>(ResourceFolder());
  int topState = 0;
  if (!ReadGlobalSection(root.Child("global"), *result.settings, context, topState)) {
    return refuse("the global section is missing");
  }
  // Only a missing name element brings a random name; one that is present but empty does not.
  if (!root.Child("global").Child("name")) result.settings->name.SetValue(RandomMenuName());

  result.root = std::make_unique<MenuNode>();
  // Can be made only now, as the menu type comes from the global section.
  NodeAppender appender(result.settings->type.Get() == kMenuTab);
  FreshStyles fresh;
  if (!ReadItemList(root.Child("ul"), result.root.get(), appender, 0, &fresh)) {
    // Asked only after a failure, to tell a list that is too deep from a broken one. A list that
    // is both is reported as too deep.
    if (ListNesting(root.Child("ul")) > kMaxMenuDepth) {
      if (detail) *detail = TooDeepText();
      return 4;
    }
    return refuse("the item list is missing or broken");
  }
  fresh.Reset();
  if (!ReadLayer(root.Child("layer"), result.root.get(), context)) {
    return refuse("the item settings are missing or do not match the item list");
  }
  if (XmlNode section = root.Child("cross_frame")) {
    if (!ReadCrossFrameSection(section, result.settings->cross_frame)) return refuse("the cross-frame section");
  }
  if (XmlNode section = root.Child("scroll_h")) {
    if (!ReadScrollSection(section, result.settings->scroll_h, context)) return refuse("the scroll_h section");
  }
  if (XmlNode section = root.Child("scroll_v")) {
    if (!ReadScrollSection(section, result.settings->scroll_v, context)) return refuse("the scroll_v section");
  }
  // ReadLayer sets the state of the children but not of the root, whose state is in the global
  // section: a top_state of 2 gives expanded but not selected.
  result.root->selected = (topState & 1) != 0;
  result.root->expanded = (topState & 2) != 0;
  result.documentFolder = context.documentFolder;
  // The only write to out, made when nothing can fail any more.
  out = std::move(result);
  return 0;
}

// Clipboard data is read without a description or global section, so folder, version, kind and tab
// setting all come from the caller's context. Either root name is accepted, but the layer is read
// by the context's kind and not by that name. The returned node is only a holder for the pasted
// ones.
std::unique_ptr<MenuNode> ReadClipboardDocument(const XmlDocument& xml, const MenuReadContext& context) {
  XmlNode root = xml.Child("velmora_menu");
  if (!root) root = xml.Child("velmora_tree");
  if (!root) return nullptr;
  auto node = std::make_unique<MenuNode>();
  NodeAppender appender(context.tabMenu);
  if (!ReadItemTree(root.Child("ul"), node.get(), appender)) return nullptr;
  if (!ReadLayer(root.Child("layer"), node.get(), context)) return nullptr;
  return node;
}

}  // namespace ob
