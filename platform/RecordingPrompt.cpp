/*
 * Plays the user by installing itself as the current prompt, answering Show from a queue and
 * noting each box with its answer. The constructor remembers the prompt it replaces, so nested
 * objects must be destroyed in reverse order for each to be put back. The mutex guards the queue
 * and the record.
 */
#include "platform/RecordingPrompt.h"

#include <algorithm>

namespace ob {

RecordingPrompt::RecordingPrompt() { previous_ = SetPrompt(this); }

RecordingPrompt::~RecordingPrompt() {
  // Only put the previous prompt back if nobody replaced this one in the meantime.
  if (CurrentPrompt() == this) SetPrompt(previous_);
}

void RecordingPrompt::script(std::initializer_list<int> answers) {
  std::lock_guard lock(mutex_);
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

int RecordingPrompt::Show(const std::string& text, const std::string& caption, unsigned type) {
  std::lock_guard lock(mutex_);
  int answer = 0;
  if (!answers_.empty()) {
    // A scripted answer is used as it stands, without a look at the box's buttons.
    answer = answers_.front();
    answers_.pop_front();
  } else {
    const std::vector<int> buttons = PromptButtons(type);
    // fallback_ starts as 0, which matches no button, so the first button answers until it is set.
    answer = std::find(buttons.begin(), buttons.end(), fallback_) != buttons.end() ? fallback_
                                                                                    : buttons.front();
  }
  calls_.push_back({text, caption, type, answer});
  return answer;
}

std::vector<RecordingPrompt::Call> RecordingPrompt::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::size_t RecordingPrompt::count() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

std::string RecordingPrompt::lastText() const {
  std::lock_guard lock(mutex_);
  return calls_.empty() ? std::string() : calls_.back().text;
}

// Unused answers go as well as the record; the fallback stays.
void RecordingPrompt::clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  answers_.clear();
}

}  // namespace ob
