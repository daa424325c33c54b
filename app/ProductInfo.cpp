/*
 * Loads the product's identity, decides when an update check is due, runs the check on a worker
 * thread and turns the result into what the user is told. StartCheck screens the request and
 * launches the worker, which runs QueryUpdate: build the query, fetch, parse, then leave a reply
 * or a message in the object. FinishCheck joins the worker before Outcome reads those fields, so
 * the join orders the writes before the reads without a lock. Cancel is the other way out: it
 * raises the atomic flag, joins and drops the outcome.
 */
#include "app/ProductInfo.h"

#include "controls/FormatText.h"
#include "platform/AppContext.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"
#include "platform/XmlDocument.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace ob {

namespace {

constexpr std::size_t kIdentityValueMax = 255;

std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

// FNV-1a, 64 bits.
std::uint64_t Hash64(std::string_view text, std::uint64_t seed) {
  // The seed changes the starting state, so one text can yield two different 64-bit halves; seed 0
  // gives plain FNV-1a.
  std::uint64_t h = 14695981039346656037ull ^ seed;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

ProductIdentity LoadProductIdentity(const std::string& iniPath) {
  ProductIdentity id;
  id.title = FirstLine(LoadString(128));
  // A missing key reads as empty text, which later makes Valid() false and StartCheck refuse.
  auto get = [&](const char* key) { return GetIniString(iniPath, kProductInfoSection, key, {}, kIdentityValueMax); };
  id.productId = get("Product ID");
  id.templateId = get("Template ID");
  id.version = get("Version");
  id.build = get("Build");
  id.languageId = get("Language ID");
  id.updateServer = GetIniString(iniPath, kProductInfoSection, "Update server", {}, 1024);
  id.newsPage = GetIniString(iniPath, kProductInfoSection, "News page", {}, 1024);
  return id;
}

std::string ProductInfoPath() { return App().GetInstallFolder() + "/" + kProductInfoFileName; }

std::string ReadMachineIdentifier(const std::string& machineIdPath) {
  std::ifstream in(machineIdPath);
  std::string id;
  if (!in || !std::getline(in, id)) return {};
  while (!id.empty() && (id.back() == ' ' || id.back() == '\r' || id.back() == '\t')) id.pop_back();
  // An empty result is the signal for "no identifier": StartCheck refuses with string 5014 instead
  // of sending a hash of nothing.
  if (id.empty()) return {};
  const std::string salted = "Orbalune update check:" + id;
  // Two zero-padded 16-digit halves make 32 characters, plus one for the terminating null.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(Hash64(salted, 0)),
                static_cast<unsigned long long>(Hash64(salted, 0x9e3779b97f4a7c15ull)));
  return text;
}

std::string BuildUpdateQuery(const std::string& base, const ProductIdentity& identity, const std::string& machineId,
                             int count) {
  std::string url = base;
  while (!url.empty() && url.back() == '/') url.pop_back();
  // Trailing slashes are gone by now, so a base with or without them gets exactly one before
  // update.php. The text values are percent-encoded so that an & or = inside one cannot start
  // another parameter; count is a plain number and needs none.
  url += "/update.php?p=1&id=" + PercentEncode(identity.productId) + "&ver=" + PercentEncode(identity.version) +
         "&build=" + PercentEncode(identity.build) + "&tid=" + PercentEncode(identity.templateId) +
         "&lang=" + PercentEncode(identity.languageId) + "&fp=" + PercentEncode(machineId) +
         "&count=" + std::to_string(count);
  return url;
}

bool ParseUpdateReply(std::string_view bytes, const std::string& productId, UpdateReply& reply) {
  // A reply of the mark alone is refused too, as no XML follows it.
  if (bytes.size() <= 3 || bytes.substr(0, 3) != "\xEF\xBB\xBF") return false;
  XmlDocument doc;
  if (doc.LoadBytes(bytes.substr(3), kUpdateReplyMax) != XmlStatus::Ok) return false;
  XmlNode root = doc.DocumentElement();
  if (!root) return false;
  UpdateReply found;
  std::string* fields[] = {&found.error, &found.id, &found.version, &found.build, &found.url};
  const char* names[] = {"error", "id", "version", "build", "url"};
  // Each element is looked for after the previous one among the root's children.
  XmlNode at = root.FirstChildElement();
  // The search only moves forward, so other elements in between are skipped but a wrong order
  // fails: with id before error, the search for error passes id, and id is then not found.
  for (int i = 0; i < 5; ++i) {
    while (at && at.Name() != names[i]) at = at.NextSiblingElement();
    if (!at) return false;
    *fields[i] = at.Text();
    at = at.NextSiblingElement();
  }
  if (found.error != "0" || found.id != productId) return false;
  // The caller's reply is assigned only here, so a failed parse leaves it as it was.
  reply = std::move(found);
  return true;
}

bool OffersUpdate(const ProductIdentity& identity, const UpdateReply& reply) {
  // Compares text for equality, not for order: "2.0" against "2.0.0" counts as an offer.
  return reply.version != identity.version || reply.build != identity.build;
}

bool GetAutoCheck(const Profile& profile) { return profile.GetInt(kUpdateSection, "Auto check", 1) != 0; }
void SetAutoCheck(Profile& profile, bool on) { profile.WriteInt(kUpdateSection, "Auto check", on ? 1 : 0); }
int GetCheckInterval(const Profile& profile) {
  const int days = profile.GetInt(kUpdateSection, "Interval", 7);
  // With an interval of 0 the elapsed days would always reach it and each automatic request would
  // be due.
  return days <= 0 ? 1 : days;
}
// Stores the number as given; GetCheckInterval corrects it on reading.
void SetCheckInterval(Profile& profile, int days) { profile.WriteInt(kUpdateSection, "Interval", days); }

bool IsCheckDue(Profile& profile, std::int64_t now) {
  if (!GetAutoCheck(profile)) return false;
  const std::string last = profile.GetString(kUpdateSection, "Last check", "0");
  // Text that does not start with a number reads as 0 and is treated like a first run.
  const std::int64_t lastTime = std::strtoll(last.c_str(), nullptr, 10);
  if (lastTime == 0) {
    profile.WriteString(kUpdateSection, "Last check", std::to_string(now));
    return true;
  }
  // A clock set back before the last check makes the check due, even by less than a day.
  if (now < lastTime) return true;
  // Counts whole days, rounding down: with an interval of 7, 604799 seconds give 6 and are not
  // due, while 604800 give 7 and are.
  return (now - lastTime) / 86400 >= GetCheckInterval(profile);
}

ProductInfo::ProductInfo(ProductIdentity identity, std::string machineId, std::shared_ptr<HttpFetcher> fetcher,
                         Profile& profile, std::function<std::int64_t()> clock)
    : identity_(std::move(identity)),
      machineId_(std::move(machineId)),
      fetcher_(std::move(fetcher)),
      profile_(profile),
      clock_(std::move(clock)) {}

// The worker captures this, and destroying a std::thread that is still joinable ends the program,
// so the join has to come first.
ProductInfo::~ProductInfo() { Cancel(); }

// The ob:: is needed: inside the class the bare name finds this member, which takes no arguments.
bool ProductInfo::IsCheckDue() { return ob::IsCheckDue(profile_, clock_()); }

ProductInfo::Start ProductInfo::StartCheck(bool automatic, Hooks hooks) {
  // Tested before the running check, so an automatic request that is not due gets NotDue even
  // while a worker exists.
  if (automatic && !IsCheckDue()) return Start::NotDue;
  // A worker that has returned stays joinable until FinishCheck or Cancel joins it, so no second
  // check can start before the first is settled.
  if (worker_.joinable()) {
    if (automatic_ && !automatic) {
      // Only the flag changes: the running worker keeps the hooks it was started with, and Outcome
      // will now also report "no update" and failures.
      automatic_ = false;
      return Start::MadeManual;
    }
    return Start::AlreadyRunning;
  }
  // Clears the result of an earlier check, so a failure now is not reported as that check's
  // success.
  result_ = false;
  unsigned refusal = 0;
  if (!identity_.Valid()) {
    refusal = 5013;
  } else if (machineId_.empty()) {
    refusal = 5014;
  } else if (!IsHttpAddress(identity_.updateServer) || !fetcher_) {
    refusal = 5021;
  }
  if (refusal) {
    // An automatic check is refused silently; the caller sees it only in the return value.
    if (!automatic) ShowPrompt(LoadString(refusal), {}, MB_OK | MB_ICONERROR);
    return Start::Refused;
  }
  automatic_ = automatic;
  hooks_ = std::move(hooks);
  // Cancel leaves the flag set, so it is cleared before the new worker can read it. The hooks are
  // likewise in place before the thread starts.
  cancel_ = false;
  started_ = true;
  // Written at the start, not on success, so a failed check also waits a full interval before the
  // next automatic one.
  profile_.WriteString(kUpdateSection, "Last check", std::to_string(clock_()));
  worker_ = std::thread([this] {
    QueryUpdate();
    // A hook that called FinishCheck directly would make the thread join itself, which std::thread
    // reports as an error; it has to hand over to another thread.
    if (hooks_.finished && !cancel_) hooks_.finished();
  });
  return Start::Started;
}

void ProductInfo::QueryUpdate() {
  const int count = profile_.GetInt(kUpdateSection, "Check count", 0) + 1;
  // Counted before the fetch, so failed and cancelled queries count as well.
  profile_.WriteInt(kUpdateSection, "Check count", count);
  const std::string url = BuildUpdateQuery(identity_.updateServer, identity_, machineId_, count);
  HttpFetcher::Response response = fetcher_->Get(url, kUpdateReplyMax, cancel_, hooks_.progress);
  if (response.cancelled) return;
  if (!response.Ok()) {
    // A transport error takes precedence over the HTTP status: error 0 with status 404 shows 404.
    const unsigned code = response.error ? static_cast<unsigned>(response.error) : static_cast<unsigned>(response.status);
    message_ = FormatText(LoadString(5019), code);
    return;
  }
  UpdateReply reply;
  if (!ParseUpdateReply(response.body, identity_.productId, reply)) {
    message_ = LoadString(5020);
    return;
  }
  reply_ = std::move(reply);
  result_ = true;
}

// An offer is told for both kinds of check; "up to date" and failures only for a manual one.
// Otherwise type stays 0, which FinishCheck takes as nothing to show.
UpdateOutcome ProductInfo::Outcome() const {
  UpdateOutcome out;
  if (result_) {
    if (OffersUpdate(identity_, reply_)) {
      out.type = MB_YESNO | MB_ICONINFORMATION;
      out.text = FormatText(LoadString(5017), identity_.title, identity_.version, identity_.build, reply_.version,
                            reply_.build);
      if (IsHttpAddress(reply_.url)) out.openUrl = reply_.url;
    } else if (!automatic_) {
      out.type = MB_OK | MB_ICONINFORMATION;
      out.text = FormatText(LoadString(5018), identity_.title);
    }
  } else if (!automatic_) {
    out.type = MB_OK | MB_ICONWARNING;
    out.text = message_;
  }
  return out;
}

UpdateOutcome ProductInfo::FinishCheck() {
  // Must precede Outcome, which reads what the worker wrote.
  if (worker_.joinable()) worker_.join();
  if (!started_) return {};
  started_ = false;
  UpdateOutcome out = Outcome();
  // The address survives only an answer of Yes. With type 0 no prompt appears.
  if (out.type && ShowPrompt(out.text, {}, out.type) != IDYES) out.openUrl.clear();
  if (!(out.type & MB_YESNO)) out.openUrl.clear();
  return out;
}

void ProductInfo::Cancel() {
  // Set before the join, which would otherwise wait for the fetch to end by itself. Clearing
  // started_ afterwards makes a late FinishCheck return an empty outcome.
  cancel_ = true;
  if (worker_.joinable()) worker_.join();
  started_ = false;
}

}  // namespace ob
