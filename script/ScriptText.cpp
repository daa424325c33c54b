#include "script/ScriptText.h"

namespace ob {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string EscapeScriptLink(std::string_view text, int mode) {
  std::string s;
  s.reserve(text.size() + 16);
  if (mode == kLinkMode && StartsWithNoCase(text, "javascript:")) {
    for (char c : text) {
      if (c == '\\') s += '\\';
      s += c;
    }
  } else if (mode == kLinkMode || mode == kPathMode) {
    std::string_view rest = text;
    if (text.size() >= 2) {
      bool fileAddress = false;
      if (IsAsciiLetter(text[0]) && text[1] == ':') {
        s += "file:///";
        s += text[0];
        s += '|';
        rest = text.substr(2);
        fileAddress = true;
      } else if (mode == kPathMode && text[0] == '/' && text[1] != '/') {
        // A local POSIX path: its file address is file:// followed by the path.
        s += "file://";
        fileAddress = true;
      }
      for (char c : rest) {
        switch (c) {
          case ' ': s += "%20"; break;
          case '(': s += "%28"; break;
          case ')': s += "%29"; break;
          case '\\': s += '/'; break;
          // In a file address these would start an escape, a fragment or a query.
          case '%': s += fileAddress ? "%25" : "%"; break;
          case '#': s += fileAddress ? "%23" : "#"; break;
          case '?': s += fileAddress ? "%3F" : "?"; break;
          default: s += c;
        }
      }
    } else {
      for (char c : text) s += (c == '\\') ? '/' : c;
    }
  } else if (mode == kDoubleMode) {
    for (char c : text) {
      if (c == '\\') s += '\\';
      s += c;
    }
  } else {
    s.assign(text);
  }
  std::string out;
  out.reserve(s.size() + 4);
  for (char c : s) {
    if (c == '\'' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

std::string SecureScriptString(std::string_view body) {
  std::string out;
  out.reserve(body.size() + 8);
  for (std::size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '\\') {
      if (i + 1 >= body.size() || body[i + 1] == '\r' || body[i + 1] == '\n') {
        out += "\\\\";
      } else {
        out += c;
        out += body[++i];
        // The escaped character may itself be the '<' of "</": guard what follows it too.
        if (body[i] == '<' && i + 1 < body.size() && (body[i + 1] == '/' || body[i + 1] == '!')) out += '\\';
      }
      continue;
    }
    switch (c) {
      case '"': out += "\\\""; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '<':
        out += c;
        if (i + 1 < body.size() && (body[i + 1] == '/' || body[i + 1] == '!')) out += '\\';
        break;
      default: out += c;
    }
  }
  return out;
}

std::string SecureParam(std::string_view arg) {
  if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') {
    std::string out = "\"";
    out += SecureScriptString(arg.substr(1, arg.size() - 2));
    out += '"';
    return out;
  }
  return std::string(arg);
}

std::string HtmlAttribute(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string HtmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string ScriptSingleQuoted(std::string_view text) {
  std::string s;
  s.reserve(text.size() + 4);
  for (char c : text) {
    switch (c) {
      case '\\': s += "\\\\"; break;
      case '\'': s += "\\'"; break;
      case '"': s += "\\\""; break;
      default: s += c;
    }
  }
  return SecureScriptString(s);
}

}  // namespace ob
