#include "converter/ui/TessarineText.h"

#include "platform/StringTable.h"

namespace ob {

QString Tsr(unsigned id) {
  return QString::fromStdString(GetStringTable(StringTableName::Tessarine).Get(id));
}

}  // namespace ob
