/*
 * Stands in for a widget server and for the add-in's windows, so that a test can run the add-in
 * and then read what was asked of them. A call goes from a name to an id through GetIdOfName, and
 * Invoke turns the id back into the name through the same table, logs the call and picks an
 * answer. Names without a scripted branch end in the property bag. Tests set the answers before
 * the run and read the log, the bag and the window counters after it.
 */
#pragma once

#include "addin/AddinContext.h"
#include "platform/Automation.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ob::addin::test {

// A pagelet server with the members the add-in calls: properties kept in a bag, configuration files
// it "reads" from a table, a scripted answer for the designer (Config), and a log of every call.
class ScriptedServer : public Dispatch {
 public:
  std::map<std::string, std::string> properties{{"ProgID", "PageletServer.ZadezarUvid"}};
  // Files ReadConfigFile accepts: path -> (ProgID, Title) the server reports afterwards.
  std::map<std::string, std::pair<std::string, std::string>> files;
  bool hasNewDialogMember = true;
  bool configAnswer = true;
  bool writeAnswer = true;
  std::vector<std::pair<std::string, std::string>> segments;  // (position, body)
  std::vector<std::string> calls;

  // Any interface asked for is this same object. The reference counts are fixed, so a release
  // never deletes it: the test owns it and must keep it alive while the add-in holds a pointer.
  HRESULT QueryInterface(std::string_view, void** out) override {
    *out = this;
    return S_OK;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }

  int GetIdOfName(std::string_view name) override {
    for (std::size_t i = 0; i < Names().size(); ++i)
      if (Names()[i] == name) return static_cast<int>(i) + 1;
    return DISPID_UNKNOWN;
  }

  HRESULT Invoke(int dispid, unsigned flags, const std::vector<Variant>& args, Variant* result) override {
    // Ids are table positions plus one, so id 3 is "Title". DISPID_UNKNOWN or an id past the table
    // makes at() throw.
    const std::string name = Names().at(static_cast<std::size_t>(dispid - 1));
    std::string call = name;
    if (flags & DISPATCH_PROPERTYPUT) call += " =";
    for (const auto& a : args) call += " " + a.ToText();
    // Logged before the answer is chosen, so a call that then fails with DISP_E_MEMBERNOTFOUND is
    // in the log too.
    calls.push_back(call);
    Variant out;
    if (name == "SetShowNewDlg") {
      if (!hasNewDialogMember) return DISP_E_MEMBERNOTFOUND;
    } else if (name == "Config") {
      out = Variant::Bool(configAnswer);
    } else if (name == "WriteConfigFileEx" || name == "WriteConfigFile" || name == "SetSavePath") {
      out = Variant::Bool(writeAnswer);
    } else if (name == "ReadConfigFile") {
      auto it = files.find(args.at(0).ToText());
      // An unlisted path answers False and leaves the properties of the previous file in place.
      if (it != files.end()) {
        properties["ProgID"] = it->second.first;
        properties["Title"] = it->second.second;
      }
      out = Variant::Bool(it != files.end());
    } else if (name == "GetHTMLSegmentNumber") {
      out = Variant::I2(static_cast<std::int16_t>(segments.size()));
    } else if (name == "GetHTMLBody" || name == "GetHTMLPosition") {
      const auto& segment = segments.at(static_cast<std::size_t>(args.at(0).ToInt()));
      out = Variant::Text(name == "GetHTMLBody" ? segment.second : segment.first);
    } else if (flags & DISPATCH_PROPERTYPUT) {
      // Reached after the named branches, so a put to one of those names is logged but not stored.
      properties[name] = args.back().ToText();
    } else {
      out = Variant::Text(properties[name]);
    }
    if (result) *result = out;
    return S_OK;
  }

  // The calls whose name starts with `prefix`, in order.
  std::vector<std::string> callsOf(const std::string& prefix) const {
    std::vector<std::string> out;
    // A plain prefix test: "WriteConfigFile" also finds "WriteConfigFileEx" calls, while
    // "WriteConfigFile " with the blank does not.
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }

 private:
  static const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {
        "SetShowNewDlg", "PreviewPath", "Title", "ProgID", "LastUpdateTime", "Description", "TargetHTMLFile",
        "SetSavePath", "Config", "WriteConfigFileEx", "WriteConfigFile", "ReadConfigFile",
        "GetHTMLSegmentNumber", "GetHTMLBody", "GetHTMLPosition"};
    return names;
  }
};

// The add-in's windows, answering from a script and counting what was shown.
class ScriptedWindows : public AddinWindows {
 public:
  int abouts = 0, tips = 0, forms = 0;
  bool newWidgetPrepared = true;
  bool newWidgetOk = true;
  std::string newWidgetChoice;
  NewWidgetRequest lastRequest;

  void ShowAbout() override { ++abouts; }
  void ShowTipAfterInsert() override { ++tips; }
  bool RunNewWidget(NewWidgetRequest& request) override {
    lastRequest = request;
    // False means the dialog could not be prepared and leaves the request as it came. A cancelled
    // dialog returns true with bOk false and an empty template path.
    if (!newWidgetPrepared) return false;
    request.bOk = newWidgetOk;
    request.sTemplatePgtFile = newWidgetOk ? newWidgetChoice : std::string();
    return true;
  }
  void ShowAddinForm(bool show) override { forms += show ? 1 : 0; }
};

}  // namespace ob::addin::test
