/*
 * Builds a small menu in memory and works out, for a given collection, which selected nodes or
 * global settings a page edits. Selected paths are turned into nodes afresh on each query, so no
 * node pointer is kept between calls. Select or SelectForCollection must come before Nodes, while
 * Globals ignores the selection. A page changes the model and then calls Announce, which logs the
 * label, marks the menu modified and records an undo step. The helpers at the end take pictures
 * and click check boxes and radio buttons.
 */
#include "tests/settings/SettingsFixture.h"

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/PopupSettings.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>

namespace ob::test {

SettingsFixture::SettingsFixture() {
  MenuModel& model = menu.model();
  // The root is fetched after Replace, because Replace installs a new one.
  model.Replace(std::make_unique<MenuNode>(), std::make_unique<GlobalSettings>());
  MenuNode* top = root();
  const char* names[] = {"A", "B", "C"};
  // A needs a third child: {0, 0} and {0, 1} get selected, and {0, 2} is the record left out.
  const int children[] = {3, 2, 2};
  for (int i = 0; i < 3; ++i) {
    MenuNode* item = model.AppendNew(MenuNode::kItem, top);
    item->MutableItem().a.text.SetValue(names[i]);
    for (int k = 0; k < children[i]; ++k) {
      MenuNode* child = model.AppendNew(MenuNode::kItem, item);
      child->MutableItem().a.text.SetValue(std::string(names[i]) + std::to_string(k + 1));
    }
    item->MutablePopup().display.Set(1);
  }
  model.AppendNew(MenuNode::kSeparator, top);
  top->MutablePopup().display.Set(0);
  // Recorded last, so the history starts from the finished menu, and directly, so announced stays
  // empty.
  undo.RecordStep(0);
}

MenuNode* SettingsFixture::Node(const std::vector<int>& path) const {
  MenuNode* node = root();
  for (int index : path) {
    // A path that leads nowhere gives null: {0, 3} fails because A has three children.
    if (!node || index >= node->GetChildCount()) return nullptr;
    node = node->GetChild(index);
  }
  return node;
}

void SettingsFixture::SelectForCollection(Collection collection) {
  switch (collection) {
    case Collection::PopupOwners:
    case Collection::SubPopupOwners:
    case Collection::ArrowOwners:
      Select({{0}, {1}});
      break;
    case Collection::Separators:
      Select({{3}});
      break;
    default:
      Select({{0, 0}, {0, 1}});
      break;
  }
}

MenuNode* SettingsFixture::Unselected(Collection collection) const {
  switch (collection) {
    case Collection::PopupOwners:
    case Collection::SubPopupOwners:
    case Collection::ArrowOwners:
      return Node({2});
    // The menu has one separator and SelectForCollection selects it, so none is left over.
    case Collection::Separators:
      return nullptr;
    case Collection::GlobalSettings:
    case Collection::ScrollGeneral:
    case Collection::HorizontalScroll:
    case Collection::VerticalScroll:
      return nullptr;
    default:
      return Node({0, 2});
  }
}

std::vector<MenuNode*> SettingsFixture::Nodes(Collection collection) const {
  std::vector<MenuNode*> nodes;
  for (const auto& path : selected) {
    MenuNode* node = Node(path);
    if (!node) continue;
    // A popup counts when its node is enabled and has at least one child that is not hidden.
    const bool owner = node->popup && !node->advanced_disable && !node->AreAllChildrenHidden();
    bool in = false;
    switch (collection) {
      case Collection::Items: in = node->item != nullptr; break;
      case Collection::TextItems: in = node->item && node->item->general.type.Get() != 2; break;
      case Collection::ImageItems: in = node->item && node->item->general.type.Get() == 2; break;
      case Collection::Separators: in = node->separator != nullptr; break;
      case Collection::PopupOwners: in = owner; break;
      case Collection::SubPopupOwners:
      // The root owns a popup too, but has no parent, so it is left out here.
      case Collection::ArrowOwners: in = owner && node->parent; break;
      default: break;
    }
    if (in) nodes.push_back(node);
  }
  return nodes;
}

std::vector<GlobalSettings*> SettingsFixture::Globals(Collection collection) const {
  GlobalSettings* settings = menu.GetGlobalSettings();
  switch (collection) {
    case Collection::GlobalSettings:
    case Collection::ScrollGeneral:
      return {settings};
    case Collection::HorizontalScroll:
      // A direction that is switched off yields no record, unlike ScrollGeneral.
      return settings->scroll_h.enable_scroll.Get() ? std::vector<GlobalSettings*>{settings} : std::vector<GlobalSettings*>{};
    case Collection::VerticalScroll:
      return settings->scroll_v.enable_scroll.Get() ? std::vector<GlobalSettings*>{settings} : std::vector<GlobalSettings*>{};
    default:
      return {};
  }
}

void SettingsFixture::Announce(int labelId) {
  announced.push_back(labelId);
  modified = true;
  undo.RecordStep(labelId);
}

bool SaveScreenshot(QWidget& widget, const std::string& name) { return test::SaveScreenshot(widget, "settings", name); }

}  // namespace ob::test

#include "tests/settings/PageTestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace ob::test {

void ClickIndicator(QWidget* w) {
  QStyleOptionButton option;
  option.initFrom(w);
  const QStyle::SubElement element =
      qobject_cast<QRadioButton*>(w) ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator;
  // The click goes to the indicator, since the middle of a wide button can lie outside its
  // clickable part.
  QTest::mouseClick(w, Qt::LeftButton, {}, w->style()->subElementRect(element, &option, w).center());
}

}  // namespace ob::test
