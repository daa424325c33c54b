#pragma once

#include "app/HttpFetcher.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace ob {

class Profile;

inline constexpr const char* kNewsSection = "UpdateTime";
// Longest text kept from the news page (the page holds one short line).
inline constexpr std::size_t kNewsTextMax = 2048;
// Longest page read.
inline constexpr std::size_t kNewsPageMax = 64 * 1024;
inline constexpr std::int64_t kNewsIntervalDays = 7;

// Due unless a text is stored and fewer than seven days passed since it was fetched.
bool IsTemplateNewsDue(const Profile& profile, std::int64_t now);
// The page's lines joined without line breaks, cut to kNewsTextMax characters.
std::string JoinNewsLines(const std::string& body);
// The worker's run: when due, fetches the page and stores the text and the time. Any failure
// leaves the stored values alone. True when a text was stored.
bool RunTemplateNewsCheck(HttpFetcher& fetcher, const std::string& pageUrl, Profile& profile, std::int64_t now,
                          const std::atomic<bool>& cancel);

// The background news check of a designer start. A lock file keeps two programs from fetching
// at once; it is held until the worker ends. The destructor cancels and joins the worker.
class TemplateNewsCheck {
 public:
  TemplateNewsCheck(std::shared_ptr<HttpFetcher> fetcher, std::string pageUrl, Profile& profile,
                    std::function<std::int64_t()> clock, std::string lockPath);
  ~TemplateNewsCheck();
  TemplateNewsCheck(const TemplateNewsCheck&) = delete;
  TemplateNewsCheck& operator=(const TemplateNewsCheck&) = delete;

  // False when the lock file cannot be made. True otherwise, also when another program holds the
  // lock (nothing is started then).
  bool Start();
  bool started() const { return worker_.joinable(); }
  // Waits for the worker to end.
  void Wait();

 private:
  std::shared_ptr<HttpFetcher> fetcher_;
  std::string pageUrl_;
  Profile& profile_;
  std::function<std::int64_t()> clock_;
  std::string lockPath_;
  std::thread worker_;
  std::atomic<bool> cancel_{false};
};

// The lock file beside the profile.
std::string TemplateNewsLockPath(const Profile& profile);

}  // namespace ob
