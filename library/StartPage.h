#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ob {

class Profile;

// The choices of the start page (the ids of its radio buttons).
inline constexpr int kStartHorizontal = 1374, kStartFromTemplate = 1375, kStartOpenFile = 1376, kStartVertical = 1377;
inline constexpr const char* kStartSection = "Windows\\StartUp";

// "Resource/tips.ini" of the installation.
std::string TipsFilePath();
// The tips of a tips file: sections "1", "2", ... each with its tip under "method", read until a
// section has none or says "End". The four characters \r\n in a tip stand for a line break; empty
// tips are left out. A missing file has no tips.
std::vector<std::string> LoadTips(const std::string& path);

// Whether the start page announces new templates: always before the gallery was first visited
// ("Last Update" empty), else when the news check stored a date later than the one last seen.
// Dates are ISO 8601 ("2026-12-01", optionally with "T10:30:00" or " 10:30:00").
bool NewTemplatesAnnounced(std::string_view lastUpdate, std::string_view currentUpdate);
bool NewTemplatesAnnounced(const Profile& profile);
// Seconds since 1970 (UTC) of such a date; false when it is not one.
bool ParseNewsDate(std::string_view text, long long& seconds);

// OK of the start page: a template must be chosen to start from one, an existing file to open one.
bool StartOkEnabled(int mode, bool templateSelected, const std::string& filePath);

}  // namespace ob
