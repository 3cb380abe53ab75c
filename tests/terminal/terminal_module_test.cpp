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

namespace vt {
namespace {

namespace fs = std::filesystem;

std::string command_output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
    out.append(buffer, n);
  return out;
}

// The libraries a file names as needed in its dynamic section, joined by
// blanks, in lower case.
std::string needed_libraries(const fs::path& file) {
  std::istringstream dynamic(command_output("readelf -d '" + file.string() + "' 2>/dev/null"));
  std::string names;
  for (std::string line; std::getline(dynamic, line);) {
    const std::size_t open = line.find("(NEEDED)") == line.npos ? line.npos : line.find('[');
    const std::size_t close = line.rfind(']');
    if (open != line.npos && close != line.npos && close > open)
      names += line.substr(open + 1, close - open - 1) + " ";
  }
  for (char& c : names) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return names;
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
