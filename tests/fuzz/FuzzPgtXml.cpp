// Fuzz target: any bytes as an XML menu file and as clipboard content. Whatever reads is written
// back, so the writers see every model the readers can make. A file is read both by the tree reader
// and by the pull reader; whatever the pull reader reads, the tree reader must read to the same menu.
#include "model/GlobalSettings.h"
#include "model/MenuNode.h"
#include "model/MenuPagelet.h"
#include "pgt/MenuFileReader.h"
#include "pgt/MenuFileWriter.h"
#include "pgt/MenuStreamReader.h"
#include "platform/XmlDocument.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ob::fuzz::InstallContext();
  return 0;
}

namespace {

std::string Saved(ob::MenuReadResult& result, const std::string& name) {
  ob::MenuPagelet document;
  document.descriptionMap = result.description;
  document.documentKind = result.documentKind;
  // A file without a name draws one on each read.
  result.settings->name.SetValue(name);
  document.ReplaceModel(std::move(result.root), std::move(result.settings));
  ob::XmlDocument out;
  return ob::BuildMenuDocument(out, document) ? out.SaveToString() : std::string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ob::MenuPagelet* document = new ob::MenuPagelet();
  // The pull reader wants a NUL after the bytes, as a std::string has.
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  ob::MenuReadResult pulled;
  const bool streamed = ob::StreamMenuDocument(bytes, "/nonexistent", pulled);

  ob::XmlDocument xml;
  if (xml.LoadBytes(bytes) != ob::XmlStatus::Ok) {
    if (streamed) std::abort();
    return 0;
  }

  ob::MenuReadResult result;
  if (ob::ReadMenuDocument(xml, "/nonexistent", result) == 0) {
    if (streamed) {
      ob::MenuReadResult tree;
      if (ob::ReadMenuDocument(xml, "/nonexistent", tree) != 0) std::abort();
      const std::string name = tree.settings->name.Value();
      if (pulled.description != tree.description || pulled.documentFolder != tree.documentFolder ||
          Saved(pulled, name) != Saved(tree, name)) {
        std::abort();
      }
    }
    document->descriptionMap = result.description;
    document->ReplaceModel(std::move(result.root), std::move(result.settings));
    ob::XmlDocument out;
    if (ob::BuildMenuDocument(out, *document)) (void)out.SaveToString();
  } else if (streamed) {
    std::abort();
  }
  ob::MenuReadContext context;
  context.documentFolder = "/nonexistent";
  if (auto pasted = ob::ReadClipboardDocument(xml, context)) {
    ob::XmlDocument out;
    (void)ob::BuildClipboardDocument(out, *pasted);
  }
  return 0;
}
