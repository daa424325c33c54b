/*
 * Lists the font families of Qt's font database after AddFontFamilies has filled the result from
 * them, and tells a symbol face by the writing systems Qt reports for the family.
 */
#include "controls/ui/InstalledFonts.h"

#include "controls/FontListSource.h"

#include <QFontDatabase>

#include <string>
#include <vector>

namespace ob {

QStringList InstalledFontFamilies() {
  std::vector<std::string> listed, families;
  for (const QString& family : QFontDatabase::families()) listed.push_back(family.toStdString());
  AddFontFamilies(families, listed);
  QStringList out;
  for (const std::string& family : families) out << QString::fromStdString(family);
  return out;
}

bool IsSymbolFontFamily(const QString& family) {
  return QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol);
}

}  // namespace ob
