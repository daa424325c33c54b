#pragma once

#include <cstdint>

namespace ob {

// The time the preview's refresh rules read; the view passes the steady clock, tests their own.
class PreviewClock {
 public:
  virtual ~PreviewClock() = default;
  virtual std::int64_t NowMs() const = 0;
};

// What a model change asks of the preview: with Auto Refresh a refresh once the changes have
// paused for 500 ms, else with Prompt to Refresh the notice pane, else nothing.
class RefreshScheduler {
 public:
  static constexpr int kDelayMs = 500;
  enum class Action { None, Wait, ShowPane, RefreshNow };

  explicit RefreshScheduler(const PreviewClock& clock) : clock_(clock) {}

  // A change: Wait (the deadline moves to now + 500 ms), ShowPane or None.
  Action Schedule(bool autoRefresh, bool promptRefresh, bool paneShown);
  // The same choice without the wait: RefreshNow, ShowPane or None.
  static Action RefreshOrPrompt(bool autoRefresh, bool promptRefresh, bool paneShown);

  bool armed() const { return armed_; }
  // Milliseconds until the deadline (0 when due; -1 when not armed).
  std::int64_t RemainingMs() const;
  // True once when the deadline has passed: the refresh is due and the scheduler is disarmed.
  bool TakeDue();
  // A refresh made for another reason makes a pending one needless.
  void Cancel() { armed_ = false; }

 private:
  const PreviewClock& clock_;
  bool armed_ = false;
  std::int64_t deadline_ = 0;
};

}  // namespace ob
