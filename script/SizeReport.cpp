/*
 * Estimates how much a browser loads for a published menu and how long that takes at five line
 * rates. ComputeSizeReport measures the generated code in memory and the resource files on disk,
 * and FieldTexts turns the numbers into nine display strings.
 */
#include "script/SizeReport.h"

#include "model/MenuPagelet.h"
#include "model/ValueText.h"
#include "platform/AppContext.h"
#include "platform/StringTable.h"
#include "script/IncludeHeader.h"
#include "script/ResourceFiles.h"
#include "script/ScriptGenerator.h"
#include "resources/OrbaluneStringIds.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace ob {

// Bytes per second; the index pairs each rate with its entry in seconds and with texts 4 to 8.
const std::array<double, 5> kLineRates = {3686.4, 7168.0, 16384.0, 65536.0, 202375.168};

namespace {
}  // namespace

std::string FormatOneDecimal(const std::string& format, double value) {
  char digits[64];
  auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 1);
  std::string number(digits, result.ptr);
  std::string out = format;
  std::size_t at = out.find("%.1f");
  // A format without the placeholder yields the bare number.
  if (at == std::string::npos) return number;
  out.replace(at, 4, number);
  return out;
}

std::array<std::string, 9> SizeReport::FieldTexts() const {
  std::array<std::string, 9> texts;
  const std::string kb = LoadString(ids::kKilobytesFormat);
  const std::string sec = LoadString(ids::kSecondsFormat);
  // Dividing by a double keeps the fraction: 1536 bytes show as 1.5.
  texts[0] = FormatOneDecimal(kb, codeBytes / 1024.0);
  texts[1] = FormatOneDecimal(kb, scriptBytes / 1024.0);
  texts[2] = FormatOneDecimal(kb, imageBytes / 1024.0);
  texts[3] = FormatOneDecimal(kb, totalBytes / 1024.0);
  for (int i = 0; i < 5; ++i) texts[4 + i] = FormatOneDecimal(sec, seconds[i]);
  return texts;
}

SizeReport ComputeSizeReport(MenuPagelet& document) {
  SizeReport report;
  report.codeBytes = ScriptIncludeHeader(document, kPublishedPage).size() + WrapScript(document, kPublishedPage).size();
  // Must run before the resource list is read below.
  CollectResources(document);
  const auto& list = document.resourceList;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(it->localPath + it->name, ec);
    // A file whose size cannot be read adds nothing and does not stop the report.
    if (ec) continue;
    // The length test guards the substr; whatever lacks this ending counts as an image.
    const bool script = it->name.size() >= 3 && EqualsNoCase(std::string_view(it->name).substr(it->name.size() - 3), ".js");
    (script ? report.scriptBytes : report.imageBytes) += size;
  }
  report.totalBytes = report.codeBytes + report.scriptBytes + report.imageBytes;
  for (int i = 0; i < 5; ++i) {
    // The reciprocal is rounded to float before multiplying, so plain division could differ
    // slightly. At 3686.4, 36864 bytes give about 10 seconds.
    const float reciprocal = static_cast<float>(1.0 / kLineRates[i]);
    report.seconds[i] = static_cast<double>(report.totalBytes) * static_cast<double>(reciprocal);
  }
  return report;
}

}  // namespace ob
