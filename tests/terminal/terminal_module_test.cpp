// The terminal front-end as a module of its own: the programs start without
// libtermkey, libchafa, GLib and terminfo, and the module beside them
// carries the terminal and exports its factory alone.
#include <gtest/gtest.h>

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

// The libraries a file names as needed, joined by blanks, in lower case.
std::string needed_libraries(const fs::path& file) {
  return testing::needed_libraries_text(file);
}

constexpr const char* kTerminalLibraries[] = {"termkey", "unibilium", "chafa",  "glib",
                                              "pcre",    "tinfo",     "ncurses"};

TEST(TerminalModule, TheProgramsNeedNoLibraryOfTheTerminal) {
  for (const fs::path program : {VT_VTREGA4S, VT_VTRUTILS}) {
    const std::string needed = needed_libraries(program);
    ASSERT_NE(needed.find("libc.so.6"), std::string::npos) << program << ": " << needed;
    for (const char* library : kTerminalLibraries)
      EXPECT_EQ(needed.find(library), std::string::npos) << program << " needs " << needed;
  }
}

TEST(TerminalModule, TheModuleBesideTheProgramsHoldsTheTerminalAndExportsOnlyItsFactory) {
  const fs::path module = fs::path(VT_VTREGA4S).parent_path() / "vt_terminal.so";
  ASSERT_TRUE(fs::exists(module)) << module;
  const std::string needed = needed_libraries(module);
  EXPECT_NE(needed.find("libtermkey"), std::string::npos) << needed;
  EXPECT_NE(needed.find("libchafa"), std::string::npos) << needed;
  EXPECT_EQ(needed.find("sdl"), std::string::npos) << needed;
  const std::string exported =
      command_output("nm -D --defined-only '" + module.string() + "' 2>/dev/null");
  EXPECT_EQ(exported.substr(exported.find(' ') + 1), "T vt_open_terminal\n") << exported;
}

}  // namespace
}  // namespace vt
