#pragma once

#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "site/SiteDocument.h"
#include "tests/support/qt/WindowTestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <functional>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace ob::test {

// The designer's document as the site tools see it: a menu, an undo history and the save offer.
struct TestSiteDocument : SiteDocument {
  std::unique_ptr<MenuPagelet> menu = std::make_unique<MenuPagelet>();
  std::vector<std::string> undoSteps;
  bool saveAnswer = true;
  int saveOffers = 0;
  int replacements = 0;
  std::string title = "Untitled";

  MenuPagelet* currentMenu() override { return menu.get(); }
  std::string documentTitle() override { return title; }
  bool saveModifiedBeforeReplace() override {
    ++saveOffers;
    return saveAnswer;
  }
  void replaceMenu(std::unique_ptr<MenuPagelet> next) override {
    menu = std::move(next);
    undoSteps.clear();
    ++replacements;
  }
  void recordUndoStep(const std::string& label) override { undoSteps.push_back(label); }
};

// Writes a picture of the window under the build's test output.
inline void Screenshot(QWidget* window, const QString& name) { SaveScreenshot(*window, "site", name.toStdString()); }

}  // namespace ob::test
