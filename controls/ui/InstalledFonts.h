#pragma once

#include <QString>
#include <QStringList>

namespace ob {

// The installed font families by the names pages know them by (BrowserFontFamily), each once, in
// the font system's order.
QStringList InstalledFontFamilies();

// A family whose letters are pictures (a symbol or dingbat face): a name written in it cannot be
// read.
bool IsSymbolFontFamily(const QString& family);

}  // namespace ob
