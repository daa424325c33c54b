// A host as a web editor is one, with no Qt of its own: it creates the designer's automation object
// by its class name, hands it a menu file, lets the person design the menu, stores the result, lets
// the object go and ends by returning from main.
//   plain_host <menu.pgt> <result.pgt>
// Exit status 0 when every call did what it should; 2 to 5 name the call that failed.
#include "platform/Automation.h"
#include "platform/Variant.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: plain_host <menu.pgt> <result.pgt>\n", stderr);
    return 2;
  }
  ob::Dispatch* server = ob::CreateObject("PageletServer.ZadezarUvid");
  if (!server) return 3;
  if (server->Call("ReadConfigFile", {ob::Variant::Text(argv[1])}) != ob::Variant::Bool(true)) return 4;
  server->Call("SetShowNewDlg", {ob::Variant::Bool(false)});
  server->Call("Config");
  if (server->Call("WriteConfigFile", {ob::Variant::Text(argv[2])}) != ob::Variant::Bool(true)) return 5;
  server->Release();
  return 0;
}
