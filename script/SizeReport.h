#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ob {

class MenuPagelet;

// How heavy a published menu is: its code, its script files and its images, their total and the
// download time of the total over five line speeds.
struct SizeReport {
  std::uint64_t codeBytes = 0;
  std::uint64_t scriptBytes = 0;
  std::uint64_t imageBytes = 0;
  std::uint64_t totalBytes = 0;
  std::array<double, 5> seconds{};  // 28 K modem, 56 K modem, ISDN, ADSL, T1

  // The texts of the dialog's fields: code, script files, images, total (string 51040), then the
  // five times (string 51041).
  std::array<std::string, 9> FieldTexts() const;
};

// Bytes per second of the five lines, in the order of SizeReport::seconds.
extern const std::array<double, 5> kLineRates;

// The figures for the document's menu as it would be published.
SizeReport ComputeSizeReport(MenuPagelet& document);

// "%.1f" of the value in the format, whatever the process's locale.
std::string FormatOneDecimal(const std::string& format, double value);

}  // namespace ob
