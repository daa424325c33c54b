#pragma once

#include "settings/FieldAccess.h"
#include "settings/SettingsContext.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

// A settings page is declared as a table of binding rows: each row ties one control of the page to
// one field of the records of one selection collection, names the undo label of a change and says
// where the row departs from the common editing pattern. SettingsEdit shows and writes rows the
// same way for every page.
namespace ob {

// Row options.
enum BindingOption : unsigned {
  kBindNoMixed = 0x0001,         // shows the first record only, never a mixed state
  kBindTrimBlanks = 0x0002,      // the written text loses blanks at both ends
  kBindTrimWhite = 0x0004,       // the written text loses blanks, tabs and line ends at both ends
  kBindCaseless = 0x0008,        // records differing only in letter case count as equal
  kBindEmptyIfNegative = 0x0010,   // a negative number shows as an empty text
  kBindEmptyIfNotPositive = 0x0020,  // zero or less shows as an empty text
  kBindRefreshAfter = 0x0040,    // the page refreshes after the write (the enabling rules follow)
  kBindTabRule = 0x0080,         // popup rows: Tab menus keep the value in tab_field (see below)
  kBindToggle = 0x0100,          // an image button that flips its pressed state and writes 1 or 0
  kBindChecked = 0x0200,         // a radio button that writes only when it ends up checked
  kBindPercentBlank = 0x0400,    // "%20" is shown as a blank
  kBindNoText = 0x0800,          // a button row: writes its value, shows nothing
};

struct BindingRow;

// Replaces the records a write goes to (the item size sharing rule, for example).
using TargetExpander = std::vector<RecordRef> (*)(const BindingRow& row, const SettingsContext& context,
                                                 std::vector<RecordRef> targets);

struct BindingRow {
  const char* control;  // object name of the control on the page
  Collection collection;
  FieldAccess field;
  int label;             // string id of the undo label
  unsigned options = 0;
  int value = 0;         // radio buttons and pressed-image buttons: the value the control stands for
  const char* buddy = nullptr;  // colour rows: the colour button beside the edit
  FieldAccess tabField = {};    // kBindTabRule: the field of the menu's settings used in Tab menus
  TargetExpander expand = nullptr;

  bool has(unsigned option) const { return (options & option) != 0; }
};

using BindingTable = std::span<const BindingRow>;

// One record of a write: the record and the field written there (a Tab menu writes some values to
// a field of the menu's settings instead of the popup's own).
struct FieldTarget {
  RecordRef record;
  const FieldAccess* field;
};

// What a row shows: the first record's value, and whether another record differs.
struct ShownValue {
  bool any = false;    // false: the collection is empty, the control is left as it is
  bool mixed = false;
  std::string text;    // the first record's value (before the row's display rules)
};

// Shows and writes rows by the common editing pattern.
class SettingsEdit {
 public:
  // The records shown: the first supplies the value, the others are compared with it.
  static std::vector<FieldTarget> Sources(const BindingRow& row, const SettingsContext& context);
  // The records a user change of the row is written to.
  static std::vector<FieldTarget> Targets(const BindingRow& row, const SettingsContext& context);

  static ShownValue Show(const BindingRow& row, const SettingsContext& context);
  // The text a control of the row shows for a value (display rules; mixed gives an empty text).
  static std::string DisplayText(const BindingRow& row, const ShownValue& shown);
  // The text written for a user's value (the row's trim rules).
  static std::string StoredText(const BindingRow& row, std::string_view value);

  // Writes the value to every target and tells the model which records changed. Announces nothing:
  // the page announces the row's label after its own follow-up (a refresh). Returns the number of
  // records written.
  static int Write(const BindingRow& row, std::string_view value, SettingsContext& context);
  // Tells the model about records written directly (by page code).
  static void NotifyWritten(const std::vector<RecordRef>& records, SettingsContext& context);
};

// The Tab rule of the popup pages: with exactly one popup selected that is the top-level popup, only
// it; otherwise in a Tab menu the menu's settings and the selected top-level popups; otherwise every
// selected popup.
struct TabRuleTargets {
  bool toSettings = false;
  std::vector<MenuNode*> popups;
};
TabRuleTargets ResolveTabRule(const std::vector<MenuNode*>& owners, bool tabMenu);

}  // namespace ob
