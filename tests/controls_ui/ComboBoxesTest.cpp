/*
 * Drives the editable combo boxes with key events, direct calls and hand-emitted signals, and
 * checks the text, rows and notices that result. Combo boxes made with new are children of a
 * window on the stack, which deletes them. Where keys are typed, the window is shown and focus set
 * first. The history and font tests also use state outside their widgets, a profile section and
 * the font list source, so the first clears its section before it starts and the second resets the
 * source at its end.
 */
#include "controls/FontListSource.h"
#include "controls/ui/ComboBoxes.h"
#include "controls/ui/CSmartEdit.h"

#include "platform/Profile.h"
#include "tests/controls_ui/UiTestSupport.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace ob {
namespace {

TEST(ComboBoxesTest, AutoCompletionHighlightsWithoutExtendingTheText) {
  QWidget window;
  auto* combo = new CAutoCompletionComboBox(&window);
  combo->addItems({"Verdana", "Arial Black", "Arial"});
  // A Qt combo box selects row 0 when items are first added. Without this line the edit would
  // already hold "Verdana" and the typed letters would join it.
  combo->setCurrentIndex(-1);
  combo->setGeometry(10, 10, 150, 24);
  test::ShowTop(window);
  combo->lineEdit()->setFocus();
  QTest::keyClicks(combo->lineEdit(), "Ar");
  EXPECT_TRUE(combo->listDropped());
  // "Ar" starts both row 1 and row 2; the first match in row order is taken.
  EXPECT_EQ(combo->highlighted(), 1);
  EXPECT_EQ(combo->currentText(), "Ar");
  EXPECT_EQ(combo->lineEdit()->cursorPosition(), 2);
  QTest::keyClicks(combo->lineEdit(), "ial");
  EXPECT_EQ(combo->highlighted(), 2);  // the exact entry wins over the first prefix match
  QTest::keyClicks(combo->lineEdit(), "x");
  // No entry starts with "Arialx", so no row is highlighted and Return below has nothing to put in
  // place of the typed text.
  EXPECT_EQ(combo->highlighted(), -1);
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  EXPECT_FALSE(combo->listDropped());
  EXPECT_EQ(combo->currentText(), "Arialx");
}

TEST(ComboBoxesTest, SecondVariantReportsEnterOpenOrClosed) {
  QWidget window;
  auto* combo = new CAutoCompletionComboBox2(&window);
  combo->addItems({"one", "two"});
  test::ShowTop(window);
  combo->lineEdit()->setFocus();
  QSignalSpy enter(combo, &CAutoCompletionComboBox::enterPressed);
  // This Return comes with the list closed, the later one with the list dropped by the "t"; both
  // have to be counted.
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  QTest::keyClicks(combo->lineEdit(), "t");
  ASSERT_TRUE(combo->listDropped());
  QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(enter.count(), 2);
  EXPECT_FALSE(combo->listDropped());
}

TEST(ComboBoxesTest, HistoryKeepsRecentTextsInTheProfile) {
  Profile::Get().DeleteSection("History\\Publish");
  {
    // The inner block destroys this box before the second one loads, so the rows can only come
    // back through the profile.
    CHistoryComboBox combo;
    combo.SetHistorySection("History\\Publish", 2);
    EXPECT_EQ(combo.LoadHistory(), 0);
    for (const char* t : {"/a", "/b", "/c"}) {
      combo.setEditText(t);
      combo.AddCurrentText(false);
    }
    // Three texts under a limit of 2: "/a" is pushed out and the newest stands first, which leaves
    // "/c" and "/b".
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "/c");
    EXPECT_EQ(combo.SaveHistory(), 2);
  }
  CHistoryComboBox2 again;
  // The limit of 16 is well above the two saved texts, so the count of 2 comes from what was
  // stored.
  again.SetHistorySection("History\\Publish", 16);
  EXPECT_EQ(again.LoadHistory(), 2);
  EXPECT_EQ(again.itemText(1), "/b");
}

TEST(ComboBoxesTest, SmartComboReportsEachChangeOnce) {
  QWidget window;
  auto* combo = new CSmartComboBox(&window);
  combo->setEditable(true);
  combo->addItems({"left", "center", "right"});
  test::ShowTop(window);
  combo->setFocus();
  // Set before the spy exists, so the starting text cannot be counted.
  combo->SetText("left");
  QSignalSpy change(combo, &CSmartComboBox::editChange);
  QTest::keyClicks(combo->lineEdit(), "x");
  EXPECT_EQ(change.count(), 1);
  emit combo->activated(2);
  EXPECT_EQ(change.count(), 2);
  emit combo->activated(2);  // the same text again: no notice
  EXPECT_EQ(change.count(), 2);
  combo->SetText("center");  // from the program: no notice
  EXPECT_EQ(change.count(), 2);
}

class FakeFontList : public FontListSource {
 public:
  // One string is one row, commas included: "Arial, Verdana" is a single choice.
  std::vector<std::string> entries{"Arial, Verdana", "Georgia"};
  bool listedOnly = true;
  int edits = 0;
  std::vector<std::string> Entries() const override { return entries; }
  bool ShowListedOnly() const override { return listedOnly; }
  bool EditFontList() override {
    ++edits;
    entries.push_back("Tahoma");
    return true;
  }
};

TEST(ComboBoxesTest, FontFaceListSeparatorsAndEditor) {
  FakeFontList fonts;
  SetFontListSource(&fonts);
  QWidget window;
  auto* combo = new CFontFaceComboBox(&window);
  // A second box, to show that an edit begun in one box refills the other too.
  auto* other = new CFontFaceComboBox(&window);
  combo->FillFonts();
  other->FillFonts();
  // Two entries, the separator at row 2 and the edit entry at row 3.
  ASSERT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->itemData(2).toInt(), CFontFaceComboBox::Separator);
  EXPECT_EQ(combo->itemData(3).toInt(), CFontFaceComboBox::EditEntry);
  EXPECT_EQ(combo->itemText(3), "Edit Font List...");
  test::ShowTop(window);
  combo->SetText("Georgia");
  other->SetText("Arial, Verdana");
  emit combo->activated(2);  // a dashed line: the earlier name comes back
  test::Settle();
  EXPECT_EQ(combo->currentText(), "Georgia");
  emit combo->activated(3);  // the edit entry: editor, then every box refilled, texts kept
  test::Settle();
  EXPECT_EQ(fonts.edits, 1);
  // EditFontList added "Tahoma": three entries, the separator and the edit entry.
  EXPECT_EQ(other->count(), 5);
  EXPECT_EQ(other->currentText(), "Arial, Verdana");
  EXPECT_EQ(combo->currentText(), "Georgia");
  fonts.entries.clear();
  combo->FillFonts();
  EXPECT_EQ(combo->count(), 1);  // listed only and empty: just the edit entry
  fonts.listedOnly = false;
  combo->FillFonts();
  EXPECT_GT(combo->count(), 1);
  EXPECT_EQ(combo->itemData(1).toInt(), CFontFaceComboBox::Separator);  // after the edit entry
  // The source is a local of this test, so the shared pointer to it is dropped before it goes out
  // of scope.
  SetFontListSource(nullptr);
}

TEST(ComboBoxesTest, TextExchangeNeverSelectsAPrefixMatch) {
  QComboBox combo;
  combo.setEditable(true);
  combo.addItems({"Arial Black", "Verdana"});
  std::string text = "Arial";
  DDX_TextUnlimited(false, &combo, text);
  EXPECT_EQ(combo.currentText(), "Arial");
  // Adding the items had selected row 0, so -1 shows that the exchange cleared the selection and
  // did not settle on "Arial Black".
  EXPECT_EQ(combo.currentIndex(), -1);
  combo.setEditText("Tahoma");
  DDX_TextUnlimited(true, &combo, text);
  EXPECT_EQ(text, "Tahoma");
}

TEST(ComboBoxesTest, FitLongWidensToItsLongestEntry) {
  CComboBoxFitLong combo;
  combo.resize(200, 24);
  combo.addItems({"a", "b"});
  // Short entries do not shrink the list below the box's own width of 200.
  EXPECT_EQ(FitDropDownWidth(combo, 20), 200);
  combo.addItem(QString(120, 'W'));
  EXPECT_GT(FitDropDownWidth(combo, 20), 200);
}

}  // namespace
}  // namespace ob
