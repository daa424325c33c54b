#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ob {

class ParamList;

// Finds, among the argument lists written so far, the oldest one with the longest run of equal
// trailing arguments. The lists are kept as a trie of their arguments read from the last one
// backwards (arguments interned to numbers), each trie node remembering the first list that passed
// through it; adding and finding cost the length of the list, so a whole menu stays linear.
class ReuseIndex {
 public:
  struct Match {
    int entry = -1;  // number given to Add, -1 when no list shares even the last argument
    int count = 0;   // equal trailing arguments
  };

  void Add(const ParamList& list, int entry);
  Match Find(const ParamList& list) const;
  void Clear();

 private:
  static std::uint64_t Key(int node, int arg) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(node)) << 32) |
           static_cast<std::uint32_t>(arg);
  }

  std::unordered_map<std::string, int> argIds_;
  std::unordered_map<std::uint64_t, int> children_;
  std::vector<int> firstEntry_;  // per node; node 0 is the root
};

// How a call is written after the search: `leading` arguments are given, and when `reference` is
// not -1 the rest come from that earlier entry.
struct ReuseChoice {
  int reference = -1;
  std::size_t leading = 0;
};

// The write rule: a run one short of the whole list is cut by one more (such a call repeats two
// leading arguments), no run means a plain call with every argument.
ReuseChoice ChooseReuse(const ReuseIndex::Match& match, std::size_t length);

}  // namespace ob
