#include "script/ReuseIndex.h"

#include "script/ParamList.h"

namespace ob {

void ReuseIndex::Clear() {
  argIds_.clear();
  children_.clear();
  firstEntry_.clear();
}

void ReuseIndex::Add(const ParamList& list, int entry) {
  if (firstEntry_.empty()) firstEntry_.push_back(-1);
  int node = 0;
  for (std::size_t i = list.size(); i-- > 0;) {
    auto [idIt, newArg] = argIds_.try_emplace(list[i], static_cast<int>(argIds_.size()));
    (void)newArg;
    auto [childIt, newNode] = children_.try_emplace(Key(node, idIt->second), static_cast<int>(firstEntry_.size()));
    if (newNode) firstEntry_.push_back(entry);
    node = childIt->second;
  }
}

ReuseIndex::Match ReuseIndex::Find(const ParamList& list) const {
  Match match;
  int node = 0;
  int depth = 0;
  for (std::size_t i = list.size(); i-- > 0;) {
    auto idIt = argIds_.find(list[i]);
    if (idIt == argIds_.end()) break;
    auto childIt = children_.find(Key(node, idIt->second));
    if (childIt == children_.end()) break;
    node = childIt->second;
    ++depth;
  }
  if (depth > 0) {
    match.entry = firstEntry_[node];
    match.count = depth;
  }
  return match;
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
