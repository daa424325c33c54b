/*
 * Stands in for a pagelet server in tests: GetIdOfName maps three member names to the ids 1 to 3,
 * and Invoke answers them from segments. Each call is logged in calls before it is answered, so
 * failed calls appear there too.
 */
#pragma once

#include "platform/Automation.h"

#include <string>
#include <utility>
#include <vector>

namespace ob::addin::test {

// A pagelet server that hands out fixed HTML segments and records every call made to it.
class FakeServer : public Dispatch {
 public:
  // (position, body) per segment.
  std::vector<std::pair<std::string, std::string>> segments;
  std::vector<std::string> calls;
  std::string failing;  // a member that fails when called

  // Any interface asked for is this same object. The fixed counts below mean that releasing never
  // deletes it; the test owns it.
  HRESULT QueryInterface(std::string_view, void** out) override {
    *out = this;
    return S_OK;
  }
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }

  int GetIdOfName(std::string_view name) override {
    static const char* names[] = {"GetHTMLSegmentNumber", "GetHTMLBody", "GetHTMLPosition"};
    for (int i = 0; i < 3; ++i)
      if (name == names[i]) return i + 1;
    return DISPID_UNKNOWN;
  }

  HRESULT Invoke(int dispid, unsigned, const std::vector<Variant>& args, Variant* result) override {
    std::string call = dispid == 1 ? "GetHTMLSegmentNumber" : dispid == 2 ? "GetHTMLBody" : "GetHTMLPosition";
    for (const auto& a : args) call += " " + a.ToText();
    calls.push_back(call);
    // Matches the start of the logged text, so a bare member name fails that member for every
    // argument. The result isn't written then.
    if (!failing.empty() && call.rfind(failing, 0) == 0) return static_cast<HRESULT>(0x80004005u);
    if (dispid == 1) {
      *result = Variant::I2(static_cast<std::int16_t>(segments.size()));
    } else {
      // at() throws on a missing argument or an index past the last segment.
      auto i = static_cast<std::size_t>(args.at(0).ToInt());
      *result = Variant::Text(dispid == 2 ? segments.at(i).second : segments.at(i).first);
    }
    return S_OK;
  }
};

}  // namespace ob::addin::test
