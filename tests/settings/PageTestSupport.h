#pragma once

#include "settings/ui/COBSettingsPage.h"
#include "tests/settings/SettingsFixture.h"

#include <QTest>
#include <QWidget>

namespace ob::test {

// A page built and shown offscreen over a fixture.
template <class Page>
Page& ShowPage(Page* page, SettingsFixture& fx) {
  page->SetContext(&fx);
  page->Create();
  page->resize(page->initialSize());
  page->show();
  page->RefreshFromSelection();
  return *page;
}

template <class W>
W* Find(COBSettingsPage& page, const char* id) {
  return qobject_cast<W*>(page.control(id));
}

// Replaces the text of an edit as a user does: select all, then type.
inline void Type(QWidget* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
  else QTest::keyClicks(edit, text);
}

// Clicks the indicator of a check box or radio button.
void ClickIndicator(QWidget* button);

}  // namespace ob::test
