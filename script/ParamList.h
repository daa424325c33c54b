#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ob {

// The arguments of one runtime call, each already in its script form (numbers in decimal, strings
// with their quotes).
class ParamList {
 public:
  // An argument in its script form. A double-quoted argument is passed through SecureParam, so that
  // whatever a value's text holds, no argument can leave its string or end the script element.
  void Add(std::string arg);
  void AddInt(long long value) { args_.push_back(std::to_string(value)); }
  // A string argument: the body goes between double quotes after SecureScriptString.
  void AddQuoted(const std::string& body);

  std::size_t size() const { return args_.size(); }
  bool empty() const { return args_.empty(); }
  const std::string& operator[](std::size_t i) const { return args_[i]; }
  const std::vector<std::string>& args() const { return args_; }
  void clear() { args_.clear(); }

  // The arguments [first, first+count) joined by "," without blanks.
  std::string Join(std::size_t first, std::size_t count) const;
  std::string Join() const { return Join(0, args_.size()); }
  void AppendJoined(std::string& out, std::size_t count) const;

 private:
  std::vector<std::string> args_;
};

}  // namespace ob
