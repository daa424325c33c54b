#pragma once

#include "platform/Automation.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ob {

class MenuPagelet;
struct ResourceFile;

// The automation object "PageletServer.ZadezarUvid" that web-editor add-ins drive: it owns one
// menu, lends it to the designer during Config, and answers the HTML that goes into the page.
class CPageletServer : public Dispatch {
 public:
  static constexpr const char* kProgId = "PageletServer.ZadezarUvid";
  static constexpr const char* kClsid = "{9CAF76A6-1449-11D4-BC50-00400533C4C1}";
  static constexpr const char* kIidPagelet = "{7EA44A29-79D0-11D2-B53F-0040053E35C8}";
  static constexpr const char* kIidPagelet2 = "{72ABB5C9-998B-4720-8A21-EF0912A78AA0}";
  static constexpr const char* kCategory = "{2542EDC1-7EFB-11D2-8CA5-0088CC081531}";
  static constexpr const char* kCategoryDescription = "Quarnetix Pagelets";
  // Stands for the library's resources (strings 2, 3, 4, 99 and icon 128) in GetResourceInstance.
  static constexpr std::int32_t kResourceToken = 0x4F524231;

  // Runs the designer on the menu in pagelet mode; 1 after Save and Close. The library installs
  // the window layer's runner; without one Config answers 0.
  using ConfigRunner = std::function<int(MenuPagelet* menu, bool showNewDialog)>;
  static void SetConfigRunner(ConfigRunner runner);

  // Starts with one reference.
  CPageletServer();

  HRESULT QueryInterface(std::string_view iid, void** out) override;
  std::uint32_t AddRef() override;
  std::uint32_t Release() override;
  int GetIdOfName(std::string_view name) override;
  HRESULT Invoke(int dispid, unsigned flags, const std::vector<Variant>& args, Variant* result) override;

  MenuPagelet& menu() { return *menu_; }

  bool ReadConfigFile(const std::string& path);
  bool WriteConfigFileEx(const std::string& path);
  bool Config();
  std::string GetHTMLBody(int segment, int htmlType);
  double GetLastUpdateTime();
  void SetLastUpdateTime(double days);

 private:
  ~CPageletServer() override;
  static const std::vector<DispatchMember<CPageletServer>>& Members();
  const ResourceFile* Resource(int index);

  std::atomic<std::uint32_t> refs_{1};
  std::unique_ptr<MenuPagelet> menu_;
  bool showNewDialog_ = false;
  std::string savePath_;
  bool configRunning_ = false;
};

}  // namespace ob
