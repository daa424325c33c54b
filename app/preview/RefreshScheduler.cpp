/*
 * Keeps one pending refresh as an armed flag and a deadline: Schedule sets both, RemainingMs tells
 * a timer how long to wait, and TakeDue uses the deadline up.
 */
#include "app/preview/RefreshScheduler.h"

namespace ob {

RefreshScheduler::Action RefreshScheduler::Schedule(bool autoRefresh, bool promptRefresh, bool paneShown) {
  if (autoRefresh) {
    armed_ = true;
    // A second change 300 ms after the first moves the deadline from 500 to 800.
    deadline_ = clock_.NowMs() + kDelayMs;
    return Action::Wait;
  }
  return promptRefresh && !paneShown ? Action::ShowPane : Action::None;
}

RefreshScheduler::Action RefreshScheduler::RefreshOrPrompt(bool autoRefresh, bool promptRefresh, bool paneShown) {
  if (autoRefresh) return Action::RefreshNow;
  return promptRefresh && !paneShown ? Action::ShowPane : Action::None;
}

std::int64_t RefreshScheduler::RemainingMs() const {
  if (!armed_) return -1;
  const std::int64_t left = deadline_ - clock_.NowMs();
  return left > 0 ? left : 0;
}

bool RefreshScheduler::TakeDue() {
  if (!armed_ || clock_.NowMs() < deadline_) return false;
  armed_ = false;
  return true;
}

}  // namespace ob
