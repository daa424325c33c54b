/*
 * Carries values between one bound row of a settings page and the records of the current
 * selection. Reading goes from Sources through Show, which folds the values into one text or a
 * mixed mark, to DisplayText. Writing goes from StoredText through Targets to the field setters
 * and ends in NotifyWritten. Sources and Targets each apply the tab rule in their own code, so a
 * change to the rule has to be made in both.
 */
#include "settings/BindingRow.h"

#include "model/GlobalSettings.h"
#include "model/MenuModel.h"
#include "model/MenuNode.h"
#include "model/ValueText.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace ob {

namespace {

bool SameText(const std::string& a, const std::string& b, bool caseless) {
  if (!caseless) return a == b;
  // The size test has to come first, because std::equal with three iterators would read past the
  // end of a shorter b. The casts keep tolower defined for bytes above 0x7F, which may be negative
  // as char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Trim(std::string_view text, bool white) {
  auto blank = [white](char c) { return c == ' ' || (white && (c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f')); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

TabRuleTargets ResolveTabRule(const std::vector<MenuNode*>& owners, bool tabMenu) {
  TabRuleTargets rule;
  if (owners.size() == 1 && !owners.front()->parent) {
    rule.popups = owners;
    return rule;
  }
  if (!tabMenu) {
    rule.popups = owners;
    return rule;
  }
  // In a tab menu the popups below the root share the value kept in the settings. With the root
  // and two sub-popups selected, the result is toSettings plus the root; with just the two
  // sub-popups, popups stays empty.
  rule.toSettings = true;
  for (MenuNode* owner : owners)
    if (!owner->parent) rule.popups.push_back(owner);
  return rule;
}

// Each entry points at a field inside row, so row must outlive the returned list. The order
// matters too: Show takes the first entry as the value to display.
std::vector<FieldTarget> SettingsEdit::Sources(const BindingRow& row, const SettingsContext& context) {
  std::vector<FieldTarget> sources;
  if (row.has(kBindTabRule) && row.tabField.valid()) {
    const std::vector<MenuNode*> owners = context.Nodes(row.collection);
    if (owners.empty()) return sources;
    GlobalSettings* settings = context.Settings();
    const bool single = owners.size() == 1 && !owners.front()->parent;
    if (!context.IsTabMenu() || !settings || single) {
      for (MenuNode* owner : owners) sources.push_back({{owner, nullptr}, &row.field});
      return sources;
    }
    // The popups below the top level use the values kept in the settings; a selected top-level
    // popup that differs from them makes the display mixed.
    sources.push_back({{nullptr, settings}, &row.tabField});
    for (MenuNode* owner : owners)
      if (!owner->parent) sources.push_back({{owner, nullptr}, &row.field});
    return sources;
  }
  for (const RecordRef& record : context.Records(row.collection)) sources.push_back({record, &row.field});
  return sources;
}

std::vector<FieldTarget> SettingsEdit::Targets(const BindingRow& row, const SettingsContext& context) {
  std::vector<FieldTarget> targets;
  if (row.has(kBindTabRule) && row.tabField.valid()) {
    GlobalSettings* settings = context.Settings();
    // IsTabMenu asks the context for the settings afresh, so the pointer fetched above is tested
    // as well before the rule may direct a write to it.
    const TabRuleTargets rule = ResolveTabRule(context.Nodes(row.collection), context.IsTabMenu() && settings);
    if (rule.toSettings) targets.push_back({{nullptr, settings}, &row.tabField});
    for (MenuNode* owner : rule.popups) targets.push_back({{owner, nullptr}, &row.field});
    return targets;
  }
  std::vector<RecordRef> records = context.Records(row.collection);
  if (row.expand) records = row.expand(row, context, std::move(records));
  // The records may name one object more than once. The set is keyed on the object's address, so
  // the first mention keeps its place and later ones are skipped.
  std::unordered_set<const void*> seen;
  for (const RecordRef& record : records) {
    const void* key = record.node ? static_cast<const void*>(record.node) : static_cast<const void*>(record.global);
    if (seen.insert(key).second) targets.push_back({record, &row.field});
  }
  return targets;
}

ShownValue SettingsEdit::Show(const BindingRow& row, const SettingsContext& context) {
  ShownValue shown;
  const std::vector<FieldTarget> sources = Sources(row, context);
  if (sources.empty()) return shown;
  shown.any = true;
  shown.text = sources.front().field->get(sources.front().record);
  if (row.has(kBindNoMixed)) return shown;
  const bool caseless = row.has(kBindCaseless);
  for (std::size_t i = 1; i < sources.size(); ++i) {
    if (!SameText(sources[i].field->get(sources[i].record), shown.text, caseless)) {
      shown.mixed = true;
      break;
    }
  }
  return shown;
}

std::string SettingsEdit::DisplayText(const BindingRow& row, const ShownValue& shown) {
  if (!shown.any || shown.mixed) return {};
  std::string text = shown.text;
  // The number test comes first so that other text is left alone. "-1" is blanked by either flag,
  // while "0" is blanked just by the second one.
  if (row.has(kBindEmptyIfNegative) && IsNumber(text) && ReadInt(text) < 0) return {};
  if (row.has(kBindEmptyIfNotPositive) && IsNumber(text) && ReadInt(text) <= 0) return {};
  if (row.has(kBindPercentBlank)) text = ReplaceAll(text, "%20", " ");
  return text;
}

std::string SettingsEdit::StoredText(const BindingRow& row, std::string_view value) {
  if (row.has(kBindTrimWhite)) return std::string(Trim(value, true));
  if (row.has(kBindTrimBlanks)) return std::string(Trim(value, false));
  return std::string(value);
}

int SettingsEdit::Write(const BindingRow& row, std::string_view value, SettingsContext& context) {
  const std::string stored = StoredText(row, value);
  std::vector<RecordRef> written;
  for (const FieldTarget& target : Targets(row, context))
    if (target.field->set(target.record, stored)) written.push_back(target.record);
  // All fields are set before the first notification, so a listener that reads the other records
  // finds their new values. Records whose setter returned false are neither reported nor counted.
  NotifyWritten(written, context);
  return static_cast<int>(written.size());
}

void SettingsEdit::NotifyWritten(const std::vector<RecordRef>& records, SettingsContext& context) {
  MenuModel* model = context.Model();
  if (!model) return;
  // Nodes are reported one by one, while any number of settings records collapse into a single
  // notification after them.
  bool settings = false;
  for (const RecordRef& record : records) {
    if (record.node) model->NotifyChanged(MenuChange::kContentChanged, record.node);
    else if (record.global) settings = true;
  }
  if (settings) model->NotifyChanged(MenuChange::kSettingsChanged, nullptr);
}

}  // namespace ob
