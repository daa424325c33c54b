#include "script/ParamList.h"
#include "script/ReuseIndex.h"

#include <gtest/gtest.h>

#include <random>

namespace ob {
namespace {

ParamList List(std::initializer_list<const char*> args) {
  ParamList list;
  for (const char* a : args) list.Add(a);
  return list;
}

// The rule as written: every earlier list, oldest first, strictly longer run replaces.
ReuseIndex::Match PlainScan(const std::vector<ParamList>& pool, const ParamList& list) {
  ReuseIndex::Match best;
  for (std::size_t e = 0; e < pool.size(); ++e) {
    int count = 0;
    std::size_t i = list.size(), j = pool[e].size();
    while (i > 0 && j > 0 && list[i - 1] == pool[e][j - 1]) { --i; --j; ++count; }
    if (count > best.count) { best.count = count; best.entry = static_cast<int>(e); }
  }
  return best;
}

TEST(ReuseIndex, LongestTrailingRunOldestOnTies) {
  ReuseIndex index;
  index.Add(List({"a", "b", "c", "d"}), 0);
  index.Add(List({"x", "y", "c", "d"}), 1);
  index.Add(List({"q", "b", "c", "d"}), 2);
  auto m = index.Find(List({"z", "b", "c", "d"}));
  EXPECT_EQ(m.entry, 0);  // entries 0 and 2 share three; the older wins
  EXPECT_EQ(m.count, 3);
  m = index.Find(List({"z", "z", "c", "d"}));
  EXPECT_EQ(m.entry, 0);
  EXPECT_EQ(m.count, 2);
  m = index.Find(List({"a", "b", "c", "e"}));
  EXPECT_EQ(m.entry, -1);
  EXPECT_EQ(m.count, 0);
  // Lists of another length still compare from the end.
  m = index.Find(List({"c", "d"}));
  EXPECT_EQ(m.entry, 0);
  EXPECT_EQ(m.count, 2);
}

TEST(ReuseIndex, WriteRule) {
  struct Case { int entry, count; std::size_t length; int reference; std::size_t leading; };
  const Case cases[] = {
      {-1, 0, 5, -1, 5},  // nothing shared: plain call
      {3, 2, 5, 3, 3},
      {3, 4, 5, 3, 2},  // one short of the whole list: two leading arguments, not one
      {3, 5, 5, 3, 0},  // all equal: "[]"
      {3, 1, 2, -1, 2},  // cut to nothing: plain call
      {3, 1, 1, 3, 0},
  };
  for (const Case& c : cases) {
    ReuseChoice choice = ChooseReuse({c.entry, c.count}, c.length);
    EXPECT_EQ(choice.reference, c.reference) << c.count << "/" << c.length;
    EXPECT_EQ(choice.leading, c.leading) << c.count << "/" << c.length;
  }
}

TEST(ReuseIndex, AgreesWithPlainScanOnRandomLists) {
  // Small alphabets make long shared runs (runs part and meet again deep in the lists); some lists
  // are only looked up, never added, as with items that may be invisible.
  struct Case { unsigned seed; int letters; std::size_t maxLength; };
  for (const Case& c : {Case{7, 3, 8}, Case{11, 2, 20}, Case{13, 5, 48}, Case{17, 1, 6}}) {
    std::mt19937 rng(c.seed);
    std::vector<ParamList> pool;
    ReuseIndex index;
    for (int n = 0; n < 600; ++n) {
      ParamList list;
      std::size_t len = 1 + rng() % c.maxLength;
      for (std::size_t i = 0; i < len; ++i) list.Add(std::string(1, static_cast<char>('a' + rng() % c.letters)));
      const bool add = rng() % 5 != 0;
      std::vector<int> ids;
      index.Intern(list, ids);
      auto fast = index.FindAndAdd(ids, static_cast<int>(pool.size()), add);
      auto slow = PlainScan(pool, list);
      ASSERT_EQ(fast.entry, slow.entry) << c.seed << "/" << n;
      ASSERT_EQ(fast.count, slow.count) << c.seed << "/" << n;
      if (add) pool.push_back(list);
    }
  }
}

TEST(ReuseIndex, AgreesWithPlainScanOnMenuLikeLists) {
  // Lists as a menu's items make them: a head of texts mostly of their own (captions, links; a few
  // repeat) before a tail from a handful of styles. Thousands of texts make the tables grow past
  // their first size, with and without sizing them first; the heads make long lone chains, and
  // repeated texts branch off them again.
  for (const std::size_t reserve : {std::size_t{0}, std::size_t{1500}}) {
    std::mt19937 rng(23);
    std::vector<ParamList> pool;
    ReuseIndex index;
    index.Reserve(reserve);
    for (int n = 0; n < 1500; ++n) {
      ParamList list;
      const std::size_t head = 1 + rng() % 3;
      for (std::size_t i = 0; i < head; ++i) list.Add("\"t" + std::to_string(rng() % 4000) + "\"");
      const unsigned style = rng() % 4;
      const std::size_t tail = 2 + style;
      for (std::size_t i = 0; i < tail; ++i) list.Add(std::to_string(style * 10 + i % (1 + style)));
      const bool add = rng() % 7 != 0;
      std::vector<int> ids;
      index.Intern(list, ids);
      auto fast = index.FindAndAdd(ids, static_cast<int>(pool.size()), add);
      auto slow = PlainScan(pool, list);
      ASSERT_EQ(fast.entry, slow.entry) << reserve << "/" << n;
      ASSERT_EQ(fast.count, slow.count) << reserve << "/" << n;
      if (add) pool.push_back(list);
    }
  }
}

}  // namespace
}  // namespace ob
