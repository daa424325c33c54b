/*
 * Publishes a menu's script in one go: it asks, generates the text, writes the script file, then
 * copies images and runtime scripts to their folders. The steps run in that order and stop at the
 * first failure, so a failed copy leaves the new script file in place.
 */
#include "app/FastPublishJs.h"

#include "app/LoadStringFormat.h"
#include "controls/MessageBoxResource.h"
#include "model/GlobalSettings.h"
#include "model/MenuPagelet.h"
#include "script/ResourceFiles.h"
#include "script/ScriptGenerator.h"
#include "site/SiteFiles.h"

namespace ob {

namespace {
constexpr unsigned kFinished = 223, kFailed = 224, kQuestion = 225, kFolders = 226, kEncodings = 205;

// Part `index` of a ';'-separated list.
std::string ListPart(const std::string& list, int index) {
  // For "A;B;C" and index 1, start moves from 0 to 2 and the part ends at the ';' at 3, giving
  // "B". An index past the last part gives an empty string.
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) {
    start = list.find(';', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  return list.substr(start, list.find(';', start) - start);
}
}  // namespace

// Needs a menu with global settings; FastPublishJs checks that before it calls.
std::string FastPublishQuestion(MenuPagelet& menu) {
  GlobalSettings& g = *menu.GetGlobalSettings();
  std::string text;
  LoadStringFormat(text, kQuestion, g.fast_js_path.GetPath(), ListPart(LoadString(kEncodings), g.fast_js_type.Get()));
  if (!g.fast_js_img_path.GetPath().empty()) {
    std::string folders;
    LoadStringFormat(folders, kFolders, g.fast_js_script_path.GetPath(), g.fast_js_img_path.GetPath());
    text += folders;
  }
  return text;
}

bool FastPublishJs(MenuPagelet& menu, bool quiet) {
  GlobalSettings* settings = menu.GetGlobalSettings();
  if (!settings) return false;
  GlobalSettings& g = *settings;
  // The text is passed as an argument to "%s", so a percent sign in a path is not read as a
  // format.
  if (!quiet && MessageBoxFormat(MB_YESNO | MB_ICONQUESTION, "%s", FastPublishQuestion(menu)) != IDYES) return false;
  const std::string text = GenerateScript(menu, kPublishedPage);
  std::string error;
  // An empty path fails without a writer error, so only the general message appears.
  if (g.fast_js_path.GetPath().empty() ||
      !WriteScriptFile(g.fast_js_path.GetPath(), g.fast_js_type.Get(), text, &error)) {
    if (!error.empty()) MessageBoxFormat(MB_OK | MB_ICONERROR, "%s", error);
    MessageBoxResource(MB_OK | MB_ICONERROR, kFailed);
    return false;
  }
  // A folder left empty is skipped (nothing is copied into the current folder), and a failed copy
  // is reported rather than passed over.
  const std::string images = g.fast_js_img_path.GetPath();
  const std::string scripts = g.fast_js_script_path.GetPath();
  bool copied = true;
  if (!images.empty()) copied = CopyImages(menu, images);
  if (copied && !scripts.empty()) copied = CopyRuntimeScripts(scripts);
  if (!copied) {
    MessageBoxResource(MB_OK | MB_ICONERROR, kFailed);
    return false;
  }
  if (!quiet) MessageBoxResource(MB_OK | MB_ICONINFORMATION, kFinished);
  return true;
}

}  // namespace ob
