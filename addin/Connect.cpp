/*
 * Puts the widget bar into the host and takes it away again. On connection AddCommandBar finds or
 * creates the bar, reads the server list, adds a button for each server that can be created, wires
 * the handlers and restores the saved place; disconnection stores the place, deletes the bar and
 * drops the handlers. A server button's Tag is its index into ServerProgIDs and ServerFolders, so
 * those two lists must grow together. Most calls on the bar run through Tolerant, so that one
 * refusal does not stop the rest.
 */
#include "addin/Connect.h"

#include "addin/PageletIni.h"
#include "addin/host/CommandBars.h"
#include "addin/host/HostApplication.h"
#include "platform/Automation.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "resources/AddinStringIds.h"

#include <exception>
#include <string_view>

namespace ob::addin {

namespace {

constexpr const char* kBarSection = "Bar";
constexpr int kAboutFace = 274;

std::string Text(unsigned id) { return GetStringTable(StringTableName::Addin).Get(id); }
void Critical(const std::string& text) { ShowPrompt(text, {}, MB_OK | MB_ICONERROR); }

// Replaces the first "%s" only; a text without one comes back unchanged.
std::string WithArgument(std::string text, const std::string& argument) {
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, argument);
  return text;
}

// The number a stored text stands for; false when it is none.
bool ParseNumber(const std::string& text, int& value) {
  // strtol would turn empty text into 0 with nothing left over, so it is refused here. "12" is
  // accepted, "12px" fails the test on *end.
  if (text.empty()) return false;
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0') return false;
  value = static_cast<int>(number);
  return true;
}

// One step of restoring or storing the bar's place: the host may refuse any of them, and the others
// still apply.
template <typename Step>
void Tolerant(Step step) {
  // An exception ends this step alone: the rest of its own lambda is skipped, and the caller goes
  // on with the next one.
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

// "/opt/addin/lib.so" gives "/opt/addin/". Both kinds of slash count, whichever comes last.
std::string FolderWithSeparator(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Connect::Connect(const AddinEdition& edition, std::string addinFolder, AddinWindows* windows)
    : context_(edition), addinFolder_(std::move(addinFolder)) {
  // The context keeps a plain pointer, so windows passed in here stay the caller's and must
  // outlive their use; SetWindows is the way to hand over ownership.
  context_.windows = windows;
  UseSystemServices(context_);
}

Connect::~Connect() = default;

void Connect::SetWindows(std::unique_ptr<AddinWindows> windows) {
  ownedWindows_ = std::move(windows);
  context_.windows = ownedWindows_.get();
}

// Exceptions are turned into a message here rather than passed on to the host. An external
// connection shows the form and builds no bar.
void Connect::AddinInstance_OnConnection(HostApplication* application, int connectMode) {
  try {
    VBInstance = application;
    if (connectMode == kExternalConnection) {
      Show();
    } else {
      AddCommandBar();
    }
  } catch (const std::exception& e) {
    Critical(Text(ids::addin::kConnectionError) + e.what());
  }
}

CommandBar* Connect::FindOwnBar() {
  CommandBars& bars = VBInstance->Bars();
  const std::string name = Text(ids::addin::kBarName);
  // The host counts its bars from 1, hence the inclusive upper bound.
  for (std::size_t i = 1; i <= bars.Count(); ++i) {
    CommandBar* bar = bars.Item(i);
    if (bar && bar->Name() == name) return bar;
  }
  return nullptr;
}

void Connect::AddCommandBar() {
  try {
    if (!VBInstance) return;
    WidgetBar = FindOwnBar();
    if (WidgetBar) {
      // A bar left behind by an earlier run of the host is emptied and used again.
      WidgetBar->SetVisible(false);
      // Deleting from the end leaves the positions of the controls still to come unchanged. The
      // index is unsigned, but the loop stops at 0 before it could wrap.
      for (std::size_t i = WidgetBar->ControlCount(); i >= 1; --i) {
        if (CommandBarControl* control = WidgetBar->Control(i)) control->Delete();
      }
    } else {
      WidgetBar = VBInstance->Bars().Add(Text(ids::addin::kBarName));
      if (!WidgetBar) {
        Critical(Text(ids::addin::kBarNotCreated));
        return;
      }
    }
    const std::string iniPath = PageletIniPath(addinFolder_);
    const PageletServerList list = ReadPageletIni(iniPath);
    if (!list.ok) {
      Critical(WithArgument(Text(ids::addin::kIniNotRead), iniPath));
      return;
    }
    // Emptied together so that a repeated call numbers its servers from 0 again.
    context_.ServerProgIDs.clear();
    context_.ServerFolders.clear();
    Pagelets.clear();
    std::size_t created = 0;
    for (const PageletServerEntry& entry : list.servers) {
      // The outer step covers a whole server: if creating it throws, the loop goes on with the
      // next entry.
      Tolerant([&] {
        // The server is created only to learn whether it can be; ServerPtr releases it when this
        // step ends.
        ServerPtr server = context_.createServer(entry.progId);
        if (!server) return;
        context_.ServerProgIDs.push_back(entry.progId);
        context_.ServerFolders.push_back({});
        // Skipped servers take no number. If the file lists A, B and C and B cannot be created, C
        // gets index 1, which is also its place in both lists.
        const std::size_t i = created++;
        CommandBarControl* button = WidgetBar->AddButton();
        if (!button) return;
        Tolerant([&] { button->SetStyle(kButtonIconAndCaption); });
        Tolerant([&] { button->SetCaption(entry.caption); });
        Tolerant([&] { button->SetTooltipText(entry.tooltip); });
        const std::string library = context_.serverLibrary(entry.progId);
        // The folder slot was added empty above, so the lists stay the same length even if the
        // lookup throws.
        context_.ServerFolders[i] = FolderWithSeparator(library);
        Tolerant([&] { button->SetFaceFromIconFile(library); });
        Tolerant([&] { button->SetTag(std::to_string(i)); });
      });
    }
    if (created == 0) {
      // With no server there is nothing to offer, so the bar goes as well. The null pointer then
      // keeps disconnection from storing the place of a deleted bar.
      Tolerant([&] { WidgetBar->Delete(); });
      WidgetBar = nullptr;
      return;
    }
    Tolerant([&] {
      CommandBarControl* about = WidgetBar->AddButton();
      if (!about) return;
      Tolerant([&] { about->SetBeginGroup(true); });
      Tolerant([&] { about->SetStyle(kButtonIconAndCaption); });
      Tolerant([&] { about->SetFaceId(kAboutFace); });
      Tolerant([&] { about->SetCaption(Text(ids::addin::kAboutCaption)); });
      Tolerant([&] { about->SetTooltipText(Text(ids::addin::kAboutCaption)); });
      // -1 can never be an index into the server lists, which sets About apart from the server
      // buttons.
      Tolerant([&] { about->SetTag("-1"); });
    });
    // The inclusive bound takes in the About button: with three servers k runs from 0 to 3 and the
    // controls are at positions 1 to 4.
    for (std::size_t k = 0; k <= created; ++k) {
      auto handler = std::make_unique<clsPagelet>(*VBInstance, &context_);
      Tolerant([&] { handler->Wire(&VBInstance->Bars(), WidgetBar->Control(k + 1)); });
      // The handler is kept even when wiring failed, so element k still stands for position k + 1.
      Pagelets.push_back(std::move(handler));
    }
    // A reused bar was hidden at the start; it can show again here, now that its buttons are in
    // place.
    RestoreBarState();
  } catch (const std::exception& e) {
    Critical(Text(ids::addin::kAddCommandBarError) + e.what());
  }
}

// Needs WidgetBar to be set. The place is applied value by value, with the defaults going through
// the same parsing as stored texts.
void Connect::RestoreBarState() {
  AddinSettings& s = context_.settings;
  CommandBar* bar = WidgetBar;
  auto number = [&](const char* key, const char* fallback, auto apply) {
    Tolerant([&] {
      int value = 0;
      // A stored text that is no number leaves the host's present value alone instead of falling
      // back to the default.
      if (ParseNumber(s.Get(kBarSection, key, fallback), value)) apply(value);
    });
  };
  Tolerant([&] {
    bool ok = false;
    const bool visible = ParseSettingBool(s.Get(kBarSection, "Visible", "1"), ok);
    if (ok) bar->SetVisible(visible);
  });
  number("Position", "4", [&](int v) { bar->SetPosition(v); });
  if (context_.edition.olderHost) number("Index", "1", [&](int v) { bar->SetRowIndex(v); });
  number("Left", "0", [&](int v) { bar->SetLeft(v); });
  number("Top", "0", [&](int v) { bar->SetTop(v); });
  // Exactly one of the two Index lines runs; here the row follows Left and Top.
  if (!context_.edition.olderHost) number("Index", "1", [&](int v) { bar->SetRowIndex(v); });
  number("Width", "0", [&](int v) { bar->SetWidth(v); });
  number("Height", "0", [&](int v) { bar->SetHeight(v); });
}

void Connect::StoreBarState() {
  AddinSettings& s = context_.settings;
  CommandBar* bar = WidgetBar;
  // Each value has its own step, so one the host will not give keeps its earlier stored text.
  Tolerant([&] { s.Set(kBarSection, "Visible", AddinSettings::BoolText(bar->Visible())); });
  Tolerant([&] { s.Set(kBarSection, "Position", std::to_string(bar->Position())); });
  Tolerant([&] { s.Set(kBarSection, "Left", std::to_string(bar->Left())); });
  Tolerant([&] { s.Set(kBarSection, "Top", std::to_string(bar->Top())); });
  Tolerant([&] { s.Set(kBarSection, "Index", std::to_string(bar->RowIndex())); });
  Tolerant([&] { s.Set(kBarSection, "Width", std::to_string(bar->Width())); });
  Tolerant([&] { s.Set(kBarSection, "Height", std::to_string(bar->Height())); });
}

void Connect::AddinInstance_OnDisconnection(int) {
  if (WidgetBar) {
    // The place is read from the live bar, so storing must come before Delete.
    StoreBarState();
    Tolerant([&] { WidgetBar->Delete(); });
    WidgetBar = nullptr;
  }
  Pagelets.clear();
  Hide();
}

void Connect::Show() {
  if (context_.windows) context_.windows->ShowAddinForm(true);
}

void Connect::Hide() {
  if (context_.windows) context_.windows->ShowAddinForm(false);
}

}  // namespace ob::addin
