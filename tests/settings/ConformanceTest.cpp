// Walks every row of every settings page's binding table through the common editing pattern:
// differing records show a mixed state, a refresh writes nothing, a user's edit reaches every
// selected record (and no other), the row's label is announced, the edit is one undo step, and Undo
// and Redo bring all records back and forth. What the edit reaches is read from the saved menu file
// and the page script, where the table of PageExpectations.cpp (written apart from the pages) says
// the control's value lies: a row bound to another field than its control's fails.

#include "tests/support/TestAppContext.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/CSmartEdit.h"
#include "controls/ui/HoverButtons.h"
#include "app/preview/PreviewLayout.h"
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "pgt/MenuFileWriter.h"
#include "platform/XmlDocument.h"
#include "model/ValueText.h"
#include "resources/ControlIds.h"
#include "settings/BindingRow.h"
#include "settings/ui/COBSettingsPage.h"
#include "script/ScriptGenerator.h"
#include "settings/ui/SettingsPages.h"
#include "tests/settings/PageExpectations.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/TestPaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace ob::test {
namespace {

// What a page needs of the menu before a row's control can be used (a menu type that shows the
// control, a switch that enables it), by dialog id.
using Preparation = std::function<void(SettingsFixture&, const BindingRow&)>;
const std::map<int, Preparation>& Preparations() {
  static std::map<int, Preparation> table = {
      {4199,
       [](SettingsFixture& fx, const BindingRow& row) {
         GlobalSettings& g = *fx.menu.GetGlobalSettings();
         const std::string_view id = row.control;
         const bool coordinate = id == ctl::kGlobalGeneralX || id == ctl::kGlobalGeneralY ||
                                 id == ctl::kGlobalGeneralXScroll || id == ctl::kGlobalGeneralYScroll;
         g.type.Set(coordinate ? kMenuFloat : id == ctl::kGlobalGeneralName ? kMenuCustom : kMenuStatic);
         g.stretch_width.Set(true);
         g.click_show.Set(1);  // once: the highlight box is enabled
         g.hide_sub.Set(true);
       }},
      {4200, [](SettingsFixture& fx, const BindingRow&) { fx.menu.GetGlobalSettings()->type.Set(kMenuTab); }},
      // The unit list works only while the size is a number every unit admits.
      {4142,
       [](SettingsFixture& fx, const BindingRow& row) {
         for (int i = 0; i < 3; ++i)
           for (int state = 0; state < 2; ++state) fx.Node({0, i})->MutableItem().font.size(state).Set("1", 0);
       }},
      // The status text is edited only while "Use default" is off.
      {4141,
       [](SettingsFixture& fx, const BindingRow&) {
         for (int i = 0; i < 3; ++i) {
           fx.Node({0, i})->MutableItem().general.status_default.Set(false);
           fx.Node({0, i})->MutableItem().general.status.SetValue("Go");
         }
       }},
      // The image page edits image items.
      {4143,
       [](SettingsFixture& fx, const BindingRow&) {
         for (int i = 0; i < 3; ++i) fx.Node({0, i})->MutableItem().general.type.Set(2);
       }},
      // Second set: the switches that enable a row's control.
      {4153,  // shadow size and colour only while every popup has a shadow
       [](SettingsFixture& fx, const BindingRow&) {
         for (int i = 0; i < 3; ++i) fx.Node({i})->MutablePopup().shadow_type.Set(1);
       }},
      {4188,  // multi-column controls while it is on; the colour while not transparent
       [](SettingsFixture& fx, const BindingRow& row) {
         for (int i = 0; i < 3; ++i) {
           fx.Node({i})->MutablePopup().mc_enable.Set(std::string_view(row.control) != ctl::kMultiColumnEnable);
           fx.Node({i})->MutablePopup().sepa_transparent.Set(false);
         }
       }},
      {4177,  // cross-frame controls while the menu is on; left/right need a vertical top popup
       [](SettingsFixture& fx, const BindingRow& row) {
         const std::string_view id = row.control;
         fx.menu.GetGlobalSettings()->cross_frame.created = id == ctl::kCrossFrameCreate ? 0 : 1;
         fx.root()->MutablePopup().display.Set(
             id == ctl::kCrossFrameLeftToRight || id == ctl::kCrossFrameRightToLeft ? 1 : 0);
       }},
      {4159,  // the highlight boxes while auto highlight (and auto show) are on
       [](SettingsFixture& fx, const BindingRow&) {
         HighlightValue& h = fx.menu.GetGlobalSettings()->highlight;
         for (int bit : {0, 27, 28}) h.SetBit(bit, true);
       }},
      {4187, [](SettingsFixture& fx, const BindingRow&) { fx.menu.GetGlobalSettings()->advanced.Set(true); }},
      {4161,  // the sizes while scrolling is on with a maximum size
       [](SettingsFixture& fx, const BindingRow&) {
         for (ScrollSettings* b : {&fx.menu.GetGlobalSettings()->scroll_h, &fx.menu.GetGlobalSettings()->scroll_v}) {
           b->enable_scroll.Set(true);
           b->enable_custom.Set(1);
         }
       }},
  };
  // The scrolling style pages show the vertical scroll bar (the only one switched on), with a style.
  for (int dialog : {4162, 4163, 4164})
    table.emplace(dialog, [](SettingsFixture& fx, const BindingRow&) {
      GlobalSettings& g = *fx.menu.GetGlobalSettings();
      g.scroll_h.enable_scroll.Set(false);
      g.scroll_v.enable_scroll.Set(true);
      g.scroll_v.border_style.Set(1);
      g.scroll_v.bg_out_transparent.Set(false);  // the colours are edited while not transparent
      g.scroll_v.bg_over_transparent.Set(false);
    });
  return table;
}

std::vector<std::string> Values(const BindingRow& row, const std::vector<FieldTarget>& targets) {
  std::vector<std::string> values;
  for (const FieldTarget& t : targets) values.push_back(t.field->get(t.record));
  return values;
}

// Every field of the page over every record of its collections: a refresh must leave them all.
std::vector<std::string> PageState(const COBSettingsPage& page, SettingsFixture& fx) {
  std::vector<std::string> state;
  for (const BindingRow& row : page.bindings())
    for (const FieldTarget& t : SettingsEdit::Sources(row, fx)) state.push_back(t.field->get(t.record));
  return state;
}

// Sets a field and says whether the record then holds exactly that value.
bool Put(const FieldTarget& t, const std::string& value) {
  t.field->set(t.record, value);
  return t.field->get(t.record) == value;
}

QPoint IndicatorCenter(QAbstractButton* button, QStyle::SubElement element) {
  QStyleOptionButton option;
  option.initFrom(button);
  return button->style()->subElementRect(element, &option, button).center();
}

// ---- where a value lies in the menu file and in the page script ----

std::vector<int> PathOf(const MenuNode* node) {
  std::vector<int> path;
  for (; node && node->parent; node = node->parent) {
    const auto& siblings = node->parent->popup->nodes;
    path.insert(path.begin(), static_cast<int>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin()));
  }
  return path;
}

XmlNode NthChild(XmlNode parent, std::string_view name, int index) {
  for (XmlNode c = parent ? parent.FirstChildElement() : XmlNode(); c; c = c.NextSiblingElement())
    if (c.Name() == name && index-- == 0) return c;
  return {};
}

// The `layer` of the popup owned by the node at the path.
XmlNode LayerOf(XmlNode root, const std::vector<int>& path) {
  XmlNode layer = root.Child("layer");
  for (int index : path) layer = NthChild(layer, "node", index).Child("layer");
  return layer;
}

// The `li` of the node at the path in the item tree; a nested `ul` follows its item.
XmlNode TreeLine(XmlNode root, const std::vector<int>& path) {
  XmlNode list = root.Child("ul");
  XmlNode line;
  for (std::size_t i = 0; i < path.size(); ++i) {
    line = NthChild(list, "li", path[i]);
    if (i + 1 < path.size()) list = line.NextSiblingElement();
  }
  return line;
}

bool IsNodeRecord(Collection c) {
  return c != Collection::PopupOwners && c != Collection::SubPopupOwners && c != Collection::GlobalSettings &&
         c != Collection::ScrollGeneral && c != Collection::HorizontalScroll && c != Collection::VerticalScroll;
}

// The text the file holds for the expectation's element and attribute, for one record.
std::string FileValue(const XmlDocument& xml, const Expectation& e, const BindingRow& row, const RecordRef& r) {
  const XmlNode root = xml.DocumentElement();
  std::string_view path = e.element;
  XmlNode at;
  if (path.substr(0, 2) == "li") {
    at = TreeLine(root, PathOf(r.node));
    path.remove_prefix(path.size() > 2 ? 3 : 2);
  } else if (row.collection == Collection::PopupOwners || row.collection == Collection::SubPopupOwners) {
    at = LayerOf(root, PathOf(r.node)).Child("setting");
  } else if (IsNodeRecord(row.collection)) {
    const std::vector<int> nodePath = PathOf(r.node);
    at = NthChild(LayerOf(root, std::vector<int>(nodePath.begin(), nodePath.end() - 1)), "node", nodePath.back());
  } else {
    at = root;
  }
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    at = at.Child(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  if (!at) return "<no element " + std::string(e.element) + ">";
  if (!e.attribute) return at.Text();
  if (!at.HasAttribute(e.attribute)) return "<no attribute " + std::string(e.attribute) + ">";
  return at.Attribute(e.attribute);
}

// Whether the file's text stands for the value a row wrote.
bool FileHolds(const Expectation& e, const std::string& text, const std::string& value) {
  switch (e.form) {
    case FileForm::kText: return DecodeValueText(text) == value;
    case FileForm::kBit: return ((ReadInt(text) >> e.bit) & 1) == (ReadInt(value) != 0 ? 1 : 0);
    case FileForm::kEncoding: {
      const int choice = ReadInt(value);
      return choice >= 0 && choice < kEncodingCount &&
             text == PageEncodings()[static_cast<std::size_t>(choice)].charset;
    }
    case FileForm::kClickMethod: {
      const int bits = ReadInt(text);
      return ((bits & 1) ? 1 : (bits & 4) ? 2 : 0) == ReadInt(value);
    }
  }
  return false;
}

// The menu as saved to a file and read back.
void SaveAndRead(SettingsFixture& fx, XmlDocument& read) {
  const std::filesystem::path file = FreshDir("conformance") / "menu.pgt";
  XmlDocument written;
  EXPECT_TRUE(BuildMenuDocument(written, fx.menu));
  EXPECT_EQ(written.SaveFile(file.string()), XmlStatus::Ok);
  EXPECT_EQ(read.LoadFile(file.string()), XmlStatus::Ok);
}

// The popup number of a node's popup in the page script: depth first, the root's 0.
int PopupNumber(const MenuNode* root, const MenuNode* owner) {
  int next = 0;
  std::vector<const MenuNode*> stack{root};
  while (!stack.empty()) {
    const MenuNode* n = stack.back();
    stack.pop_back();
    if (!n->popup) continue;
    if (n == owner) return next;
    ++next;
    for (auto it = n->popup->nodes.rbegin(); it != n->popup->nodes.rend(); ++it) stack.push_back(*it);
  }
  return -1;
}

// The arguments of the call a value becomes, for one record (the whole script for kWholeCall).
std::vector<std::string> ScriptArgs(SettingsFixture& fx, const Expectation& e, const RecordRef& r) {
  MenuPagelet& menu = fx.menu;
  ParamList list;
  switch (e.call) {
    case ScriptCall::kNone: return {};
    case ScriptCall::kMenu: return BuildGlobalParams(menu, kPublishedPage).args();
    case ScriptCall::kPopup: BuildPopupParams(menu, list, *r.node, kPublishedPage); break;
    case ScriptCall::kItem: BuildItemParams(menu, list, *r.node, kPublishedPage); break;
    case ScriptCall::kColumn: BuildColumnParams(menu, r.node->popup.get(), list, kPublishedPage); break;
    case ScriptCall::kCrossFrame: BuildCrossFrameParams(menu, list); break;
    case ScriptCall::kScrollH: BuildScrollParams(menu, 0, list, kPublishedPage); break;
    case ScriptCall::kScrollV: BuildScrollParams(menu, 1, list, kPublishedPage); break;
    case ScriptCall::kItemSize: {
      // The width and height after the list of the item's call.
      const std::string script = GenerateScript(menu, kPublishedPage);
      const std::vector<int> path = PathOf(r.node);
      const std::string id = "(\"p" + std::to_string(PopupNumber(fx.root(), r.node->parent)) + "i" +
                             std::to_string(path.back()) + "\"";
      const std::size_t at = script.find(id);
      if (at == std::string::npos) return {};
      std::smatch m;
      const std::string rest = script.substr(at);
      if (!std::regex_search(rest, m, std::regex(R"(\](?:,(-?\d+),(-?\d+))?\);)"))) return {};
      return {m[1].matched ? m[1].str() : "0", m[2].matched ? m[2].str() : "0"};
    }
  }
  // A value that switches a call on or off shows in the script, or in the call's list as its
  // builder makes it (calls of popups the script leaves out).
  if (e.position == kWholeCall) return {GenerateScript(menu, kPublishedPage) + "|" + list.Join()};
  return list.args();
}

std::string ArgAt(const std::vector<std::string>& args, const Expectation& e) {
  const std::size_t at = e.position == kWholeCall ? 0 : static_cast<std::size_t>(e.position);
  return at < args.size() ? args[at] : "<no argument " + std::to_string(e.position) + ">";
}

struct RowCase {
  std::string first, other;  // the values the selected records start with
  std::function<std::string()> act;  // the user's edit; returns the value every target must hold
  std::function<bool()> mixedShown;
};

RowCase CaseFor(COBSettingsPage& page, const BindingRow& row, QWidget* w, const FieldTarget& probe) {
  RowCase c;
  auto otherOf = [&](int value) {
    const std::string up = FormatInt(value + 1), down = FormatInt(value - 1);
    return Put(probe, up) ? up : down;
  };
  if (auto* number = qobject_cast<CNumberEdit*>(w)) {
    const int lo = std::max(number->model().minimum(), -100000);
    c.first = FormatInt(lo + 1);
    c.other = FormatInt(lo + 2);
    const std::string typed = FormatInt(lo + 3);
    c.act = [number, typed] {
      number->setFocus();
      QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(number, QString::fromStdString(typed));
      return typed;
    };
    c.mixedShown = [number] { return number->text().isEmpty(); };
  } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
    c.first = "1";
    c.other = "0";
    c.act = [check] {
      QTest::mouseClick(check, Qt::LeftButton, {}, IndicatorCenter(check, QStyle::SE_CheckBoxIndicator));
      EXPECT_EQ(check->checkState(), Qt::Unchecked) << "a click on a mixed box clears it";
      return std::string("0");
    };
    c.mixedShown = [check] { return check->checkState() == Qt::PartiallyChecked; };
  } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
    c.first = otherOf(row.value);
    c.other = FormatInt(row.value);
    c.act = [radio, &row] {
      QTest::mouseClick(radio, Qt::LeftButton, {}, IndicatorCenter(radio, QStyle::SE_RadioButtonIndicator));
      return FormatInt(row.value);
    };
    c.mixedShown = [radio] { return !radio->isChecked(); };
  } else if (auto* button = qobject_cast<CHoverButton*>(w)) {
    if (row.has(kBindToggle)) {
      c.first = "1";
      c.other = "0";
      c.act = [button] {
        QTest::mouseClick(button, Qt::LeftButton);
        return std::string("1");
      };
    } else {
      c.first = FormatInt(row.value == 0 ? 1 : row.value - 1);
      c.other = otherOf(ReadInt(c.first));
      if (c.other == FormatInt(row.value)) c.other = c.first;
      c.act = [button, &row] {
        QTest::mouseClick(button, Qt::LeftButton);
        return FormatInt(row.value);
      };
    }
    c.mixedShown = [button] { return !button->checkedFlag(); };
  } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
    if (combo->isEditable()) {
      c.first = "Alpha";
      c.other = "beta";
      c.act = [combo, &row] {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), " Gamma ");
        return SettingsEdit::StoredText(row, " Gamma ");
      };
      c.mixedShown = [combo] { return combo->currentText().isEmpty(); };
    } else {
      c.first = "1";
      c.other = combo->count() > 2 ? "2" : "0";
      c.act = [combo] {
        combo->setFocus();
        // One step through the list, to an entry the records do not all hold.
        QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        return FormatInt(combo->currentIndex());
      };
      c.mixedShown = [combo] { return combo->currentIndex() == -1; };
    }
  } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // Colours, numbers (a font size) or words, as the field holds.
    const bool colour = row.buddy != nullptr;
    const bool number = !colour && IsNumericText(probe.field->get(probe.record));
    c.first = colour ? "#112233" : number ? "7" : "Alpha";
    c.other = colour ? "#445566" : number ? "9" : "beta";
    const std::string typed = colour ? "#ABCDEF" : number ? "11" : " Gamma ";
    c.act = [edit, &row, typed] {
      edit->setFocus();
      edit->selectAll();
      QTest::keyClicks(edit, QString::fromStdString(typed));
      return SettingsEdit::StoredText(row, typed);
    };
    c.mixedShown = [edit] { return edit->text().isEmpty(); };
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
    c.first = "Alpha";
    c.other = "beta";
    c.act = [plain, &row] {
      plain->setFocus();
      plain->selectAll();
      QTest::keyClicks(plain, " Gamma ");
      return SettingsEdit::StoredText(row, " Gamma ");
    };
    c.mixedShown = [plain] { return plain->toPlainText().isEmpty(); };
  }
  return c;
}

class PageConformance : public ::testing::TestWithParam<int> {
 protected:
  // Pages that list library folders ask the application for them.
  TestAppContext context_;
};

TEST_P(PageConformance, EveryRowFollowsTheEditingPattern) {
  int count = 0;
  const SettingsPageEntry& entry = SettingsPageEntries(count)[GetParam()];
  COBSettingsPage* page = entry.get();
  ASSERT_NE(page, nullptr);
  page->Create();
  page->resize(page->initialSize());
  page->show();
  // Pages whose controls are no record fields (conditions, disabling, cursors, the style gallery)
  // have their own tests.
  if (page->bindings().empty()) GTEST_SKIP() << "page " << page->dialogId() << " has no binding rows";
  for (const BindingRow& row : page->bindings()) {
    SCOPED_TRACE(std::string("page ") + std::to_string(page->dialogId()) + " row " + row.control + " field " +
                 row.field.element + "." + row.field.name);
    EXPECT_TRUE(IsDescribedField(row.field)) << "rows name fields of the record descriptors";
    QWidget* w = page->control(row.control);
    ASSERT_NE(w, nullptr) << "the row's control is on the page";

    SettingsFixture fx;
    if (auto prepare = Preparations().find(page->dialogId()); prepare != Preparations().end()) prepare->second(fx, row);
    fx.SelectForCollection(row.collection);
    page->SetContext(&fx);
    std::vector<FieldTarget> sources = SettingsEdit::Sources(row, fx);
    ASSERT_FALSE(sources.empty()) << "the fixture selects records for the row";

    const Expectation* expectation = FindExpectation(page->dialogId(), row.control);
    ASSERT_NE(expectation, nullptr) << "the expectation table has the row's control";
    const Expectation& e = *expectation;

    RowCase rc = CaseFor(*page, row, w, sources.front());
    ASSERT_TRUE(rc.act) << "the test knows the row's control";
    std::vector<std::string> put;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      put.push_back(i == 0 ? rc.first : rc.other);
      ASSERT_TRUE(Put(sources[i], put.back())) << "fixture value taken";
    }
    // The values lie where the table says, in the saved file.
    {
      XmlDocument file;
      SaveAndRead(fx, file);
      for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string held = FileValue(file, e, row, sources[i].record);
        EXPECT_TRUE(FileHolds(e, held, put[i])) << "before the edit the file holds " << held << " at " << e.element
                                                << (e.attribute ? std::string("@") + e.attribute : std::string())
                                                << ", not the record's " << put[i];
      }
    }
    std::vector<std::vector<std::string>> argsBefore;
    for (const FieldTarget& t : sources) argsBefore.push_back(ScriptArgs(fx, e, t.record));
    fx.undo.RecordStep(0);
    MenuNode* unselected = fx.Unselected(row.collection);
    const std::string unselectedBefore = unselected ? row.field.get({unselected, nullptr}) : std::string();

    // Refresh: mixed where records differ, and nothing written or announced.
    const std::vector<std::string> before = PageState(*page, fx);
    page->RefreshFromSelection();
    EXPECT_TRUE(fx.announced.empty()) << "a refresh announces nothing";
    EXPECT_EQ(PageState(*page, fx), before) << "a refresh writes nothing";
    if (sources.size() > 1 && !row.has(kBindNoMixed)) {
      EXPECT_TRUE(rc.mixedShown()) << "mixed state shown";
      auto* colour = row.buddy ? qobject_cast<CColorDropButton*>(page->control(row.buddy)) : nullptr;
      if (colour) {
        EXPECT_EQ(colour->color(), -1) << "the colour button shows no colour";
      }
    }

    // The user's edit.
    const std::vector<std::string> targetsBefore = Values(row, SettingsEdit::Targets(row, fx));
    const int steps = fx.undo.StepCount();
    const std::string expected = rc.act();
    const std::vector<FieldTarget> targets = SettingsEdit::Targets(row, fx);
    for (const FieldTarget& t : targets) EXPECT_EQ(t.field->get(t.record), expected) << "every target written";
    if (unselected && !row.expand) {
      EXPECT_EQ(row.field.get({unselected, nullptr}), unselectedBefore) << "unselected records unchanged";
    }
    // The edit reaches the file where the table says, and the script argument the table names.
    {
      XmlDocument file;
      SaveAndRead(fx, file);
      for (const FieldTarget& t : targets) {
        const std::string held = FileValue(file, e, row, t.record);
        EXPECT_TRUE(FileHolds(e, held, expected)) << "after the edit the file holds " << held << " at " << e.element
                                                  << (e.attribute ? std::string("@") + e.attribute : std::string())
                                                  << ", not " << expected;
      }
      for (std::size_t i = 0; i < sources.size() && e.call != ScriptCall::kNone; ++i) {
        const std::string before = ArgAt(argsBefore[i], e), after = ArgAt(ScriptArgs(fx, e, sources[i].record), e);
        if (put[i] != expected) {
          EXPECT_NE(before, after) << "the edit reaches argument " << e.position;
        }
        const std::string shown = TrimBlanks(expected);
        if (e.shown) {
          EXPECT_NE(after.find(shown), std::string::npos) << after << " shows " << shown;
        }
      }
    }
    ASSERT_FALSE(fx.announced.empty()) << "the change is announced";
    for (int label : fx.announced) EXPECT_EQ(label, row.label);
    EXPECT_EQ(fx.undo.StepCount(), steps + 1) << "one undo step, keystrokes merged";

    // Undo brings every target back, Redo applies the edit again.
    ASSERT_TRUE(fx.undo.Undo());
    EXPECT_EQ(Values(row, SettingsEdit::Targets(row, fx)), targetsBefore);
    ASSERT_TRUE(fx.undo.Redo());
    for (const FieldTarget& t : SettingsEdit::Targets(row, fx)) EXPECT_EQ(t.field->get(t.record), expected);
    page->SetContext(nullptr);
  }
  page->hide();
}

// The table names each row of each page once, and nothing a page lacks.
TEST(PageExpectationTable, NamesEveryRowOfEveryPageAndNothingElse) {
  int count = 0;
  const SettingsPageEntry* entries = SettingsPageEntries(count);
  std::set<std::pair<int, std::string>> rows;
  for (int i = 0; i < count; ++i) {
    COBSettingsPage* page = entries[i].get();
    page->Create();
    // The scrolling style pages bind the block of the shown type; both tables are alike.
    for (const BindingRow& row : page->bindings()) rows.insert({page->dialogId(), row.control});
  }
  int lines = 0;
  const Expectation* table = Expectations(lines);
  std::set<std::pair<int, std::string>> named;
  for (int i = 0; i < lines; ++i) {
    EXPECT_TRUE(named.insert({table[i].dialog, table[i].control}).second)
        << "page " << table[i].dialog << " control " << table[i].control << " named twice";
    EXPECT_TRUE(rows.count({table[i].dialog, table[i].control}))
        << "page " << table[i].dialog << " has no row for control " << table[i].control;
  }
  for (const auto& [dialog, control] : rows)
    EXPECT_TRUE(named.count({dialog, control})) << "page " << dialog << " control " << control
                                                << " is not in the table";
}

int PageCount() {
  int count = 0;
  SettingsPageEntries(count);
  return count;
}

INSTANTIATE_TEST_SUITE_P(AllPages, PageConformance, ::testing::Range(0, PageCount()),
                         [](const ::testing::TestParamInfo<int>& info) {
                           int count = 0;
                           const SettingsPageEntry& e = SettingsPageEntries(count)[info.param];
                           return std::string(TaskPageName(e.page));
                         });

}  // namespace
}  // namespace ob::test
