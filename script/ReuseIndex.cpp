#include "script/ReuseIndex.h"

#include "script/ParamList.h"

#include <functional>

namespace ob {

namespace {

std::size_t Mix(std::uint64_t key) {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  return static_cast<std::size_t>(key);
}

std::size_t ChildSlot(int node, int arg) {
  return Mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(node)) << 32) | static_cast<std::uint32_t>(arg));
}

// A power of two with room for `count` keys at most half full.
std::size_t CapacityFor(std::size_t count, std::size_t current) {
  std::size_t capacity = current ? current : 64;
  while (capacity < count * 2) capacity *= 2;
  return capacity;
}

}  // namespace

int ReuseIndex::ChildTable::Find(int node, int arg) const {
  if (slots_.empty()) return -1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = ChildSlot(node, arg) & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.node == node && slot.arg == arg) return slot.child;
    if (slot.node < 0) return -1;
  }
}

void ReuseIndex::ChildTable::Insert(int node, int arg, int child) {
  if ((size_ + 1) * 2 > slots_.size()) Rehash(CapacityFor(size_ + 1, slots_.size()));
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = ChildSlot(node, arg) & mask;
  while (slots_[i].node >= 0) i = (i + 1) & mask;
  slots_[i] = Slot{node, arg, child};
  ++size_;
}

void ReuseIndex::ChildTable::Reserve(std::size_t count) {
  const std::size_t capacity = CapacityFor(count, slots_.size());
  if (capacity != slots_.size()) Rehash(capacity);
}

void ReuseIndex::ChildTable::Rehash(std::size_t capacity) {
  std::vector<Slot> old(capacity, Slot{-1, 0, 0});
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.node < 0) continue;
    std::size_t i = ChildSlot(slot.node, slot.arg) & mask;
    while (slots_[i].node >= 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void ReuseIndex::ChildTable::Clear() {
  slots_.clear();
  size_ = 0;
}

int ReuseIndex::TextTable::FindOrAdd(std::string_view text, std::uint64_t hash, const ReuseIndex& owner, int next,
                                     bool& added) {
  if ((size_ + 1) * 2 > slots_.size()) Rehash(CapacityFor(size_ + 1, slots_.size()));
  const std::size_t mask = slots_.size() - 1;
  const auto shortHash = static_cast<std::uint32_t>(hash);
  for (std::size_t i = Mix(shortHash) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.id < 0) {
      slot = Slot{shortHash, next};
      ++size_;
      added = true;
      return next;
    }
    if (slot.hash == shortHash && owner.Text(slot.id) == text) {
      added = false;
      return slot.id;
    }
  }
}

void ReuseIndex::TextTable::Prefetch(std::uint64_t hash) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[Mix(static_cast<std::uint32_t>(hash)) & (slots_.size() - 1)]);
}

void ReuseIndex::TextTable::Reserve(std::size_t count) {
  const std::size_t capacity = CapacityFor(count, slots_.size());
  if (capacity != slots_.size()) Rehash(capacity);
}

void ReuseIndex::TextTable::Rehash(std::size_t capacity) {
  // A slot keeps only part of the hash; lookups and moves both place by that part.
  std::vector<Slot> old(capacity, Slot{0, -1});
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.id < 0) continue;
    std::size_t i = Mix(slot.hash) & mask;
    while (slots_[i].id >= 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void ReuseIndex::TextTable::Clear() {
  slots_.clear();
  size_ = 0;
}

void ReuseIndex::Reserve(std::size_t lists) {
  // Items of a menu bring about two texts of their own (a caption and a link); the arguments up to
  // the link, the eighth, are new trie nodes, and each list branches off once. Tables that fall
  // short still grow.
  const std::size_t texts = 2 * lists + 64;
  textIds_.Reserve(texts);
  texts_.reserve(texts * 24);
  textStart_.reserve(texts + 1);
  branches_.reserve(texts);
  nodes_.reserve(8 * lists + 64);
}

void ReuseIndex::Clear() {
  textIds_.Clear();
  texts_.clear();
  textStart_.assign(1, 0);
  branches_.clear();
  nodes_.clear();
  children_.Clear();
  lastIds_.clear();
  lastPath_.clear();
  lastInterned_.clear();
}

void ReuseIndex::Intern(const ParamList& list, std::vector<int>& ids) {
  ids.resize(list.size());
  searched_.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string_view arg = list[i];
    // The argument in the same place of the last list is mostly the same text (a style's).
    if (i < lastInterned_.size() && Text(lastInterned_[i]) == arg) {
      ids[i] = lastInterned_[i];
      continue;
    }
    const std::uint64_t hash = std::hash<std::string_view>{}(arg);
    // The few texts searched per list (an item's own caption and link) are mostly new, so each
    // search ends at a slot not touched before: fetching them all first overlaps those waits.
    textIds_.Prefetch(hash);
    searched_.emplace_back(i, hash);
  }
  for (const auto& [i, hash] : searched_) {
    const std::string_view arg = list[i];
    bool added = false;
    const int next = static_cast<int>(textStart_.size() - 1);
    ids[i] = textIds_.FindOrAdd(arg, hash, *this, next, added);
    if (added) {
      texts_.append(arg);
      textStart_.push_back(texts_.size());
      branches_.emplace_back();
    }
  }
  lastInterned_.assign(ids.begin(), ids.end());
}

int ReuseIndex::Child(int node, int arg) const {
  const Node& n = nodes_[static_cast<std::size_t>(node)];
  if (n.childArg == arg) return n.child;
  if (!n.more) return -1;
  const Branch& branch = branches_[static_cast<std::size_t>(arg)];
  if (branch.parent == node) return branch.child;
  return branch.more ? children_.Find(node, arg) : -1;
}

int ReuseIndex::AddChild(int node, int arg, int entry) {
  const int child = static_cast<int>(nodes_.size());
  nodes_.push_back(Node{entry});
  Node& n = nodes_[static_cast<std::size_t>(node)];
  if (n.childArg < 0) {
    n.childArg = arg;
    n.child = child;
    return child;
  }
  n.more = true;
  Branch& branch = branches_[static_cast<std::size_t>(arg)];
  if (branch.parent < 0) {
    branch.parent = node;
    branch.child = child;
  } else {
    branch.more = true;
    children_.Insert(node, arg, child);
  }
  return child;
}

ReuseIndex::Match ReuseIndex::FindAndAdd(const std::vector<int>& ids, int entry, bool add) {
  if (nodes_.empty()) nodes_.push_back(Node{-1});
  Match match;
  int node = 0;
  std::size_t i = ids.size();
  // Consecutive lists (the items of one style) mostly end alike: the trailing arguments this list
  // shares with the last one lead to the trie nodes that list's walk reached, without a lookup. The
  // trie only grows, so those nodes and their first entries are still what a lookup would give.
  std::size_t reused = 0;
  const std::size_t last = lastIds_.size();
  while (reused < lastPath_.size() && reused < i && ids[i - 1 - reused] == lastIds_[last - 1 - reused]) ++reused;
  lastPath_.resize(reused);
  if (reused > 0) {
    node = lastPath_.back();
    i -= reused;
    match.count = static_cast<int>(reused);
  }
  while (i > 0) {
    const int child = Child(node, ids[i - 1]);
    if (child < 0) break;
    node = child;
    lastPath_.push_back(node);
    --i;
    ++match.count;
  }
  if (match.count > 0) match.entry = nodes_[static_cast<std::size_t>(node)].firstEntry;
  if (add) {
    // The shared run already lies in the trie; the rest is new, each node the only child of the
    // one before.
    while (i > 0) {
      node = AddChild(node, ids[--i], entry);
      lastPath_.push_back(node);
    }
  }
  lastIds_.assign(ids.begin(), ids.end());
  return match;
}

void ReuseIndex::Add(const ParamList& list, int entry) {
  std::vector<int> ids;
  Intern(list, ids);
  Add(ids, entry);
}

ReuseIndex::Match ReuseIndex::Find(const ParamList& list) {
  std::vector<int> ids;
  Intern(list, ids);
  return Find(ids);
}

ReuseChoice ChooseReuse(const ReuseIndex::Match& match, std::size_t length) {
  ReuseChoice choice;
  int count = match.count;
  if (match.entry < 0 || count <= 0) {
    choice.leading = length;
    return choice;
  }
  if (static_cast<std::size_t>(count) + 1 == length) --count;
  if (count <= 0) {
    choice.leading = length;
    return choice;
  }
  choice.reference = match.entry;
  choice.leading = length - static_cast<std::size_t>(count);
  return choice;
}

}  // namespace ob
