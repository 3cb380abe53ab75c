// F12 pictures are written under a temporary name no one can plant a link
// at beforehand: a link waiting at a name the picture could take is never
// followed, and the file it points to keeps its bytes.
#ifdef VT_HAVE_WINDOW
#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/png_io.h"
#include "services/render.h"
#include "services/window/screen_picture.h"
#include "tests/support/e2e.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;

TEST(ScreenPictureLinks, ALinkPlantedInTheFolderIsNotFollowed) {
  e2e::Fixture fx;
  const std::time_t now = 1766659512;  // any fixed moment
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = screen_picture_name(local);
  struct Case {
    const char* what;
    std::string planted;  // the name a link waits at
  };
  const std::vector<Case> cases = {
      {"the temporary name of earlier versions", "." + name + ".tmp"},
      {"the picture's own name, pointing nowhere yet", name},
  };
  for (const Case& c : cases) {
    const fs::path folder = fx.path(std::string("pictures-") + (c.planted[0] == '.' ? "t" : "n"));
    fs::create_directories(folder);
    fx.write_file("victim.txt", "keep me\n");
    fs::remove(fx.path("absent.txt"));
    const fs::path target = c.planted[0] == '.' ? fx.path("victim.txt") : fx.path("absent.txt");
    fs::create_symlink(target, folder / c.planted);

    Display display;
    display.print("PICTURE");
    const std::string path = save_screen_picture(display, folder.string(), now);

    EXPECT_EQ(fx.read_file("victim.txt"), "keep me\n") << c.what;
    EXPECT_FALSE(fs::exists(fx.path("absent.txt"))) << c.what << ": nothing written through it";
    EXPECT_TRUE(fs::is_symlink(folder / c.planted)) << c.what << ": the link stays as it was";
    EXPECT_FALSE(fs::is_symlink(path)) << c.what;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(read_palette_png(path, pixels, width, height)) << c.what;
    EXPECT_TRUE(pixels == render_frame(display)) << c.what;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names.size(), 2u) << c.what << ": the link and the picture, no temporary file";
  }
}

}  // namespace
}  // namespace vt::services
#endif
