// The snapshot files on disk: each written whole over what stood there
// before, and the picture as a 4-bit palette PNG that libpng reads back to
// the same colour numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/png_io.h"
#include "services/render.h"
#include "services/snapshot.h"
#include "tests/support/e2e.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;

struct OldFile {
  const char* what;
  std::size_t size;  // bytes of the file that stood there; 0: none
};

TEST(SnapshotFiles, EachFileHoldsExactlyTheNewBytesWhateverStoodThereBefore) {
  Display d;
  d.locate(3, 5);
  d.color(14, 1);
  d.print("MAIN MENU \xc9\xcd\xbb");
  const std::string text = snapshot_text(d);
  const std::string attr = snapshot_attr(d);
  const std::vector<std::uint8_t> frame = render_frame(d, true);
  const OldFile cases[] = {
      {"no file", 0},
      {"a shorter file", 10},
      {"a far longer file", 400000},
  };
  for (const auto& c : cases) {
    e2e::Fixture fx;
    if (c.size > 0) {
      for (const char* ext : {".txt", ".attr", ".png"})
        fx.write_file(std::string("shots/s") + ext, std::string(c.size, 'x'));
    }
    write_snapshot(d, fx.path("shots").string(), "s");
    EXPECT_EQ(fx.read_file("shots/s.txt"), text) << c.what;
    EXPECT_EQ(fx.read_file("shots/s.attr"), attr) << c.what;
    const std::string png = fx.read_file("shots/s.png");
    std::vector<std::uint8_t> pixels;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(read_palette_png(fx.path("shots/s.png").string(), pixels, w, h)) << c.what;
    EXPECT_EQ(pixels, frame) << c.what;
    // The picture file ends with its end chunk: nothing of the old file is left.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << c.what;
  }
}

TEST(SnapshotFiles, AnOverwrittenPictureDecodesToTheNewPixelsOnly) {
  e2e::Fixture fx;
  const std::string path = fx.path("pic.png").string();
  // A busy picture compresses far worse than a plain one, so its file is longer.
  std::vector<std::uint8_t> busy(640 * 350);
  std::uint32_t state = 2463534242u;
  for (auto& p : busy) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    p = static_cast<std::uint8_t>(state % 16);
  }
  write_palette_png(path, busy, 640, 350);
  const std::size_t busy_size = fs::file_size(path);
  const std::vector<std::uint8_t> plain(5 * 3, 9);
  write_palette_png(path, plain, 5, 3);
  EXPECT_LT(fs::file_size(path), busy_size / 10);
  std::vector<std::uint8_t> back;
  int w = 0;
  int h = 0;
  ASSERT_TRUE(read_palette_png(path, back, w, h));
  EXPECT_EQ(w, 5);
  EXPECT_EQ(h, 3);
  EXPECT_EQ(back, plain);
}

struct Size {
  int width;
  int height;
};

// Rows of an odd width end in half a byte; colour numbers above 15 have no
// palette entry and come back as 15.
TEST(PalettePng, FourBitPicturesOfOddAndEvenWidthsComeBackWithTheSameColourNumbers) {
  const Size sizes[] = {{1, 1}, {3, 2}, {37, 5}, {639, 3}, {640, 350}};
  e2e::Fixture fx;
  for (const auto& s : sizes) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(s.width) * s.height);
    std::vector<std::uint8_t> expected(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = static_cast<std::uint8_t>((i * 5 + i / 3) % 20);  // 16-19 too
      expected[i] = pixels[i] > 15 ? 15 : pixels[i];
    }
    // The last pixel of every row differs from its left neighbour, so a lost
    // or shifted half byte shows.
    for (int y = 0; y < s.height; ++y) {
      pixels[static_cast<std::size_t>(y) * s.width + s.width - 1] = 12;
      expected[static_cast<std::size_t>(y) * s.width + s.width - 1] = 12;
      if (s.width > 1) {
        pixels[static_cast<std::size_t>(y) * s.width + s.width - 2] = 3;
        expected[static_cast<std::size_t>(y) * s.width + s.width - 2] = 3;
      }
    }
    const std::string path = fx.path("odd.png").string();
    write_palette_png(path, pixels, s.width, s.height);
    const std::string file = fx.read_file("odd.png");
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(file.substr(12, 4), "IHDR");
    EXPECT_EQ(file[24], 4) << "bits a pixel, " << s.width << " x " << s.height;
    EXPECT_EQ(file[25], 3) << "colour type palette, " << s.width << " x " << s.height;
    std::vector<std::uint8_t> back;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(read_palette_png(path, back, w, h)) << s.width << " x " << s.height;
    EXPECT_EQ(w, s.width);
    EXPECT_EQ(h, s.height);
    EXPECT_EQ(back, expected) << s.width << " x " << s.height;
  }
}

TEST(PalettePng, ThePaletteIsTheSixteenEgaColoursInOrder) {
  const std::vector<std::uint8_t> file = encode_palette_png(std::vector<std::uint8_t>{0}, 1, 1);
  const std::string bytes(file.begin(), file.end());
  const std::size_t at = bytes.find("PLTE");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(bytes.substr(at - 4, 4), std::string("\0\0\0\x30", 4));  // 48 bytes
  const std::string expected = std::string("\x00\x00\x00\x00\x00\xaa\x00\xaa\x00\x00\xaa\xaa", 12) +
                               std::string("\xaa\x00\x00\xaa\x00\xaa\xaa\x55\x00\xaa\xaa\xaa", 12) +
                               std::string("\x55\x55\x55\x55\x55\xff\x55\xff\x55\x55\xff\xff", 12) +
                               std::string("\xff\x55\x55\xff\x55\xff\xff\xff\x55\xff\xff\xff", 12);
  EXPECT_EQ(bytes.substr(at + 4, 48), expected);
}

TEST(PalettePng, NoPictureIsRefused) {
  const std::vector<std::uint8_t> two(2, 1);
  EXPECT_THROW(encode_palette_png(two, 2, 2), std::runtime_error);
  EXPECT_THROW(encode_palette_png(two, 0, 1), std::runtime_error);
  EXPECT_THROW(encode_palette_png(two, 2, -1), std::runtime_error);
}

}  // namespace
}  // namespace vt::services
