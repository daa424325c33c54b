#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ob {

// A plain HTTP GET for the background checks. The designer fills it with Qt Network
// (QtHttpFetcher); the checks themselves only see this interface.
class HttpFetcher {
 public:
  struct Response {
    int status = 0;        // HTTP status of the reply; 0 when none came
    int error = 0;         // transport error number; 0 when the transfer itself went through
    bool cancelled = false;
    bool tooLarge = false;  // the body passed the limit and was cut off
    std::string body;
    bool Ok() const { return error == 0 && !cancelled && !tooLarge && status == 200; }
  };
  // Bytes so far and bytes expected (0 when the reply does not say).
  using Progress = std::function<void(std::int64_t received, std::int64_t expected)>;

  virtual ~HttpFetcher() = default;
  // Fetches the address afresh (never a cached copy). Returns early when `cancel` becomes true.
  virtual Response Get(const std::string& url, std::size_t maxBytes, const std::atomic<bool>& cancel,
                       const Progress& progress) = 0;
};

// True for an absolute http:// or https:// address (scheme compared without case).
bool IsHttpAddress(const std::string& url, bool allowHttps = true);

}  // namespace ob
