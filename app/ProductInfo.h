#pragma once

#include "app/HttpFetcher.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace ob {

class Profile;

// Name of the product-information file in the install folder, written by the installer.
inline constexpr const char* kProductInfoFileName = "product.ini";
inline constexpr const char* kProductInfoSection = "Product";
inline constexpr const char* kUpdateSection = "Check for Updates";
// Longest update reply read; the real one is a few hundred bytes.
inline constexpr std::size_t kUpdateReplyMax = 64 * 1024;

// The product's identity and where its checks go.
struct ProductIdentity {
  std::string title;  // string 128 up to its first line break
  std::string productId, templateId, version, build, languageId;
  std::string updateServer;  // base address of the update query; empty turns the check off
  std::string newsPage;      // address of the template-news page; empty turns that check off
  bool Valid() const {
    return !title.empty() && !productId.empty() && !templateId.empty() && !version.empty() && !build.empty() &&
           !languageId.empty();
  }
};

// Reads the identity from the product-information file (a missing file or value leaves it not
// valid). Each value is cut to 255 characters.
ProductIdentity LoadProductIdentity(const std::string& iniPath);
// The file beside the designer library.
std::string ProductInfoPath();

// An opaque text naming this computer: a hash of the system's machine id, so the id itself never
// leaves the machine. Empty when the file is missing or empty.
std::string ReadMachineIdentifier(const std::string& machineIdPath = "/etc/machine-id");

std::string BuildUpdateQuery(const std::string& base, const ProductIdentity& identity, const std::string& machineId,
                             int count);

struct UpdateReply {
  std::string error, id, version, build, url;
};
// Parses the server's reply: a UTF-8 byte-order mark, then XML whose root holds error, id,
// version, build and url in that order. True only when error is "0" and id is `productId`.
bool ParseUpdateReply(std::string_view bytes, const std::string& productId, UpdateReply& reply);

// True when the reply names another version, or the same version with another build.
bool OffersUpdate(const ProductIdentity& identity, const UpdateReply& reply);

// "Check for Updates" values of the profile.
bool GetAutoCheck(const Profile& profile);
void SetAutoCheck(Profile& profile, bool on);
// Days between automatic checks; a stored 0 (or less) reads as 1.
int GetCheckInterval(const Profile& profile);
void SetCheckInterval(Profile& profile, int days);

// Due rule of the automatic check; a first run (no "Last check") stores `now` and is due.
bool IsCheckDue(Profile& profile, std::int64_t now);

// What the user is told when a check ends.
struct UpdateOutcome {
  unsigned type = 0;     // message box type; 0 when nothing is shown
  std::string text;
  std::string openUrl;   // the address to open when the user answers Yes (http or https only)
};

// The product identity and the state of the running update check. The designer keeps one
// (GetProductInfo); tests make their own with a fetcher and profile of their choosing.
//
// A check runs on a worker thread. The worker calls `finished` when it is done (from its own
// thread: the window posts it to the UI thread) and the UI thread then calls FinishCheck, which
// joins the worker and tells the outcome. The destructor cancels and joins a running check.
class ProductInfo {
 public:
  struct Hooks {
    std::function<void(std::int64_t received, std::int64_t expected)> progress;
    std::function<void()> finished;
  };

  ProductInfo(ProductIdentity identity, std::string machineId, std::shared_ptr<HttpFetcher> fetcher,
              Profile& profile, std::function<std::int64_t()> clock);
  ~ProductInfo();
  ProductInfo(const ProductInfo&) = delete;
  ProductInfo& operator=(const ProductInfo&) = delete;

  const ProductIdentity& identity() const { return identity_; }
  bool valid() const { return identity_.Valid(); }

  bool IsCheckDue();

  enum class Start {
    NotDue,        // automatic and not due: nothing happened
    Refused,       // identity, fingerprint or address missing (a manual check has told the user)
    Started,       // a worker runs; show the progress window for a manual check
    MadeManual,    // an automatic check was running and is manual now: show its progress window
    AlreadyRunning
  };
  Start StartCheck(bool automatic, Hooks hooks = {});
  bool running() const { return worker_.joinable(); }
  bool automatic() const { return automatic_; }

  // Joins the finished worker and tells the outcome through the prompt; returns it as well.
  // The caller opens `openUrl` when the answer was Yes. Nothing is told when no check was started.
  UpdateOutcome FinishCheck();
  // Stops a running check without telling anything.
  void Cancel();

  // The query itself, as the worker runs it (public for tests that run it in their own thread).
  void QueryUpdate();

  bool result() const { return result_; }
  const UpdateReply& reply() const { return reply_; }
  const std::string& message() const { return message_; }

 private:
  UpdateOutcome Outcome() const;

  ProductIdentity identity_;
  std::string machineId_;
  std::shared_ptr<HttpFetcher> fetcher_;
  Profile& profile_;
  std::function<std::int64_t()> clock_;
  Hooks hooks_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
  bool automatic_ = false;
  bool started_ = false;  // a check was started and its outcome is not told yet
  // Written by the worker before it calls `finished`; read by the UI thread after the join.
  bool result_ = false;
  UpdateReply reply_;
  std::string message_;
};

}  // namespace ob
