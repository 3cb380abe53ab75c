// The browser front-end as a module of its own: it needs no library beyond
// those the programs load themselves (the C library, ISA-L for the
// pictures), exports its factory alone, and is loaded by --web and by
// nothing else.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/e2e.h"
#include "tests/support/elf.h"

namespace vt {
namespace {

namespace fs = std::filesystem;

const fs::path kModule = fs::path(VT_VTREGA4S).parent_path() / "vt_web.so";

TEST(WebModule, NeedsOnlyTheProgramsOwnLibrariesAndExportsOnlyItsFactory) {
  ASSERT_TRUE(fs::exists(kModule)) << kModule;
#ifndef __SANITIZE_ADDRESS__
  for (const std::string& library : testing::needed_libraries(kModule)) {
    EXPECT_TRUE(library == "libc.so.6" || library == "libm.so.6" ||
                library.rfind("libisal.so", 0) == 0 || library.rfind("ld-linux", 0) == 0)
        << "vt_web.so needs " << library;
  }
#endif
  const std::string exported =
      testing::command_output("nm -D --defined-only '" + kModule.string() + "' 2>/dev/null");
  EXPECT_NE(exported.find(" T vt_open_web\n"), std::string::npos) << exported;
  std::size_t lines = 0;
  for (const char c : exported) lines += c == '\n';
  EXPECT_EQ(lines, 1u) << exported;
}

// What the dynamic loader reports opening for a run of vtrega4s with `args`.
std::string files_opened(const std::string& args) {
  return testing::command_output("cd '" + fs::temp_directory_path().string() +
                                 "' && LD_DEBUG=files '" VT_VTREGA4S "' " + args +
                                 " 2>&1 </dev/null");
}

TEST(WebModule, OnlyWebLoadsIt) {
  // An address that cannot be listened on: the module is loaded and says so.
  const std::string web = files_opened("--web 192.0.2.1:1");
  EXPECT_NE(web.find("vt_web.so"), std::string::npos) << web;
  EXPECT_NE(web.find("cannot listen on 192.0.2.1"), std::string::npos) << web;
  for (const char* other : {"--headless --keys -", "--version", "summary /nothing"}) {
    SCOPED_TRACE(other);
    const std::string opened = files_opened(other);
    EXPECT_EQ(opened.find("vt_web.so"), std::string::npos) << opened;
  }
}

}  // namespace
}  // namespace vt
