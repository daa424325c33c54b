// The body of the page script: the call sequence of a whole menu.
#include "script/ScriptGenerator.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PictureSize.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "script/ReuseIndex.h"
#include "script/ScriptText.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace ob {

namespace {

struct ItemRef {
  int popup;
  int index;
};

// One kind of call whose lists can be reused: the search index and, per entry, what it names.
struct ItemPool {
  ReuseIndex index;
  std::vector<ItemRef> refs;
};

void AppendInt(std::string& out, long long value) { out += std::to_string(value); }

// From this many nodes on, the popups and items are written in the compact form of qvm_calls
// (three strings: the calls' kinds, the numbers they name, their lists as JSON). A browser reads a
// string far faster than the same calls as script, which it compiles whole before the first one
// runs: on a page with thousands of items that compile is most of the time until the menu shows.
// Smaller menus keep the plain calls, which people read and change by hand.
constexpr std::size_t kCompactFrom = 300;

// Asks for the memory of [begin, end) ahead of its use. A menu too large for the cache is read
// from memory item by item; its records lie where they were made, apart from each other and
// rarely in the order the script is written, so the processor cannot guess them. Asked for
// together and ahead, their reads overlap instead of following one another.
void Prefetch(const void* begin, const void* end) {
  for (auto p = static_cast<const char*>(begin); p < static_cast<const char*>(end); p += 64) __builtin_prefetch(p);
}

template <class T>
void PrefetchObject(const T* object) {
  Prefetch(object, object + 1);
}

// The style groups of an item, which lie together in one block.
void PrefetchItemStyle(const ItemSettings& it) {
  const char* begin = reinterpret_cast<const char*>(&it.general);
  const char* end = begin;
  auto extend = [&](const auto& group) {
    const char* first = reinterpret_cast<const char*>(&group);
    begin = std::min(begin, first);
    end = std::max(end, first + sizeof(group));
  };
  extend(it.general);
  extend(it.background);
  extend(it.border);
  extend(it.icon);
  extend(it.image);
  extend(it.arrow);
  extend(it.font);
  Prefetch(begin, end);
}

// Scroll blocks are written for the directions of the popups below the menu bar that the settings
// let scroll.
std::array<bool, 2> GateScrollDirections(const GlobalSettings& g, std::array<bool, 2> used) {
  if (!g.scroll_h.enable_scroll.Get()) used[0] = false;
  if (!g.scroll_v.enable_scroll.Get()) used[1] = false;
  if (g.type.Get() == kMenuTab) used[0] = used[1] = false;
  return used;
}

void EmitScrollCalls(MenuPagelet& document, std::string& out, int type, const std::array<bool, 2>& used) {
  for (int d = 0; d < 2; ++d) {
    if (!used[d]) continue;
    ParamList list;
    BuildScrollParams(document, d, list, type);
    out += "qvm_sc(";
    AppendInt(out, d);
    out += ",[";
    list.AppendJoined(out, list.size());
    out += "]);\r\n";
  }
}

void EmitFrameCall(MenuPagelet& document, std::string& out) {
  GlobalSettings* g = document.GetGlobalSettings();
  if (g && g->cross_frame.created) {
    ParamList list;
    BuildCrossFrameParams(document, list);
    out += "qvm_cf([";
    list.AppendJoined(out, list.size());
    out += "]);\r\n";
  }
}

class Generator {
 public:
  Generator(MenuPagelet& document, int type, CallForm form) : doc_(document), type_(type), form_(form) {}

  std::string Run() {
    // Every popup measures its items' icons and arrows; a picture named by many items is read once.
    PictureSizeCache pictureSizes;
    MenuNode* root = doc_.GetRootNode();
    GlobalSettings* settings = doc_.GetGlobalSettings();
    doc_.popupParamLists.clear();
    std::string out;
    if (!root || !settings) return out;
    edit_ = doc_.editMode != 0;
    tab_ = settings->type.Get() == kMenuTab;
    SurveyTree(root);
    const std::size_t nodeCount = order_.size(), popupCount = written_.size();
    out.reserve(nodeCount * 400 + 1024);
    // Sized once up front: growing a large table rehashes it, a pass of cache misses each time.
    items_.index.Reserve(nodeCount);
    items_.refs.reserve(nodeCount);
    popupIndex_.Reserve(popupCount);
    popupNumbers_.reserve(popupCount);
    doc_.popupParamLists.reserve(popupCount);
    // the edit preview's calls are the edit canvas's own (qvem_)
    compact_ = !edit_ && (form_ == CallForm::kCompact || (form_ == CallForm::kBySize && nodeCount >= kCompactFrom));
    EmitMenuCall(doc_, out, type_);
    if (root->popup) EmitPopups(out, root);
    FlushCalls(out);
    EmitScrollCalls(doc_, out, type_, GateScrollDirections(*settings, popupDirections_));
    EmitFrameCall(doc_, out);
    out += edit_ ? "qvem_em();\r\n" : "qvm_em();\r\n";
    return out;
  }

 private:
  struct Frame {
    const MenuNode* owner;
    int number;
    bool invisible;
    std::size_t next = 0;
  };

  // Before anything is written, the tree is walked once in the order the script names its nodes:
  // how many nodes and popups there are (to size the tables before they fill), the directions of
  // the popups below the menu bar and which popups are written (found here for every item at once,
  // not by walking each item's popup at its call). A popup's icons and arrows are measured at its
  // call: its items are written right after it, so the records it reads are read again while still
  // in the cache.
  void SurveyTree(const MenuNode* root) {
    struct Visit {
      const MenuNode* node;
      std::size_t holderNumber;
    };
    std::vector<Visit> stack{{root, 0}};
    while (!stack.empty()) {
      const Visit visit = stack.back();
      stack.pop_back();
      const MenuNode* node = visit.node;
      if (node != root) {
        order_.push_back(node);
        if (!node->advanced_disable) written_[visit.holderNumber] = 1;
      }
      const PopupSettings* popup = node->popup.get();
      if (!popup) continue;
      const std::size_t number = written_.size();
      written_.push_back(edit_ ? 1 : 0);
      if (node != root) popupDirections_[popup->display.Get() == 1 ? 1 : 0] = true;
      // Every child but the first is reached after the branch of the one before it.
      for (auto child = popup->nodes.rbegin(); child != popup->nodes.rend(); ++child) {
        __builtin_prefetch(*child);
        stack.push_back({*child, number});
      }
    }
  }

  // Asks for the records of the nodes a little ahead of the one being written, in the order they
  // will be written: each step asks for what the step before made reachable (the node, then its
  // item record, then the item's style block), so no request waits on another.
  void PrefetchAhead(const MenuNode* node) {
    while (cursor_ < order_.size() && order_[cursor_] != node) ++cursor_;  // past a skipped branch
    ++cursor_;
    constexpr std::size_t kNode = 24, kRecord = 16, kStyle = 8;
    if (cursor_ + kNode < order_.size()) PrefetchObject(order_[cursor_ + kNode]);
    if (cursor_ + kRecord < order_.size()) {
      const MenuNode* next = order_[cursor_ + kRecord];
      if (next->item) PrefetchObject(next->item.get());
      else if (next->separator) PrefetchObject(next->separator.get());
    }
    if (cursor_ + kStyle < order_.size()) {
      const MenuNode* next = order_[cursor_ + kStyle];
      if (next->item) PrefetchItemStyle(*next->item);
      if (next->popup) PrefetchObject(next->popup.get());
    }
  }

  // The popups in the branch of `node`, its own included: popups that are not written still take
  // their number.
  static int PopupsIn(const MenuNode* node) {
    int count = 0;
    std::vector<const MenuNode*> stack{node};
    while (!stack.empty()) {
      const MenuNode* n = stack.back();
      stack.pop_back();
      if (!n->popup) continue;
      ++count;
      stack.insert(stack.end(), n->popup->nodes.begin(), n->popup->nodes.end());
    }
    return count;
  }

  void EmitPopupCall(std::string& out, const MenuNode& owner, int n, bool invisible) {
    ParamList& list = popupList_;  // built in one list object; the document keeps an exact copy
    BuildPopupParams(doc_, list, owner, type_);
    popupIndex_.Intern(list, ids_);
    const int entry = static_cast<int>(popupNumbers_.size());
    ReuseChoice choice = ChooseReuse(popupIndex_.FindAndAdd(ids_, entry, !invisible), list.size());
    if (compact_) {
      kinds_ += choice.reference >= 0 ? '1' : '0';
      AddNumber(n);
      if (choice.reference >= 0) AddNumber(popupNumbers_[choice.reference]);
      AddList(list, choice.leading);
    } else {
      WritePopupCall(out, n, choice, list);
    }
    if (!invisible) {
      popupNumbers_.push_back(n);
      doc_.popupParamLists.push_back(std::make_shared<ParamList>(list));
    }
  }

  void WritePopupCall(std::string& out, int n, const ReuseChoice& choice, const ParamList& list) {
    out += edit_ ? "qvem_bp" : "qvm_bp";
    if (choice.reference >= 0) out += 'x';
    out += "(\"p";
    AppendInt(out, n);
    if (choice.reference >= 0) {
      out += "\",\"p";
      AppendInt(out, popupNumbers_[choice.reference]);
    }
    out += "\",[";
    list.AppendJoined(out, choice.leading);
    out += "]);\r\n";
  }

  void EmitNodeCall(std::string& out, const MenuNode& node, int n, int m, bool invisible, bool popupWritten) {
    ParamList& list = itemList_;  // one list object for every call keeps its storage
    if (!BuildItemParams(doc_, list, node, type_, popupWritten)) return;
    ItemPool& pool = node.item ? items_ : separators_;
    pool.index.Intern(list, ids_);
    const int entry = static_cast<int>(pool.refs.size());
    ReuseChoice choice = ChooseReuse(pool.index.FindAndAdd(ids_, entry, !invisible), list.size());
    if (!node.condition_prefix.empty()) {
      FlushCalls(out);
      out += node.condition_prefix;
      out += "\r\n";
    }
    const bool sized = node.item && (node.item->general.width.Get() != 0 || node.item->general.height.Get() != 0);
    if (compact_) {
      const bool ref = choice.reference >= 0;
      kinds_ += node.separator ? (ref ? '7' : '6') : sized ? (ref ? '9' : '8') : (ref ? '3' : '2');
      AddNumber(m);
      if (ref) {
        AddNumber(pool.refs[choice.reference].popup);
        AddNumber(pool.refs[choice.reference].index);
      }
      if (sized) {
        AddNumber(node.item->general.width.Get());
        AddNumber(node.item->general.height.Get());
      }
      AddList(list, choice.leading);
    } else {
      WriteNodeCall(out, node, n, m, choice, pool, list, sized);
    }
    if (!invisible) pool.refs.push_back({n, m});
  }

  void WriteNodeCall(std::string& out, const MenuNode& node, int n, int m, const ReuseChoice& choice, const ItemPool& pool,
                     const ParamList& list, bool sized) {
    out += edit_ ? "qvem_ai" : "qvm_ai";
    if (choice.reference >= 0) out += 'x';
    out += "(\"p";
    AppendInt(out, n);
    out += 'i';
    AppendInt(out, m);
    if (choice.reference >= 0) {
      const ItemRef& ref = pool.refs[choice.reference];
      out += "\",\"p";
      AppendInt(out, ref.popup);
      out += 'i';
      AppendInt(out, ref.index);
    }
    out += "\",[";
    list.AppendJoined(out, choice.leading);
    out += ']';
    if (sized) {
      out += ',';
      AppendInt(out, node.item->general.width.Get());
      out += ',';
      AppendInt(out, node.item->general.height.Get());
    }
    out += ");\r\n";
  }

  void EndPopup(std::string& out, const Frame& frame) {
    const PopupSettings* popup = frame.owner->popup.get();
    if (popup->mc_enable.Get() && !tab_) {
      ParamList list;
      BuildColumnParams(doc_, popup, list, type_);
      if (compact_) {
        kinds_ += '5';
        AddNumber(frame.number);
        AddList(list, list.size());
      } else {
        out += "qvm_mc(\"p";
        AppendInt(out, frame.number);
        out += "\",[";
        list.AppendJoined(out, list.size());
        out += "]);\r\n";
      }
    }
    if (compact_) kinds_ += '4';
    else out += edit_ ? "qvem_ep();\r\n" : "qvm_ep();\r\n";
  }

  // The compact form: what qvm_calls is given is gathered here and written before anything else
  // is (condition code, the calls after the popups).
  void AddNumber(long long value) {
    if (!numbers_.empty()) numbers_ += ',';
    AppendInt(numbers_, value);
  }
  // One list a line: a line end in the string's value, and a line continuation in the page.
  void AddList(const ParamList& list, std::size_t count) {
    if (listCount_++) lists_ += "\\n\\\r\n";
    lists_ += '[';
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
      if (i) lists_ += ',';
      AppendJsonInSingleQuoted(lists_, list[i]);
    }
    lists_ += ']';
  }
  void FlushCalls(std::string& out) {
    if (kinds_.empty()) return;
    out += "qvm_calls('";
    out += kinds_;
    out += "','[";
    out += numbers_;
    out += "]','";
    out += lists_;
    out += "');\r\n";
    kinds_.clear();
    numbers_.clear();
    lists_.clear();
    listCount_ = 0;
  }

  // Writes the root's popup and, depth first, every popup below it (without recursion, so the
  // depth of a menu never matters). Popups are numbered in the same depth-first order, the root's
  // popup 0, counting the popups of branches that are not written.
  void EmitPopups(std::string& out, const MenuNode* root) {
    std::vector<Frame> stack;
    int nextNumber = 0;
    stack.push_back({root, nextNumber++, false});
    EmitPopupCall(out, *root, stack.back().number, false);
    const bool showDisabled = type_ == kPreview && edit_;
    while (!stack.empty()) {
      Frame& frame = stack.back();
      const auto& nodes = frame.owner->popup->nodes;
      if (frame.next >= nodes.size()) {
        EndPopup(out, frame);
        const MenuNode* owner = frame.owner;
        stack.pop_back();
        if (!stack.empty() && !owner->condition_suffix.empty()) {
          FlushCalls(out);
          out += owner->condition_suffix;
          out += "\r\n";
        }
        continue;
      }
      const int m = static_cast<int>(frame.next++);
      const MenuNode* node = nodes[m];
      PrefetchAhead(node);
      if (node->advanced_disable && !showDisabled) {
        nextNumber += PopupsIn(node);
        continue;
      }
      const bool invisible = frame.invisible || node->condition_invisible;
      // Popups are numbered in the order of the survey, so the next number is this node's popup.
      const bool written = node->popup && written_[static_cast<std::size_t>(nextNumber)];
      EmitNodeCall(out, *node, frame.number, m, invisible, written);
      if (node->popup && !written) nextNumber += PopupsIn(node);
      if (written) {
        Frame child{node, nextNumber++, invisible};
        EmitPopupCall(out, *node, child.number, invisible);
        stack.push_back(child);  // invalidates `frame`
        continue;
      }
      if (!node->condition_suffix.empty()) {
        FlushCalls(out);
        out += node->condition_suffix;
        out += "\r\n";
      }
    }
  }

  MenuPagelet& doc_;
  int type_;
  CallForm form_;
  bool edit_ = false;
  bool tab_ = false;
  bool compact_ = false;
  std::string kinds_, numbers_, lists_;  // the compact form's calls not yet written
  std::size_t listCount_ = 0;
  std::vector<const MenuNode*> order_;  // every node below the root, in the order of their calls
  std::vector<char> written_;           // per popup number, every popup: is it written?
  std::size_t cursor_ = 0;              // in order_, past the node being written
  std::array<bool, 2> popupDirections_{false, false};
  ReuseIndex popupIndex_;
  std::vector<int> popupNumbers_;
  ItemPool items_;
  ItemPool separators_;
  ParamList itemList_;
  ParamList popupList_;
  std::vector<int> ids_;
};

}  // namespace

std::string GenerateScript(MenuPagelet& document, int type, CallForm form) { return Generator(document, type, form).Run(); }

void EmitMenuCall(MenuPagelet& document, std::string& out, int type) {
  ParamList list = BuildGlobalParams(document, type);
  out += document.editMode ? "qvem_bm([" : "qvm_bm([";
  list.AppendJoined(out, list.size());
  out += "],this);\r\n";
}

std::array<bool, 2> GetUsedScrollDirections(MenuPagelet& document) {
  std::array<bool, 2> used{false, false};
  MenuNode* root = document.GetRootNode();
  GlobalSettings* g = document.GetGlobalSettings();
  if (!root || !g || !root->popup) return used;
  std::vector<const MenuNode*> stack(root->popup->nodes.begin(), root->popup->nodes.end());
  while (!stack.empty() && !(used[0] && used[1])) {
    const MenuNode* node = stack.back();
    stack.pop_back();
    if (!node->popup) continue;
    used[node->popup->display.Get() == 1 ? 1 : 0] = true;
    stack.insert(stack.end(), node->popup->nodes.begin(), node->popup->nodes.end());
  }
  return GateScrollDirections(*g, used);
}

void EmitScrollAndFrameCalls(MenuPagelet& document, std::string& out, int type) {
  EmitScrollCalls(document, out, type, GetUsedScrollDirections(document));
  EmitFrameCall(document, out);
}

}  // namespace ob
