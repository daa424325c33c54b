#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ob {

// The deliverables that carry a string table of their own.
enum class StringTableName { Orbalune, Tessarine, Addin };

// One deliverable's table of user-visible texts, addressed by number.
class StringTable {
 public:
  // Reads lines "id<TAB>text" (text escapes \r \n \t \\); '#' lines and blank lines are skipped.
  // The first entry of an id wins; later ones and lines that are not entries are remembered so a
  // test can reject a table that has them.
  static StringTable Parse(std::string_view source);

  // The text of that id; empty when the table has none.
  std::string Get(unsigned id) const;
  bool Has(unsigned id) const { return texts_.count(id) != 0; }
  std::size_t size() const { return texts_.size(); }

  const std::vector<unsigned>& duplicateIds() const { return duplicates_; }
  const std::vector<std::string>& badLines() const { return badLines_; }

 private:
  std::unordered_map<unsigned, std::string> texts_;
  std::vector<unsigned> duplicates_;
  std::vector<std::string> badLines_;
};

// The embedded table of a deliverable, parsed on first use (thread-safe).
const StringTable& GetStringTable(StringTableName name);

// Chooses the table LoadString reads: the designer's by default; the converter and the add-in
// select theirs at start-up.
void SelectStringTable(StringTableName name);

// The text of that id in the selected table; empty when absent.
std::string LoadString(unsigned id);

}  // namespace ob
