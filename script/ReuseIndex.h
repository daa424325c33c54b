#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ob {

class ParamList;

// Finds, among the argument lists written so far, the oldest one with the longest run of equal
// trailing arguments. The lists are kept as a trie of their arguments read from the last one
// backwards (arguments interned to numbers), each trie node remembering the first list that passed
// through it; finding and adding cost the length of the list, so a whole menu stays linear.
//
// A large menu makes the index large, so its layout follows how menus use it: an item's list
// mostly shares its trailing style arguments with the items before it and then goes on alone from
// a text of its own (its link, its caption). Such a lone tail is a chain of new trie nodes with one
// child each; a node keeps its first child in itself, and the nodes of a chain are numbered in a
// row, so a chain is written and read in one sweep of memory. A further child goes with its
// argument's text: each text keeps the first such branch that it labels, so the branch of a new
// text lies beside that text's other data. Only branches labelled by a text that already labels
// one go into a hash table, which stays small. Interned texts lie back to back in one buffer, not
// one allocation each. All of this keeps the work per list from reaching into memory at random,
// which would make a large menu slower per item than a small one.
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
  struct Node {
    int firstEntry;
    int childArg = -1;  // the first child's argument, -1 while the node has none
    int child = -1;
    bool more = false;  // the node has further children
  };
  // Per text: the first further child (of a node whose first child is another) that it labels.
  struct Branch {
    int parent = -1;
    int child = -1;
    bool more = false;  // the text labels further such children, in `children_`
  };

  // (node, argument) -> child for further children whose text already labels a branch, linear
  // probing; node -1 marks a free slot.
  class ChildTable {
   public:
    int Find(int node, int arg) const;  // -1 when absent
    void Insert(int node, int arg, int child);
    void Reserve(std::size_t count);
    void Clear();

   private:
    struct Slot {
      int node;
      int arg;
      int child;
    };
    void Rehash(std::size_t capacity);
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
  };

  // Interned text -> number, linear probing over the texts' hashes; id -1 marks a free slot.
  class TextTable {
   public:
    // The number of `text`, or `next` after adding it (`added` then true).
    int FindOrAdd(std::string_view text, std::uint64_t hash, const ReuseIndex& owner, int next, bool& added);
    // Brings the slot where the search for `hash` starts into the cache.
    void Prefetch(std::uint64_t hash) const;
    void Reserve(std::size_t count);
    void Clear();

   private:
    struct Slot {
      std::uint32_t hash;
      int id;
    };
    void Rehash(std::size_t capacity);
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
  };

  std::string_view Text(int id) const {
    return std::string_view(texts_).substr(textStart_[static_cast<std::size_t>(id)],
                                           textStart_[static_cast<std::size_t>(id) + 1] - textStart_[static_cast<std::size_t>(id)]);
  }
  int Child(int node, int arg) const;
  int AddChild(int node, int arg, int entry);

  TextTable textIds_;
  std::string texts_;                    // every interned text, back to back
  std::vector<std::size_t> textStart_{0};  // text n is [textStart_[n], textStart_[n + 1])
  std::vector<Branch> branches_;           // by text
  std::vector<Node> nodes_;                // node 0 is the root
  ChildTable children_;
  // The last list walked and the trie nodes its walk reached, one per argument from the end.
  std::vector<int> lastIds_;
  std::vector<int> lastPath_;
  // The numbers of the last list interned, by place.
  std::vector<int> lastInterned_;
  // Scratch of Intern: the places whose text is searched, and their hashes.
  std::vector<std::pair<std::size_t, std::uint64_t>> searched_;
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
