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
  if (keys_.empty()) return -1;
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) return values_[i];
    if (keys_[i] == kFree) return -1;
  }
}

int ReuseIndex::FlatTable::FindOrInsert(std::uint64_t key, int value, bool& inserted) {
  if ((size_ + 1) * 2 > keys_.size()) Grow();
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t i = Mix(key) & mask;; i = (i + 1) & mask) {
    if (keys_[i] == key) {
      inserted = false;
      return values_[i];
    }
    if (keys_[i] == kFree) {
      keys_[i] = key;
      values_[i] = value;
      ++size_;
      inserted = true;
      return value;
    }
  }
}

void ReuseIndex::FlatTable::Grow() {
  std::vector<std::uint64_t> oldKeys(keys_.empty() ? 64 : keys_.size() * 2, kFree);
  std::vector<int> oldValues(oldKeys.size(), 0);
  oldKeys.swap(keys_);
  oldValues.swap(values_);
  const std::size_t mask = keys_.size() - 1;
  for (std::size_t j = 0; j < oldKeys.size(); ++j) {
    if (oldKeys[j] == kFree) continue;
    std::size_t i = Mix(oldKeys[j]) & mask;
    while (keys_[i] != kFree) i = (i + 1) & mask;
    keys_[i] = oldKeys[j];
    values_[i] = oldValues[j];
  }
}

void ReuseIndex::FlatTable::Clear() {
  keys_.clear();
  values_.clear();
  size_ = 0;
}

void ReuseIndex::Clear() {
  argByHash_.Clear();
  args_.clear();
  nextSameHash_.clear();
  children_.Clear();
  firstEntry_.clear();
}

void ReuseIndex::Intern(const ParamList& list, std::vector<int>& ids) {
  ids.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& arg = list[i];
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
}

ReuseIndex::Match ReuseIndex::FindAndAdd(const std::vector<int>& ids, int entry, bool add) {
  if (firstEntry_.empty()) firstEntry_.push_back(-1);
  Match match;
  int node = 0;
  std::size_t i = ids.size();
  while (i > 0) {
    const int child = children_.Find(Key(node, ids[i - 1]));
    if (child < 0) break;
    node = child;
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
    }
  }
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
