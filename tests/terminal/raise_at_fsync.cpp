// Loaded into a program under test with LD_PRELOAD: the first fsync (a
// save's temporary file) syncs, then raises the signal numbered in
// VT_TEST_RAISE_AT_FSYNC, as if it had arrived just then.
#include <dlfcn.h>
#include <signal.h>
#include <stdlib.h>

#include <atomic>

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  static std::atomic<bool> raised{false};
  const int result = real(fd);
  const char* sig = getenv("VT_TEST_RAISE_AT_FSYNC");
  if (sig != nullptr && !raised.exchange(true)) raise(atoi(sig));
  return result;
}
