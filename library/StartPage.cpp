/*
 * Supplies the start page with its tips, its news decision and the state of its OK button. The
 * news decision reads two stored dates from the profile, turns each into seconds and compares
 * them.
 */
#include "library/StartPage.h"

#include "platform/AppContext.h"
#include "platform/IniFile.h"
#include "platform/PathUtil.h"
#include "platform/Profile.h"

#include <cstdio>

namespace ob {

std::string TipsFilePath() { return JoinPath(JoinPath(App().GetInstallFolder(), "Resource"), "tips.ini"); }

std::vector<std::string> LoadTips(const std::string& path) {
  std::vector<std::string> tips;
  IniFile file(path);
  if (!file.Load()) return tips;
  for (int n = 1;; ++n) {
    // A tip is read as the older program read it: at most 511 characters.
    std::string tip = file.GetString(std::to_string(n), "method", "End", 511);
    // "End" is also the default for a missing key, so the first gap in the numbering ends the
    // list. An empty tip does not.
    if (tip == "End") break;
    // Four characters become two, and the search resumes just behind them.
    for (std::size_t at = tip.find("\\r\\n"); at != std::string::npos; at = tip.find("\\r\\n", at + 2))
      tip.replace(at, 4, "\r\n");
    if (!tip.empty()) tips.push_back(std::move(tip));
  }
  return tips;
}

// `seconds` is written only on success.
bool ParseNewsDate(std::string_view text, long long& seconds) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  const std::string t(text);
  int used = 0;
  // The count in `used` enforces the two-digit form: "2026-1-05" parses as three numbers but uses
  // 9 characters, so it is refused.
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3 || used != 10) return false;
  if (t.size() > 10) {
    int more = 0;
    if ((t[10] != 'T' && t[10] != ' ') ||
        std::sscanf(t.c_str() + 11, "%2d:%2d:%2d%n", &h, &mi, &s, &more) != 3 || 11 + std::size_t(more) != t.size())
      return false;
  }
  // February allows 29 here; the leap year test below turns it down in other years.
  static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || h > 23 || mi > 59 || s > 59) return false;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  if (mo == 2 && d == 29 && !leap) return false;
  // Days since 1970 by the civil calendar.
  const int yy = mo <= 2 ? y - 1 : y;
  // Years are counted from March, which puts the leap day last, in eras of 400 years or 146097
  // days. For 2026-12-01, era is 5, yoe 26, doy 275 and doe 9771, giving 730485 + 9771 - 719468 =
  // 20788 days.
  const int era = yy / 400;
  const int yoe = yy - era * 400;
  const int doy = (153 * (mo + (mo > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const long long days = (long long)era * 146097 + doe - 719468;
  seconds = days * 86400 + h * 3600 + mi * 60 + s;
  return true;
}

bool NewTemplatesAnnounced(std::string_view lastUpdate, std::string_view currentUpdate) {
  if (lastUpdate.empty()) return true;
  if (currentUpdate.empty()) return false;
  long long last = 0, current = 0;
  // Equal dates announce nothing, nor does a date that cannot be parsed.
  return ParseNewsDate(lastUpdate, last) && ParseNewsDate(currentUpdate, current) && current > last;
}

bool NewTemplatesAnnounced(const Profile& profile) {
  return NewTemplatesAnnounced(profile.GetString("UpdateTime", "Last Update"),
                               profile.GetString("UpdateTime", "Current Update"));
}

bool StartOkEnabled(int mode, bool templateSelected, const std::string& filePath) {
  if (mode == kStartFromTemplate) return templateSelected;
  if (mode == kStartOpenFile) return !filePath.empty() && FileExists(filePath);
  return true;
}

}  // namespace ob
