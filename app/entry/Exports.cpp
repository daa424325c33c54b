// Exported entry points of the designer library.
extern "C" __attribute__((visibility("default"))) int LaunchPageletServer(void*, void*, const char*, int) {
  return 0;
}
