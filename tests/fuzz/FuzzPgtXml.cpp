// Fuzz target: any bytes as an XML menu file and as clipboard content. Whatever reads is written
// back, so the writers see every model the readers can make.
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFileReader.h"
#include "pgt/MenuFileWriter.h"
#include "platform/XmlDocument.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ob::fuzz::InstallContext();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ob::MenuPagelet* document = new ob::MenuPagelet();
  ob::XmlDocument xml;
  if (xml.LoadBytes(std::string_view(reinterpret_cast<const char*>(data), size)) != ob::XmlStatus::Ok) return 0;

  ob::MenuReadResult result;
  if (ob::ReadMenuDocument(xml, "/nonexistent", result) == 0) {
    document->descriptionMap = result.description;
    document->ReplaceModel(std::move(result.root), std::move(result.settings));
    ob::XmlDocument out;
    if (ob::BuildMenuDocument(out, *document)) (void)out.SaveToString();
  }
  ob::MenuReadContext context;
  context.documentFolder = "/nonexistent";
  if (auto pasted = ob::ReadClipboardDocument(xml, context)) {
    ob::XmlDocument out;
    (void)ob::BuildClipboardDocument(out, *pasted);
  }
  return 0;
}
