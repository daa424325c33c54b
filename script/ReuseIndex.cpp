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

}  // namespace

int ReuseIndex::FlatTable::Find(std::uint64_t key) const {
  if (slots_.empty()) return -1;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.key == key) return slot.value;
    if (slot.key == kFree) return -1;
  }
}

int ReuseIndex::FlatTable::FindOrInsert(std::uint64_t key, int value, bool& inserted) {
  if ((size_ + 1) * 2 > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.key == key) {
      inserted = false;
      return slot.value;
    }
    if (slot.key == kFree) {
      slot.key = key;
      slot.value = value;
      ++size_;
      inserted = true;
      return value;
    }
  }
}

void ReuseIndex::FlatTable::Grow() { Rehash(slots_.empty() ? 64 : slots_.size() * 2); }

void ReuseIndex::FlatTable::Reserve(std::size_t count) {
  std::size_t capacity = slots_.empty() ? 64 : slots_.size();
  while (capacity < count * 2) capacity *= 2;
  if (capacity != slots_.size()) Rehash(capacity);
}

void ReuseIndex::FlatTable::Rehash(std::size_t capacity) {
  std::vector<Slot> old(capacity, Slot{kFree, 0});
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot& slot : old) {
    if (slot.key == kFree) continue;
    std::size_t i = Mix(slot.key) & mask;
    while (slots_[i].key != kFree) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void ReuseIndex::FlatTable::Clear() {
  slots_.clear();
  size_ = 0;
}

void ReuseIndex::Reserve(std::size_t lists) {
  // Items of a menu bring about two texts of their own (a caption and a link); the arguments up to
  // the link, the eighth, are new trie nodes. Tables that fall short still grow.
  const std::size_t arguments = 2 * lists + 64;
  const std::size_t nodes = 8 * lists + 64;
  argByHash_.Reserve(arguments);
  args_.reserve(arguments);
  nextSameHash_.reserve(arguments);
  children_.Reserve(nodes);
  firstEntry_.reserve(nodes);
}

void ReuseIndex::Clear() {
  argByHash_.Clear();
  args_.clear();
  nextSameHash_.clear();
  children_.Clear();
  firstEntry_.clear();
  lastIds_.clear();
  lastPath_.clear();
  lastInterned_.clear();
}

void ReuseIndex::Intern(const ParamList& list, std::vector<int>& ids) {
  ids.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& arg = list[i];
    // The argument in the same place of the last list is mostly the same text (a style's).
    if (i < lastInterned_.size() && args_[static_cast<std::size_t>(lastInterned_[i])] == arg) {
      ids[i] = lastInterned_[i];
      continue;
    }
    std::uint64_t hash = std::hash<std::string>{}(arg);
    if (hash == FlatTable::kFree) hash = 0;
    bool inserted = false;
    int id = argByHash_.FindOrInsert(hash, static_cast<int>(args_.size()), inserted);
    if (!inserted) {
      // Walk the texts that share this hash; a new text joins the chain.
      int last = id;
      while (id != -1 && args_[id] != arg) {
        last = id;
        id = nextSameHash_[id];
      }
      if (id == -1) {
        id = static_cast<int>(args_.size());
        nextSameHash_[last] = id;
        args_.push_back(arg);
        nextSameHash_.push_back(-1);
      }
    } else {
      args_.push_back(arg);
      nextSameHash_.push_back(-1);
    }
    ids[i] = id;
  }
  lastInterned_.assign(ids.begin(), ids.end());
}

ReuseIndex::Match ReuseIndex::FindAndAdd(const std::vector<int>& ids, int entry, bool add) {
  if (firstEntry_.empty()) firstEntry_.push_back(-1);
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
    const int child = children_.Find(Key(node, ids[i - 1]));
    if (child < 0) break;
    node = child;
    lastPath_.push_back(node);
    --i;
    ++match.count;
  }
  if (match.count > 0) match.entry = firstEntry_[node];
  if (add) {
    // The shared run already lies in the trie; only the rest is new.
    while (i > 0) {
      bool inserted = false;
      const int child = children_.FindOrInsert(Key(node, ids[--i]), static_cast<int>(firstEntry_.size()), inserted);
      if (inserted) firstEntry_.push_back(entry);
      node = child;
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
