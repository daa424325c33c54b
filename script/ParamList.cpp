/*
 * Keeps the arguments of a call in order and joins them with commas. Quoted strings are secured as
 * they are added, so joining just concatenates and must not escape again.
 */
#include "script/ParamList.h"

#include "script/ScriptText.h"

namespace ob {

namespace {

// True when a quoted argument holds nothing SecureScriptString would change (the common case).
bool PlainQuoted(const std::string& arg) {
  // Starts after the opening quote and stops before the closing one; for an empty string the loop
  // does not run and the argument counts as plain.
  for (std::size_t i = 1; i + 1 < arg.size(); ++i) {
    const char c = arg[i];
    if (c == '"' || c == '\\' || c == '\r' || c == '\n' || c == '<') return false;
  }
  return true;
}

}  // namespace

void ParamList::Add(std::string arg) {
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"' && !PlainQuoted(arg))
    args_.push_back(SecureParam(arg));
  else
    args_.push_back(std::move(arg));
}

void ParamList::AddQuoted(const std::string& body) {
  std::string arg;
  arg.reserve(body.size() + 2);
  arg += '"';
  arg += SecureScriptString(body);
  arg += '"';
  args_.push_back(std::move(arg));
}

std::string ParamList::Join(std::size_t first, std::size_t count) const {
  std::string out;
  // A range reaching past the end is cut short rather than failing.
  for (std::size_t i = first; i < first + count && i < args_.size(); ++i) {
    if (i != first) out += ',';
    out += args_[i];
  }
  return out;
}

void ParamList::AppendJoined(std::string& out, std::size_t count) const {
  for (std::size_t i = 0; i < count && i < args_.size(); ++i) {
    if (i) out += ',';
    out += args_[i];
  }
}

}  // namespace ob
