#pragma once

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ob::test {

// A new menu document built in code, with a fixed name and an install folder that holds nothing.
class ScriptFixture : public ::testing::Test {
 protected:
  ScriptFixture() {
    app.installFolder = "/opt/orbalune";
    doc = std::make_unique<MenuPagelet>();
    G().name.SetValue("m1");
  }

  MenuNode* Root() { return doc->GetRootNode(); }
  GlobalSettings& G() { return *doc->GetGlobalSettings(); }
  MenuNode* Top(int i) { return Root()->popup->nodes[i]; }

  MenuNode* Item(MenuNode* parent, const char* text) {
    MenuNode* node = doc->model().AppendNew(MenuNode::kItem, parent);
    node->item->a.text.SetValue(text);
    return node;
  }
  MenuNode* Separator(MenuNode* parent) { return doc->model().AppendNew(MenuNode::kSeparator, parent); }

  TestAppContext app;
  RecordingPrompt prompt;
  std::unique_ptr<MenuPagelet> doc;
};

// The arguments 2..47 of a plain text item without link, popup or pictures: what a new item has.
inline std::string PlainItemTail(const std::string& link = "") {
  return ",\"\",\"\",-1,-1,0,\"" + link +
         "\",\"_self\",\"\",\"\",\"\",\"\",0,0,0,\"\",\"\",0,0,0,0,1,\"#E6EFF9\",0,\"#FFD602\",0,\"\",\"\",3,3,1,1,"
         "\"#E6EFF9\",\"#000000\",\"#000000\",\"#000000\",\"8pt Verdana\",\"8pt Verdana\",0,0,\"\",\"\",\"\",\"\",0,0,0";
}

}  // namespace ob::test
