/*
 * Fetches a short news text on a worker thread and keeps it in the profile with the time of the
 * fetch. Start takes a file lock without waiting and hands it to the worker, which tests whether
 * the news is due, fetches the page and stores the result. The worker uses the profile by
 * reference, so the profile must outlive this object, whose destructor cancels and then joins.
 */
#include "app/TemplateNewsCheck.h"

#include "platform/IniFile.h"
#include "platform/Profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace ob {

bool IsTemplateNewsDue(const Profile& profile, std::int64_t now) {
  if (profile.GetString(kNewsSection, "Current Update").empty()) return true;
  const std::int64_t run = std::strtoll(profile.GetString(kNewsSection, "Run", "0").c_str(), nullptr, 10);
  // Integer division counts whole days: 604799 seconds give 6 and are not due, 604800 give 7 and
  // are.
  return (now - run) / 86400 >= kNewsIntervalDays;
}

std::string JoinNewsLines(const std::string& body) {
  std::string text;
  text.reserve(body.size());
  for (char c : body) {
    if (c != '\r' && c != '\n') text += c;
  }
  return CutToChars(text, kNewsTextMax);
}

bool RunTemplateNewsCheck(HttpFetcher& fetcher, const std::string& pageUrl, Profile& profile, std::int64_t now,
                          const std::atomic<bool>& cancel) {
  if (!IsTemplateNewsDue(profile, now)) return false;
  if (!IsHttpAddress(pageUrl, false)) return false;
  HttpFetcher::Response response = fetcher.Get(pageUrl, kNewsPageMax, cancel, {});
  if (!response.Ok() || cancel) return false;
  // The time is written only after the text was stored, so a failed text write does not put off
  // the next fetch.
  return profile.WriteString(kNewsSection, "Current Update", JoinNewsLines(response.body)) &&
         profile.WriteString(kNewsSection, "Run", std::to_string(now));
}

std::string TemplateNewsLockPath(const Profile& profile) { return profile.path() + ".news.lock"; }

TemplateNewsCheck::TemplateNewsCheck(std::shared_ptr<HttpFetcher> fetcher, std::string pageUrl, Profile& profile,
                                     std::function<std::int64_t()> clock, std::string lockPath)
    : fetcher_(std::move(fetcher)),
      pageUrl_(std::move(pageUrl)),
      profile_(profile),
      clock_(std::move(clock)),
      lockPath_(std::move(lockPath)) {}

TemplateNewsCheck::~TemplateNewsCheck() {
  cancel_ = true;
  Wait();
}

void TemplateNewsCheck::Wait() {
  if (worker_.joinable()) worker_.join();
}

bool TemplateNewsCheck::Start() {
  // A worker that has finished but was not joined still counts here, so another run needs Wait
  // first.
  if (worker_.joinable()) return true;
  const int fd = ::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Read errno before close can change it.
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy;
  }
  cancel_ = false;
  // The worker owns the lock and lets it go only when its whole run is over.
  worker_ = std::thread([this, fd] {
    if (fetcher_) RunTemplateNewsCheck(*fetcher_, pageUrl_, profile_, clock_(), cancel_);
    ::close(fd);
  });
  return true;
}

}  // namespace ob
