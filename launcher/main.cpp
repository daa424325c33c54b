// orbalune [menu.pgt]: loads liborbalune.so from this program's folder and starts the designer
// stand-alone on the menu file named on the command line.
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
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

// Qt shows windows on an X or Wayland display, or on the platform QT_QPA_PLATFORM names.
bool HasDisplay() {
  for (const char* var : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(var);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fputs("orbalune: no display to show the designer on (set DISPLAY, or run under xvfb-run)\n", stderr);
    return 1;
  }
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
  launch(nullptr, nullptr, line.c_str(), 1);
  dlclose(handle);
  // The designer's result only tells a host whether the user chose Save and Close.
  return 0;
}
