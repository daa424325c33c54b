// orbalune [menu.pgt]: loads liborbalune.so from this program's folder and starts the designer
// stand-alone on the menu file named on the command line.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

using LaunchFn = int (*)(void*, void*, const char*, int);

std::string ProgramFolder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string path(buf, static_cast<std::size_t>(n));
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// The entry takes one command line; a name with blanks travels in double quotes.
std::string CommandLine(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (!line.empty()) line += ' ';
    std::string arg = argv[i];
    line += arg.find(' ') == std::string::npos ? arg : "\"" + arg + "\"";
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string library = ProgramFolder() + "/liborbalune.so";
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "orbalune: cannot load %s: %s\n", library.c_str(), dlerror());
    return 2;
  }
  auto launch = reinterpret_cast<LaunchFn>(dlsym(handle, "LaunchPageletServer"));
  if (!launch) {
    std::fprintf(stderr, "orbalune: %s has no start entry\n", library.c_str());
    dlclose(handle);
    return 2;
  }
  const std::string line = CommandLine(argc, argv);
  const int result = launch(nullptr, nullptr, line.c_str(), 1);
  dlclose(handle);
  return result == 1 ? 0 : 1;
}
