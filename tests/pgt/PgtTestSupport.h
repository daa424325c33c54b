/*
 * Gives the menu file tests a fixture whose context and prompt are new for each test, since gtest
 * builds one fixture object per test, and helpers that look into a menu tree without crashing on
 * null nodes.
 */
#pragma once

#include "model/GlobalSettings.h"
#include "model/ItemSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "model/PopupSettings.h"
#include "model/SeparatorSettings.h"
#include "pgt/MenuFile.h"
#include "platform/RecordingPrompt.h"
#include "tests/support/TestAppContext.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ob::test {

// Every string replaced; the test fails when `from` does not occur.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  std::size_t pos = text.find(from);
  EXPECT_NE(pos, std::string::npos) << from;
  while (pos != std::string::npos) {
    text.replace(pos, from.size(), to);
    // The search resumes behind the inserted text, so replacing "a" with "aa" still comes to an
    // end.
    pos = text.find(from, pos + to.size());
  }
  return text;
}

// An application context and a prompt that records.
class PgtTest : public ::testing::Test {
 protected:

  std::filesystem::path Fixture(const char* name) { return FixturePath(std::string("pgt/") + name); }

  TestAppContext app;
  RecordingPrompt prompt;
};

// Null passes through, so nested calls can walk down a path whose upper node is missing.
inline MenuNode* Child(MenuNode* node, int index) { return node ? node->GetChild(index) : nullptr; }
inline std::string ItemText(MenuNode* node) { return node && node->item ? node->item->a.text.Value() : "<none>"; }

}  // namespace ob::test
