// The window front-end as a module of its own: the programs start without
// SDL2 and the libraries beneath it, the module beside them carries the
// window, and a failure inside the window reaches the program as an error
// message, not as an abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/elf.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

using testing::command_output;
using testing::needed_libraries;

// A window library, or one that only a window, its sound or its desktop uses.
bool belongs_to_a_window(std::string library) {
  for (char& c : library) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static const char* const kWindowLibraries[] = {
      "sdl",      "x11",     "xcb",       "libxext", "libxrandr", "libxcursor", "libxi.",
      "libxss",   "wayland", "xkbcommon", "decor",   "pulse",     "asound",     "sndfile",
      "pipewire", "dbus",    "libgl.",    "libegl",  "libdrm",    "libgbm"};
  for (const char* name : kWindowLibraries) {
    if (library.find(name) != std::string::npos) return true;
  }
  return false;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& n : names) text += n + " ";
  return text;
}

// A sanitized build links the C++ run time as the sanitizers need it (GCC
// and clang name the address sanitizer differently).
#if defined(__SANITIZE_ADDRESS__)
#define VT_ADDRESS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_ADDRESS_SANITIZED 1
#endif
#endif

TEST(WindowModule, TheProgramsNeedNoWindowLibraryAndCarryTheirOwnCxxRunTime) {
  for (const fs::path program : {VT_VTREGA4S, VT_VTRUTILS}) {
    const std::vector<std::string> needed = needed_libraries(program);
    // The list was read: every program needs the C library.
    ASSERT_NE(std::find(needed.begin(), needed.end(), "libc.so.6"), needed.end())
        << program << ": " << joined(needed);
    for (const std::string& library : needed) {
      EXPECT_FALSE(belongs_to_a_window(library)) << program << " needs " << library;
#ifndef VT_ADDRESS_SANITIZED
      EXPECT_EQ(library.find("libstdc++"), std::string::npos) << program << " needs " << library;
      EXPECT_EQ(library.find("libgcc_s"), std::string::npos) << program << " needs " << library;
#endif
    }
  }
}

// ISA-L is opened on the first picture written, so a start never maps it.
TEST(WindowModule, TheProgramsOpenIsaLThemselves) {
  for (const fs::path program : {VT_VTREGA4S, VT_VTRUTILS}) {
    for (const std::string& library : needed_libraries(program))
      EXPECT_EQ(library.find("libisal"), std::string::npos) << program << " needs " << library;
  }
}

#ifdef VT_HAVE_WINDOW
const fs::path kModule = fs::path(VT_VTREGA4S).parent_path() / "vt_window.so";

TEST(WindowModule, TheModuleBesideTheProgramsHoldsTheWindowAndExportsOnlyItsFactory) {
  ASSERT_TRUE(fs::exists(kModule)) << kModule;
  const std::vector<std::string> needed = needed_libraries(kModule);
  EXPECT_NE(joined(needed).find("libSDL2"), std::string::npos) << joined(needed);
  // Its own copy of the run-time layer stays inside it: nothing else is
  // exported that could stand in for the program's own functions.
  const std::string exported =
      command_output("nm -D --defined-only '" + kModule.string() + "' 2>/dev/null");
  EXPECT_NE(exported.find(" T vt_open_window\n"), std::string::npos) << exported;
  std::size_t lines = 0;
  for (const char c : exported) lines += c == '\n';
  EXPECT_EQ(lines, 1u) << exported;
}

// A snapshot of a demonstration that cannot be written fails inside the
// module, while the window waits for a key; the program reports it and ends
// with status 1 instead of aborting.
TEST(WindowModule, AFailureInsideTheWindowReachesTheProgramAsItsMessage) {
  if (!fs::exists("/usr/bin/xvfb-run") || !fs::exists("/usr/bin/Xvfb"))
    GTEST_SKIP() << "xvfb-run or Xvfb is not installed";
  e2e::Fixture fx;
  fx.write_file("keys.txt", "C<snap menu>");
  fs::create_directories(fx.path("snaps/menu.txt"));  // a folder where the file goes
  const e2e::RunResult r =
      fx.run_args("/usr/bin/xvfb-run", {"-a", "-s", "-screen 0 1024x768x24", VT_VTREGA4S,
                                        "--window", "--keys", "keys.txt", "--screens", "snaps"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("vtrega4s: cannot write snaps/menu.txt"), std::string::npos) << r.err;
}
#endif

}  // namespace
}  // namespace vt
