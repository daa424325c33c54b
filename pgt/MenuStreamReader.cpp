/*
 * Reads a menu file in one pass over its tokens, without building a tree, and gives a complete
 * model or false. Sections are taken in file order: the list creates the nodes, then the layer
 * fills them by position. Each element's texts are first gathered into row arrays and then handed
 * to the shared apply steps. A popup setting or a node's children that repeat the last remembered
 * bytes reuse the texts gathered then. Element orders that one pass cannot read as the tree reader
 * would are refused, and the output stays untouched on false.
 */
#include "pgt/MenuStreamReader.h"

#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "model/RecordFields.h"
#include "pgt/MenuReadSteps.h"
#include "pgt/NodeAppender.h"
#include "pgt/XmlTree.h"
#include "platform/AppContext.h"
#include "platform/XmlPullReader.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>

namespace ob {

namespace {

// One bound sizes the row arrays for all tables used here, so no table gathered into them may have
// more rows than this.
constexpr int kMaxRows = FieldTable<GlobalSettings>::kMaxRows;

// The texts a popup's setting element gave, and where in the file the element is: the next popup
// whose setting element has the same bytes takes them without reading it again.
struct GatheredSetting {
  // These arrays are the storage that the spans in texts point into. A copied record would still
  // point into the old one, which is why records are held by pointer and only the pointers are
  // swapped.
  OptionalText own[kMaxRows];
  OptionalText edges[4][kMaxRows];
  OptionalText columns[kMaxRows];
  PopupSettingTexts texts;
  // A fresh record has length 0, which SameBytes never matches, so nothing is reused before a
  // first element was gathered.
  std::size_t begin = 0;
  std::size_t length = 0;
};

// The same for the children of a layer node before its nested layer: condition texts, separator and
// item parts.
struct GatheredNode {
  // Row 7 belongs to the separator although NodeChild numbers it 9; the condition texts, 7 and 8
  // there, need no row array.
  OptionalText rows[8][kMaxRows];  // the seven item parts, then the separator
  NodeTexts texts;
  // The earlier item whose style block these texts share, once a node read them.
  const ItemSettings* style = nullptr;
  // One bit per NodeChild number: general and font alone give 3, and a separator adds 512.
  unsigned seen = 0;
  std::size_t begin = 0;
  std::size_t length = 0;
  // The children and what ends them: the node's end tag or the nested layer's start tag, which a
  // later node must have in the same place to take these texts.
  std::size_t compared = 0;
};

// 0..6 the item parts, 7 condition_prefix, 8 condition_suffix, 9 separator; -1 anything else.
int NodeChild(std::string_view name) {
  for (int i = 0; i < 7; ++i)
    if (name == kItemPartElements[i]) return i;
  if (name == "condition_prefix") return 7;
  if (name == "condition_suffix") return 8;
  if (name == "separator") return 9;
  return -1;
}

// The top-level sections in the order files hold them.
constexpr std::string_view kSections[] = {"description", "global", "ul", "layer", "cross_frame", "scroll_h", "scroll_v"};

int SectionIndex(std::string_view name) {
  for (int i = 0; i < 7; ++i)
    if (name == kSections[i]) return i;
  return -1;
}

// Only the later position needs a bounds check, since the earlier range has been read already. A
// length of 0 means nothing was remembered.
bool SameBytes(const XmlPullReader& xml, std::size_t at, std::size_t earlier, std::size_t length) {
  return length > 0 && at + length <= xml.Size() && std::memcmp(xml.Bytes() + at, xml.Bytes() + earlier, length) == 0;
}

// One object reads one file. Gathered texts are views that are used long after the tokens they
// came from, so the bytes must stay in place for the whole read.
class MenuStreamReader {
 public:
  MenuStreamReader(std::string_view bytes, const std::string& documentFolder)
      : xml_(bytes),
        setting_(std::make_unique<GatheredSetting>()),
        lastSetting_(std::make_unique<GatheredSetting>()),
        node_(std::make_unique<GatheredNode>()),
        lastNode_(std::make_unique<GatheredNode>()) {
    // The context points into this same object, so the reader must stay where it was constructed.
    context_.memos = &memos_;
    context_.documentFolder = documentFolder;
  }

  bool Read(MenuReadResult& out);

 private:
  using Token = XmlPullReader::Token;

  // The next child element's kStart, or kEnd when the open element closes; text is passed over.
  Token NextChild() {
    // Tokens other than text are handed back as they are, including the end of input, so callers
    // must treat anything but kStart and kEnd as failure.
    for (;;) {
      const Token t = xml_.Next();
      if (t != XmlPullReader::kText) return t;
    }
  }

  // Texts of a section's child elements by row of the table (the first of a name counts); other
  // children go to other(name), which reads or skips them.
  template <class R, class Other>
  bool GatherChildTexts(const FieldTable<R>& table, OptionalText* texts, Other&& other) {
    // The array is reused for one element after another; without the reset a missing child would
    // show the text of an earlier element.
    for (int r = 0; r < table.Count(); ++r) texts[r].reset();
    int expected = 0;
    for (;;) {
      const Token t = NextChild();
      if (t == XmlPullReader::kEnd) return true;
      if (t != XmlPullReader::kStart) return false;
      const std::string_view name = xml_.Name();
      const int row = MatchRow(table, name, expected);
      if (row < 0) {
        // The callback must consume the whole element, or the next NextChild would step into its
        // children and take them for rows.
        if (!other(name)) return false;
        continue;
      }
      // A file in table order has its next element one row further: after row 4 the match is
      // expected at row 5.
      expected = row + 1;
      if (texts[row]) {
        if (!xml_.SkipElement()) return false;
        continue;
      }
      std::string_view text;
      if (!xml_.ElementText(text)) return false;
      texts[row] = text;
    }
  }

  template <class R>
  bool GatherChildTexts(const FieldTable<R>& table, OptionalText* texts) {
    return GatherChildTexts(table, texts, [this](std::string_view) { return xml_.SkipElement(); });
  }

  // The attributes of the element just started, by row of the table (CollectAttributes).
  template <class R>
  FieldTexts GatherAttributes(const FieldTable<R>& table, OptionalText* rows) {
    // Attributes belong to the element just started, so this must run before the element is
    // skipped. Rows without an attribute stay empty in the returned view, which still spans the
    // whole table.
    for (int r = 0; r < table.Count(); ++r) rows[r].reset();
    int expected = 0;
    for (const XmlPullReader::Attribute& a : xml_.Attributes()) {
      const int row = MatchRow(table, a.name, expected);
      if (row < 0) continue;
      if (!rows[row]) rows[row] = a.value;
      expected = row + 1;
    }
    return FieldTexts(rows, static_cast<std::size_t>(table.Count()));
  }

  template <class R>
  void GatherPart(const FieldTable<R>& table, OptionalText* rows, PartTexts& part) {
    part.present = true;
    part.view = GatherAttributes(table, rows);
    part.hash = HashPartTexts(part.view);
  }

  // Each of these starts with its element's start tag just read and, on success, leaves the reader
  // behind the matching end tag, so the caller's loop goes on with the next sibling.
  bool ReadDescription(std::map<std::string, std::string>& map);
  bool ReadList(MenuNode* owner, int depth);
  bool ReadLayer(MenuNode* owner, int depth);
  bool ReadSetting(PopupSettings* popup);
  bool ReadMenuNode(MenuNode* node, int depth);
  bool ReadTreeNode(MenuNode* node, int depth);

  XmlPullReader xml_;
  MenuReadMemos memos_;
  MenuReadContext context_;
  // Empty until the global section has told whether the menu is a tab menu, which the appender
  // needs at construction.
  std::optional<NodeAppender> appender_;
  FreshStyles fresh_;
  // Shared by the global, cross-frame and scroll sections; each applies its texts before the next
  // one gathers.
  OptionalText sectionTexts_[kMaxRows];
  // One record of each pair is filled while the other keeps the last one gathered; swapping the
  // pointers remembers the new one.
  std::unique_ptr<GatheredSetting> setting_, lastSetting_;
  std::unique_ptr<GatheredNode> node_, lastNode_;
};

bool MenuStreamReader::Read(MenuReadResult& out) {
  if (xml_.Next() != XmlPullReader::kStart) return false;
  MenuReadResult result;
  if (xml_.Name() == "velmora_menu") result.documentKind = 1;
  else if (xml_.Name() == "velmora_tree") result.documentKind = 2;
  else return false;
  context_.documentKind = result.documentKind;
  result.settings = std::make_unique<GlobalSettings>(ResourceFolder());
  result.root = std::make_unique<MenuNode>();

  bool seen[7] = {};
  int stage = -1;
  int topState = 0;
  bool hasName = false;
  for (;;) {
    const Token t = NextChild();
    if (t == XmlPullReader::kEnd) break;
    if (t != XmlPullReader::kStart) return false;
    const int section = SectionIndex(xml_.Name());
    // Unknown and repeated sections are passed over before the order is checked, so a second
    // description at the end of the file does no harm.
    if (section < 0 || seen[section]) {
      // The tree reader takes the first section of a name and passes over the rest.
      if (!xml_.SkipElement()) return false;
      continue;
    }
    // Each section needs the ones before it (the version, the menu's type, the item tree).
    if (section < stage) return false;
    // Only the first four sections are required. For scroll_v, index 6, the bound is min(6, 4) =
    // 4, so cross_frame and scroll_h may be absent, while a layer, index 3, needs the three before
    // it.
    for (int before = 0; before < std::min(section, 4); ++before)
      if (!seen[before]) return false;
    seen[section] = true;
    stage = section;
    switch (section) {
      case 0:
        if (!ReadDescription(result.description)) return false;
        // The version has to be in the context before the layer is read, because the popup
        // settings there are converted by it.
        context_.version = result.description["Version"];
        break;
      case 1: {
        const FieldTable<GlobalSettings>& table = GlobalFields();
        // Whether or not the table has a row called name, the element is noticed: as a gathered
        // row or through the callback. An empty name element counts as present.
        bool otherName = false;
        if (!GatherChildTexts(table, sectionTexts_, [&](std::string_view name) {
              if (name == "name") otherName = true;
              return xml_.SkipElement();
            })) {
          return false;
        }
        const int nameRow = table.Find("name");
        hasName = otherName || (nameRow >= 0 && sectionTexts_[nameRow]);
        ApplyGlobalTexts(FieldTexts(sectionTexts_, static_cast<std::size_t>(table.Count())), *result.settings,
                         context_, topState);
        break;
      }
      case 2:
        appender_.emplace(result.settings->type.Get() == kMenuTab);
        if (!ReadList(result.root.get(), 0)) return false;
        // From here on the layer gives the items their own styles, so the style remembered while
        // the list was read no longer fits.
        fresh_.Reset();
        break;
      case 3:
        if (!ReadLayer(result.root.get(), 0)) return false;
        break;
      case 4:
        if (!GatherChildTexts(CrossFrameFields(), sectionTexts_)) return false;
        ApplyCrossFrameTexts(FieldTexts(sectionTexts_, static_cast<std::size_t>(CrossFrameFields().Count())),
                             result.settings->cross_frame);
        break;
      default: {
        ScrollSettings& block = section == 5 ? result.settings->scroll_h : result.settings->scroll_v;
        if (!GatherChildTexts(ScrollFields(), sectionTexts_)) return false;
        ApplyScrollTexts(FieldTexts(sectionTexts_, static_cast<std::size_t>(ScrollFields().Count())), block,
                         context_);
        break;
      }
    }
  }
  // The checks in the loop run only for sections that turn up; a file that ends after global is
  // caught here.
  for (int i = 0; i < 4; ++i)
    if (!seen[i]) return false;
  // Anything but the end of input after the root element fails the read.
  if (xml_.Next() != XmlPullReader::kDone) return false;
  // Drawn only now, so that a file handed on to the tree reader draws its name once.
  if (!hasName) result.settings->name.SetValue(RandomMenuName());
  // The global section's state is the root's, in the same two bits as a node's: 3 means selected
  // and expanded.
  result.root->selected = (topState & 1) != 0;
  result.root->expanded = (topState & 2) != 0;
  // Taken from the context and not from the argument, because the global section may have moved
  // the folder.
  result.documentFolder = context_.documentFolder;
  out = std::move(result);
  return true;
}

// The first element of each name counts. Missing ones stay empty in texts, and
// ApplyDescriptionTexts then refuses the section.
bool MenuStreamReader::ReadDescription(std::map<std::string, std::string>& map) {
  OptionalText texts[6];
  for (;;) {
    const Token t = NextChild();
    if (t == XmlPullReader::kEnd) break;
    if (t != XmlPullReader::kStart) return false;
    int which = -1;
    for (int i = 0; i < 6; ++i)
      if (xml_.Name() == kDescriptionElements[i]) which = i;
    if (which < 0 || texts[which]) {
      if (!xml_.SkipElement()) return false;
      continue;
    }
    std::string_view text;
    if (!xml_.ElementText(text)) return false;
    texts[which] = text;
  }
  return ApplyDescriptionTexts(texts, map);
}

bool MenuStreamReader::ReadList(MenuNode* owner, int depth) {
  if (!owner || owner->separator || depth > kMaxMenuDepth) return false;
  // The popup exists even for an empty list, so the layer's setting element later has something to
  // be read into.
  owner->GetOrCreatePopup();
  for (;;) {
    Token t = NextChild();
    if (t == XmlPullReader::kEnd) return true;
    if (t != XmlPullReader::kStart) return false;
    std::string_view type, cls;
    xml_.FindAttribute("type", type);
    if (type == "separator") {
      if (!appender_->Append(owner, true) || !xml_.SkipElement()) return false;
      continue;
    }
    xml_.FindAttribute("class", cls);
    const bool opens = cls == "pop_item";
    // An item whose style is known to come out equal to the last one's is made sharing its block.
    const MenuNode* source = appender_->StyleSourceFor(owner, false);
    // Source and size are settled before the item is appended, because Share below must be told
    // what this very item was made from.
    const int size = appender_->SharedSizeOf(owner);
    const ItemSettings* known = fresh_.Known(source, size);
    MenuNode* node = known ? appender_->AppendSharing(owner, *known) : appender_->Append(owner, false);
    if (!node || !node->item) return false;
    bool link = false;
    for (;;) {
      t = NextChild();
      if (t == XmlPullReader::kEnd) break;
      if (t != XmlPullReader::kStart) return false;
      if (link || xml_.Name() != "a") {
        if (!xml_.SkipElement()) return false;
        continue;
      }
      link = true;
      std::string_view href, target, text;
      xml_.FindAttribute("href", href);
      xml_.FindAttribute("target", target);
      if (!xml_.ElementText(text)) return false;
      ItemSettings& item = *node->item;
      item.a.text.FromText(text);
      // An empty or missing href or target keeps what the new item came with, whereas the link
      // text is set even when empty.
      if (!href.empty()) item.a.href.FromText(href);
      if (!target.empty()) item.a.target.FromText(target);
    }
    if (!link) return false;
    // An item made by AppendSharing already holds the shared block, so only the others are offered
    // for sharing.
    if (!known) fresh_.Share(*node, source, size);
    if (opens) {
      // The nested list is a sibling of its item and must be the very next element; whitespace
      // between them is passed over.
      if (NextChild() != XmlPullReader::kStart || xml_.Name() != "ul") return false;
      if (!ReadList(node, depth + 1)) return false;
    }
  }
}

// Nodes are paired with the list's entries by position alone. With three entries, a fourth node
// element gets null and a menu node then fails; with only two node elements the third entry stays
// as the list made it.
bool MenuStreamReader::ReadLayer(MenuNode* owner, int depth) {
  if (depth > kMaxMenuDepth) return false;
  const int count = owner ? owner->GetChildCount() : 0;
  int index = 0;
  bool first = true;
  for (;;) {
    const Token t = NextChild();
    if (t == XmlPullReader::kEnd) return true;
    if (t != XmlPullReader::kStart) return false;
    if (xml_.Name() == "setting") {
      // The tree reader takes a setting element in any place but passes over the first child in its
      // stead; files hold it first.
      if (!first) return false;
      first = false;
      if (!ReadSetting(owner ? owner->popup.get() : nullptr)) return false;
      continue;
    }
    first = false;
    MenuNode* node = index < count ? owner->GetChild(index) : nullptr;
    // Any child other than setting uses up an index, whatever its name is.
    ++index;
    if (!(context_.documentKind == 2 ? ReadTreeNode(node, depth) : ReadMenuNode(node, depth))) return false;
  }
}

bool MenuStreamReader::ReadSetting(PopupSettings* popup) {
  if (!popup) return xml_.SkipElement();
  const std::size_t begin = xml_.TagOffset();
  const GatheredSetting& last = *lastSetting_;
  // The comparison covers the element from its start tag to the end of its end tag, so equal bytes
  // are certain to give equal texts.
  if (!xml_.SelfClosing() && SameBytes(xml_, begin, last.begin, last.length)) {
    // The end tag is consumed as well, which puts the reader where a full read would have left it.
    xml_.FinishElementAt(begin + last.length);
    ApplyPopupSetting(last.texts, *popup, context_);
    return true;
  }
  GatheredSetting& g = *setting_;
  // Clearing the spans is enough to mark every edge and the column separator as absent; the arrays
  // behind them are reset when gathered into.
  g.texts = PopupSettingTexts();
  const FieldTable<PopupSettings>& table = PopupFields();
  bool gathered = GatherChildTexts(table, g.own, [&](std::string_view name) {
    for (int e = 0; e < 4; ++e) {
      if (name == kEdgeElementNames[e]) {
        if (g.texts.edges[e].empty()) g.texts.edges[e] = GatherAttributes(EdgeFields(e), g.edges[e]);
        return xml_.SkipElement();
      }
    }
    if (name == "multi_column" && g.texts.columns.empty()) g.texts.columns = GatherAttributes(ColumnFields(), g.columns);
    return xml_.SkipElement();
  });
  if (!gathered) return false;
  g.texts.own = FieldTexts(g.own, static_cast<std::size_t>(table.Count()));
  g.begin = begin;
  g.length = xml_.Offset() - begin;
  ApplyPopupSetting(g.texts, *popup, context_);
  // Only the pointers change places, so the spans in each record keep pointing into their own
  // arrays, and the older record becomes the next one to fill.
  std::swap(setting_, lastSetting_);
  return true;
}

bool MenuStreamReader::ReadMenuNode(MenuNode* node, int depth) {
  if (!node) return false;
  NodeTexts texts;
  std::string_view value;
  // The node's own attributes lie outside the compared bytes, so nodes that differ only in state
  // can still share everything gathered from their children.
  if (xml_.FindAttribute("state", value)) texts.state = value;
  if (xml_.FindAttribute("condition_invisible", value)) texts.invisible = value;
  if (xml_.FindAttribute("advanced_disable", value)) texts.disable = value;

  const std::size_t begin = xml_.Offset();
  GatheredNode* g = nullptr;
  bool reused = false;
  if (!xml_.SelfClosing() && SameBytes(xml_, begin, lastNode_->begin, lastNode_->compared)) {
    // The children before the nested layer are those of an earlier node, byte for byte.
    xml_.SkipTo(begin + lastNode_->length);
    g = lastNode_.get();
    reused = true;
  } else {
    g = node_.get();
    g->texts = NodeTexts();
    g->style = nullptr;
    g->seen = 0;
  }
  // A local copy, because reading the nested layer may refill the record while this node still has
  // children to check.
  unsigned seen = g->seen;
  std::size_t childrenEnd = begin;
  bool applied = false;
  bool nested = false;
  // Runs once per node, before its nested layer or at its end. It cannot wait until after the
  // layer: the nodes in there use the same two records and would overwrite the texts g points to.
  auto apply = [&]() {
    applied = true;
    texts.prefix = g->texts.prefix;
    texts.suffix = g->texts.suffix;
    texts.separator = g->texts.separator;
    for (int i = 0; i < 7; ++i) texts.parts[i] = g->texts.parts[i];
    if (!reused && childrenEnd > begin) {
      // With begin at 1000, the last child ending at 1400 and the next '>' at 1412, length is 400
      // and compared is 413. Without a '>' compared is 0 and the record is never matched.
      const void* close = std::memchr(xml_.Bytes() + childrenEnd, '>', xml_.Size() - childrenEnd);
      g->begin = begin;
      g->length = childrenEnd - begin;
      g->compared = close ? static_cast<std::size_t>(static_cast<const char*>(close) - xml_.Bytes()) + 1 - begin : 0;
      g->seen = seen;
      // After the swap g still points to the same record, now the remembered one, so the style
      // found by ApplyNodeTexts is kept for the next node with these bytes.
      std::swap(node_, lastNode_);
    }
    return ApplyNodeTexts(texts, node, context_, &g->style);
  };
  for (;;) {
    const Token t = NextChild();
    if (t == XmlPullReader::kEnd) break;
    if (t != XmlPullReader::kStart) return false;
    const std::string_view name = xml_.Name();
    if (name == "layer") {
      if (nested) {
        if (!xml_.SkipElement()) return false;
        continue;
      }
      nested = true;
      if (!applied && !apply()) return false;
      if (!ReadLayer(node, depth + 1)) return false;
      continue;
    }
    const int which = NodeChild(name);
    // An unknown name has no bit, since shifting by -1 would be undefined. A part that first
    // appears after the nested layer fails the read below, because the node has already been
    // applied.
    const unsigned bit = which < 0 ? 0 : 1u << which;
    if (which < 0 || (seen & bit)) {
      if (!xml_.SkipElement()) return false;
      // Skipped children count towards the remembered range too, so a later node must repeat them
      // as well to match.
      if (!applied) childrenEnd = xml_.Offset();
      continue;
    }
    // The tree reader takes the first element of a name wherever it stands.
    if (applied || reused) return false;
    seen |= bit;
    if (which < 7) {
      PartTexts& part = g->texts.parts[which];
      OptionalText* rows = g->rows[which];
      switch (which) {
        case 0: GatherPart(ItemGeneralFields(), rows, part); break;
        case 1: GatherPart(FontFields(), rows, part); break;
        case 5: GatherPart(ItemBackgroundFields(), rows, part); break;
        case 6: GatherPart(ItemBorderFields(), rows, part); break;
        // The image, icon and arrow elements, 2 to 4, share one table but each has its own row
        // array.
        default: GatherPart(ImageFields(), rows, part); break;
      }
      if (!xml_.SkipElement()) return false;
    } else if (which == 9) {
      GatherPart(SeparatorFields(), g->rows[7], g->texts.separator);
      if (!xml_.SkipElement()) return false;
    } else {
      std::string_view text;
      if (!xml_.ElementText(text)) return false;
      (which == 7 ? g->texts.prefix : g->texts.suffix) = text;
    }
    childrenEnd = xml_.Offset();
  }
  // A node without a nested layer has not been applied yet and is applied here.
  return applied || apply();
}

// Tree nodes hold just two texts and two attributes, so nothing is remembered between them. As
// with menu nodes, the texts are applied before the nested layer.
bool MenuStreamReader::ReadTreeNode(MenuNode* node, int depth) {
  OptionalText statusDefault, textType, tip, status;
  std::string_view value;
  if (xml_.FindAttribute("status_default", value)) statusDefault = value;
  if (xml_.FindAttribute("text_type", value)) textType = value;
  bool applied = false;
  bool nested = false;
  auto apply = [&]() {
    applied = true;
    return ApplyTreeNodeTexts(node, tip, status) && ApplyTreeNodeAttributes(node, statusDefault, textType);
  };
  for (;;) {
    const Token t = NextChild();
    if (t == XmlPullReader::kEnd) break;
    if (t != XmlPullReader::kStart) return false;
    const std::string_view name = xml_.Name();
    if (name == "layer" && !nested) {
      nested = true;
      if (!applied && !apply()) return false;
      if (!ReadLayer(node, depth + 1)) return false;
      continue;
    }
    // A second layer matches neither name and is skipped here like any unknown element.
    OptionalText* slot = name == "tip_text" ? &tip : name == "status" ? &status : nullptr;
    if (!slot || *slot) {
      if (!xml_.SkipElement()) return false;
      continue;
    }
    // A first tip_text or status after the nested layer comes too late to be applied, so the read
    // fails.
    if (applied) return false;
    std::string_view text;
    if (!xml_.ElementText(text)) return false;
    *slot = text;
  }
  return applied || apply();
}

}  // namespace

// The reader and its memos last for this call only. After false, out is as it was, so the same
// file can still be given to the tree reader.
bool StreamMenuDocument(std::string_view bytes, const std::string& documentFolder, MenuReadResult& out) {
  MenuStreamReader reader(bytes, documentFolder);
  return reader.Read(out);
}

}  // namespace ob
