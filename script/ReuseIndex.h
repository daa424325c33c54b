#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ob {

class ParamList;

// Finds, among the argument lists written so far, the oldest one with the longest run of equal
// trailing arguments. The lists are kept as a trie of their arguments read from the last one
// backwards (arguments interned to numbers), each trie node remembering the first list that passed
// through it; finding and adding cost the length of the list, so a whole menu stays linear. The
// tables are open-addressed arrays: a menu of many thousand items makes them large, and a lookup
// then costs one memory access rather than a chain of them.
class ReuseIndex {
 public:
  struct Match {
    int entry = -1;  // number given to Add, -1 when no list shares even the last argument
    int count = 0;   // equal trailing arguments
  };

  // The arguments of a list as numbers (each text is hashed once).
  void Intern(const ParamList& list, std::vector<int>& ids);
  // The best earlier list for ids; with `add` the list then joins the index as `entry`.
  Match FindAndAdd(const std::vector<int>& ids, int entry, bool add);
  Match Find(const std::vector<int>& ids) { return FindAndAdd(ids, -1, false); }
  void Add(const std::vector<int>& ids, int entry) { FindAndAdd(ids, entry, true); }
  // Shorthands that intern the list themselves.
  void Add(const ParamList& list, int entry);
  Match Find(const ParamList& list);
  void Clear();
  // Sizes the tables for about `lists` argument lists.
  void Reserve(std::size_t lists);

 private:
  // uint64 key -> int value, linear probing; the all-ones key marks a free slot.
  class FlatTable {
   public:
    static constexpr std::uint64_t kFree = ~std::uint64_t{0};
    int Find(std::uint64_t key) const;  // -1 when absent
    // The value under key, inserting `value` when absent; `inserted` tells which.
    int FindOrInsert(std::uint64_t key, int value, bool& inserted);
    void Clear();

    // Makes room for `count` keys without growing on the way.
    void Reserve(std::size_t count);

   private:
    // Key and value side by side: a probe reads one cache line, not one in each of two arrays.
    struct Slot {
      std::uint64_t key;
      int value;
    };
    void Grow();
    void Rehash(std::size_t capacity);
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
  };

  static std::uint64_t Key(int node, int arg) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(node)) << 32) | static_cast<std::uint32_t>(arg);
  }

  // Interned texts: hash -> first id with that hash; texts whose hash collides chain through
  // nextSameHash_.
  FlatTable argByHash_;
  std::vector<std::string> args_;
  std::vector<int> nextSameHash_;
  FlatTable children_;
  std::vector<int> firstEntry_;  // per node; node 0 is the root
  // The last list walked and the trie nodes its walk reached, one per argument from the end.
  std::vector<int> lastIds_;
  std::vector<int> lastPath_;
  // The numbers of the last list interned, by place.
  std::vector<int> lastInterned_;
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
