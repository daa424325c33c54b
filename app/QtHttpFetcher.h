#pragma once

#include "app/HttpFetcher.h"

namespace ob {

// HttpFetcher over Qt Network. Runs its own event loop in the calling thread, so a worker thread
// can call it; a QCoreApplication must exist.
class QtHttpFetcher : public HttpFetcher {
 public:
  explicit QtHttpFetcher(int timeoutMs = 30000) : timeoutMs_(timeoutMs) {}
  Response Get(const std::string& url, std::size_t maxBytes, const std::atomic<bool>& cancel,
               const Progress& progress) override;

 private:
  int timeoutMs_;
};

}  // namespace ob
