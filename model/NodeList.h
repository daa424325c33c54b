/*
 * Wraps a vector of owning pointers so that readers see plain MenuNode pointers and cannot change
 * which nodes the list holds. Reading goes through the index operator, front, back and the
 * iterators, all of which unwrap the stored unique_ptr. The functions that change the sequence are
 * private and reached through the two friend classes. Constness covers the list alone: a node
 * obtained from a const list can still be modified.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace ob {

// A forward declaration suffices for the pointers held here, but deleting a node needs the full
// type, so the list's destructor is only declared in this header.
class MenuNode;

// The child nodes of a popup, in menu order. The list owns them; everyone reads it as a sequence of
// plain MenuNode pointers (range-for, indexing, reverse iteration), and only the tree operations of
// MenuNode and MenuModel change it.
class NodeList {
  using Storage = std::vector<std::unique_ptr<MenuNode>>;

 public:
  // Dereferencing yields the pointer by value, so assigning through an iterator cannot relink a
  // node. It wraps a vector iterator and follows the same validity rules: an insertion or removal
  // in the list can invalidate it.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = MenuNode*;
    using difference_type = std::ptrdiff_t;
    using pointer = MenuNode* const*;
    using reference = MenuNode*;

    const_iterator() = default;
    explicit const_iterator(Storage::const_iterator at) : at_(at) {}
    MenuNode* operator*() const { return at_->get(); }
    MenuNode* operator[](difference_type n) const { return at_[n].get(); }
    const_iterator& operator++() { ++at_; return *this; }
    // The inner iterator advances while its old position is wrapped and returned.
    const_iterator operator++(int) { return const_iterator(at_++); }
    const_iterator& operator--() { --at_; return *this; }
    const_iterator operator--(int) { return const_iterator(at_--); }
    const_iterator& operator+=(difference_type n) { at_ += n; return *this; }
    const_iterator& operator-=(difference_type n) { at_ -= n; return *this; }
    // The iterator is taken by value, so the caller's own one does not move.
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    // Both iterators must come from the same list; end() - begin() equals size().
    friend difference_type operator-(const_iterator a, const_iterator b) { return a.at_ - b.at_; }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

   private:
    Storage::const_iterator at_;
  };
  using iterator = const_iterator;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;
  using value_type = MenuNode*;
  using size_type = std::size_t;

  NodeList() = default;
  NodeList(const NodeList&) = delete;
  NodeList& operator=(const NodeList&) = delete;
  ~NodeList();

  std::size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  // The index is not checked and must be below size(); likewise front() and back() need a list
  // that is not empty.
  MenuNode* operator[](std::size_t index) const { return nodes_[index].get(); }
  MenuNode* front() const { return nodes_.front().get(); }
  MenuNode* back() const { return nodes_.back().get(); }
  const_iterator begin() const { return const_iterator(nodes_.begin()); }
  const_iterator end() const { return const_iterator(nodes_.end()); }
  // A reverse iterator reads the element before its base, so with three nodes rbegin() yields
  // index 2 and the walk stops after index 0.
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

 private:
  friend class MenuNode;
  friend class MenuModel;
  void Insert(std::size_t index, std::unique_ptr<MenuNode> node);
  std::unique_ptr<MenuNode> Take(std::size_t index);
  // Only the owning pointers trade places; the nodes stay at their addresses, so MenuNode pointers
  // held elsewhere remain valid.
  void Swap(std::size_t a, std::size_t b) { nodes_[a].swap(nodes_[b]); }
  void Reserve(std::size_t count);
  // Hands every node over (for the destructor of a deep tree, which must not recurse).
  Storage TakeAll();

  Storage nodes_;
};

}  // namespace ob
