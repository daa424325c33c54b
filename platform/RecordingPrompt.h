#pragma once

#include "platform/Prompt.h"

#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace ob {

// A prompt for tests: records every box and answers from a script. It installs itself as the
// current prompt while it lives and puts the previous one back when it goes.
class RecordingPrompt : public Prompt {
 public:
  struct Call {
    std::string text;
    std::string caption;
    unsigned type = 0;
    int answer = 0;
  };

  RecordingPrompt();
  ~RecordingPrompt() override;
  RecordingPrompt(const RecordingPrompt&) = delete;
  RecordingPrompt& operator=(const RecordingPrompt&) = delete;

  // Answers for the next boxes, in turn. Once the script is used up every box is answered with
  // its first button (IDOK, IDYES, IDABORT, IDRETRY or IDCANCEL), or with setFallback's answer
  // when the box has that button.
  void script(std::initializer_list<int> answers);
  void setFallback(int answer) { fallback_ = answer; }

  int Show(const std::string& text, const std::string& caption, unsigned type) override;

  std::vector<Call> calls() const;
  std::size_t count() const;
  // Text of the last box; empty when none was shown.
  std::string lastText() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::deque<int> answers_;
  std::vector<Call> calls_;
  int fallback_ = 0;
  Prompt* previous_ = nullptr;
};

}  // namespace ob
