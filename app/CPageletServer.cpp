/*
 * Offers a menu to an automation host as a reference-counted dispatch object. Calls by name or id
 * go through one member table, whose rows read and write the menu, run the designer or hand out
 * generated script and resource paths. The object owns its menu, and Config lends it to the
 * designer, which edits it in place. Resource lookups collect the list again before they read it.
 * Many rows answer with fixed values or do nothing, so a host can call them without effect on the
 * menu.
 */
#include "app/CPageletServer.h"

#include "controls/MessageBoxResource.h"
#include "model/MenuPagelet.h"
#include "model/ResourceFile.h"
#include "pgt/MenuFile.h"
#include "script/IncludeHeader.h"
#include "script/ResourceFiles.h"

#include <charconv>

namespace ob {

namespace {
// A static inside a function is built on first use, so the runner can be set from another file's
// start-up code. It stays empty until SetConfigRunner fills it, and Config refuses until then.
CPageletServer::ConfigRunner& Runner() {
  static CPageletServer::ConfigRunner runner;
  return runner;
}

using Args = std::vector<Variant>;
Variant Text(std::string text) { return Variant::Text(std::move(text)); }
}  // namespace

void CPageletServer::SetConfigRunner(ConfigRunner runner) { Runner() = std::move(runner); }

// Each live object holds one module lock, given back in the destructor, so the two calls must stay
// paired.
CPageletServer::CPageletServer() : menu_(std::make_unique<MenuPagelet>()) { ModuleLock::Lock(); }

CPageletServer::~CPageletServer() { ModuleLock::Unlock(); }

// The out pointer is cleared before the search, so a caller never finds a stale value after
// E_NOINTERFACE. The four known ids all yield the same Dispatch pointer, with a reference counted
// for the caller.
HRESULT CPageletServer::QueryInterface(std::string_view iid, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  for (const char* known : {IID_IUnknown, IID_IDispatch, kIidPagelet, kIidPagelet2}) {
    if (SameGuid(iid, known)) {
      *out = static_cast<Dispatch*>(this);
      AddRef();
      return S_OK;
    }
  }
  return E_NOINTERFACE;
}

std::uint32_t CPageletServer::AddRef() { return ++refs_; }

// The count is copied to a local because refs_ no longer exists once the object has deleted
// itself.
std::uint32_t CPageletServer::Release() {
  const std::uint32_t left = --refs_;
  if (left == 0) delete this;
  return left;
}

int CPageletServer::GetIdOfName(std::string_view name) { return FindMemberId(Members(), name); }

// Uses the same table as GetIdOfName, so an id looked up there always refers to the same row here.
HRESULT CPageletServer::Invoke(int dispid, unsigned flags, const std::vector<Variant>& args, Variant* result) {
  return InvokeMember(*this, Members(), dispid, flags, args, result);
}

bool CPageletServer::ReadConfigFile(const std::string& path) {
  // The reader takes a file in only when it read in full, so a failure keeps the menu.
  return OpenFile(*menu_, path);
}

// The id and version are stamped before writing so that the file carries them. The resource writer
// is passed only when noSavePgtResource is 0. A failure is reported to the host by the result
// alone.
bool CPageletServer::WriteConfigFileEx(const std::string& path) {
  menu_->SetProgID(kProgId);
  menu_->StampVersion();
  return SaveXml(*menu_, path, menu_->noSavePgtResource == 0 ? &SaveResources : nullptr);
}

bool CPageletServer::Config() {
  // The designer runs modally; a host that calls again meanwhile gets a refusal, not a second
  // designer over the same menu.
  if (configRunning_ || !Runner()) return false;
  configRunning_ = true;
  AddRef();  // the object lives through the run even if the host lets go of it meanwhile
  // The runner works on this object's own menu, so its edits are there for the host whatever the
  // result. Only 1, the result after Save and Close, counts as true.
  const int result = Runner()(menu_.get(), showNewDialog_);
  // Cleared before Release, which may delete the object; from there on only the local result is
  // used.
  configRunning_ = false;
  Release();
  return result == 1;
}

// Segment 1 is the include header and any other number gives the wrapped script. Any htmlType
// other than 0 is treated as form 1, so 5 and 1 give the same text.
std::string CPageletServer::GetHTMLBody(int segment, int htmlType) {
  const int form = htmlType != 0 ? 1 : 0;
  return segment == 1 ? ScriptIncludeHeader(*menu_, form) : WrapScript(*menu_, form);
}

double CPageletServer::GetLastUpdateTime() {
  const std::string& text = menu_->descriptionMap["LastUpdateTime"];
  // from_chars leaves the value alone when it finds no number, so empty or unreadable text gives
  // 0. Parsing stops at the first character that does not fit: "12.5x" gives 12.5.
  double value = 0;
  // Always the C locale: files travel between machines.
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// Writes nine decimals with a point whatever the locale, which is what GetLastUpdateTime reads
// back: 45000.5 is stored as "45000.500000000". A number too long for the buffer, such as 1e300,
// is stored as zero.
void CPageletServer::SetLastUpdateTime(double days) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, days, std::chars_format::fixed, 9);
  menu_->descriptionMap["LastUpdateTime"] = ec == std::errc() ? std::string(buf, end) : std::string("0.000000000");
}

// The index starts at 0: with three resources, 0 to 2 give an entry, while -1 and 3 give null. The
// pointer leads into the menu's list, so callers should copy what they need before the list is
// collected again.
const ResourceFile* CPageletServer::Resource(int index) {
  const int count = CollectResources(*menu_);
  if (index < 0 || index >= count || index >= static_cast<int>(menu_->resourceList.size())) return nullptr;
  return &menu_->resourceList[static_cast<std::size_t>(index)];
}

// A row holds the dispatch id, the name, the argument count, the call and, for a writable
// property, the setter. Hosts may keep ids, so existing numbers should stay as they are; 16 is not
// in use.
const std::vector<DispatchMember<CPageletServer>>& CPageletServer::Members() {
  using S = CPageletServer;
  // Gives a row that ignores its arguments and returns the same number each time. The number is
  // captured by value because the table outlives this call.
  auto constant = [](std::int32_t v) { return [v](S&, const Args&) { return Variant::I4(v); }; };
  auto nothing = [](S&, const Args&) { return Variant(); };
  // Names are compared exactly, case included, and the first match wins. An unknown name gives
  // empty text, not an error.
  auto byName = [](S& s, const std::string& name, bool web) {
    CollectResources(*s.menu_);
    for (const ResourceFile& r : s.menu_->resourceList)
      if (r.name == name) return Text(web ? r.webPath : r.localPath);
    return Text("");
  };
  // Built on the first call and shared by all objects, which is why each row receives its object
  // as a parameter instead of capturing one.
  static const std::vector<DispatchMember<S>> members = {
      {1, "ProgID", 0, [](S& s, const Args&) { return Text(s.menu_->GetProgID()); },
       [](S& s, const Args& a) { s.menu_->SetProgID(a[0].ToText().c_str()); }},
      {2, "Title", 0, [](S& s, const Args&) { return Text(s.menu_->GetTitle()); },
       [](S& s, const Args& a) { s.menu_->SetTitle(a[0].ToText().c_str()); }},
      {3, "Description", 0, [](S& s, const Args&) { return Text(s.menu_->GetDescription()); },
       [](S& s, const Args& a) { s.menu_->SetDescription(a[0].ToText().c_str()); }},
      {4, "BitmapFileName", 0, [](S& s, const Args&) { return Text(s.menu_->descriptionMap["BitmapFileName"]); },
       [](S& s, const Args& a) { s.menu_->descriptionMap["BitmapFileName"] = a[0].ToText(); }},
      {5, "PreviewPath", 0, [](S& s, const Args&) { return Text(s.menu_->GetPreviewPath()); },
       [](S& s, const Args& a) { s.menu_->SetPreviewPath(a[0].ToText()); }},
      {6, "LastUpdateTime", 0, [](S& s, const Args&) { return Variant::Date(s.GetLastUpdateTime()); },
       [](S& s, const Args& a) { s.SetLastUpdateTime(a[0].ToDouble()); }},
      {7, "ReadConfigFile", 1, [](S& s, const Args& a) { return Variant::Bool(s.ReadConfigFile(a[0].ToText())); }, {}},
      {8, "WriteConfigFile", 1, [](S& s, const Args& a) { return Variant::Bool(s.WriteConfigFileEx(a[0].ToText())); }, {}},
      {9, "Config", 0, [](S& s, const Args&) { return Variant::Bool(s.Config()); }, {}},
      {10, "GetPageletTypeID", 0, constant(1), {}},
      {11, "GetPageletNameID", 0, constant(2), {}},
      {12, "GetMenuTextID", 0, constant(3), {}},
      {13, "GetMessageTextID", 0, constant(4), {}},
      {14, "GetTipsTextID", 0, constant(99), {}},
      {15, "GetIconID", 1, constant(128), {}},
      {17, "GetHTMLSegmentNumber", 0, [](S&, const Args&) { return Variant::I2(2); }, {}},
      {18, "GetHTMLPosition", 1, [](S&, const Args& a) { return Text(a[0].ToInt() == 1 ? "script" : "cursor"); }, {}},
      {19, "GetHTMLBody", 2, [](S& s, const Args& a) { return Text(s.GetHTMLBody(a[0].ToInt(), a[1].ToInt())); }, {}},
      {20, "GetResourceInstance", 0, constant(kResourceToken), {}},
      {21, "GetResourceNumber", 0,
       [](S& s, const Args&) { return Variant::I2(static_cast<std::int16_t>(CollectResources(*s.menu_))); }, {}},
      {22, "GetResourceName", 1, [](S& s, const Args& a) {
         // A bad index comes back as null and is turned into empty text here, so the host sees no
         // failure; the two path rows below do the same.
         const ResourceFile* r = s.Resource(a[0].ToInt());
         return Text(r ? r->name : "");
       }, {}},
      {23, "GetResourceLocalPath", 1, [](S& s, const Args& a) {
         const ResourceFile* r = s.Resource(a[0].ToInt());
         return Text(r ? r->localPath : "");
       }, {}},
      {24, "GetResourceWebPath", 1, [](S& s, const Args& a) {
         const ResourceFile* r = s.Resource(a[0].ToInt());
         return Text(r ? r->webPath : "");
       }, {}},
      {25, "GetResourceLocalPathByName", 1, [byName](S& s, const Args& a) { return byName(s, a[0].ToText(), false); }, {}},
      {26, "GetResourceWebPathByName", 1, [byName](S& s, const Args& a) { return byName(s, a[0].ToText(), true); }, {}},
      {27, "SetResourceLocalPath", 1, [](S& s, const Args& a) {
         // Collected first so that the list is filled before it is changed. The one given path is
         // then put on every resource, not on a single named one.
         CollectResources(*s.menu_);
         for (ResourceFile& r : s.menu_->resourceList) r.localPath = a[0].ToText();
         return Variant::Bool(true);
       }, {}},
      {28, "WriteConfigFileEx", 2, [](S& s, const Args& a) { return Variant::Bool(s.WriteConfigFileEx(a[0].ToText())); }, {}},
      {29, "ConfigModeless", 1, constant(0), {}},
      {30, "EndConfigModeless", 0, constant(0), {}},
      {31, "UpdateCmdUI", 0, nothing, {}},
      {32, "PreparePreviewFile", 0, [](S&, const Args&) { return Text(""); }, {}},
      {33, "RefreshPreview", 1, nothing, {}},
      {34, "Modified", 0, constant(0), [](S&, const Args&) {}},
      {35, "ShowPreview", 0, constant(0), [](S&, const Args&) {}},
      {36, "PreTranslateMessage", 1, constant(0), {}},
      {37, "TargetHTMLFile", 0, [](S& s, const Args&) { return Text(s.menu_->GetTargetHtmlFile()); },
       [](S& s, const Args& a) { s.menu_->targetHtmlFile = a[0].ToText(); }},
      {38, "SetShowNewDlg", 1, [](S& s, const Args& a) { s.showNewDialog_ = a[0].ToBool(); return Variant(); }, {}},
      {39, "SetSavePath", 1, [](S& s, const Args& a) { s.savePath_ = a[0].ToText(); return Variant(); }, {}},
  };
  return members;
}

}  // namespace ob
