// Whole screens compared with reference pictures kept beside the tests.
// Pictures are compared as decoded colour numbers, never as file bytes. When
// a reference is missing the test writes the candidate in its place and
// fails, so a new reference is committed on purpose; on a mismatch it writes
// NAME-ACTUAL.png into golden-actual/ of the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/png_io.h"
#include "services/render.h"

namespace vt::services {
namespace {

const std::filesystem::path kGoldenFolder =
    std::filesystem::path(VT_SOURCE_DIR) / "tests" / "services" / "golden";
const std::filesystem::path kActualFolder = std::filesystem::path(VT_BINARY_DIR) / "golden-actual";

void expect_picture(const std::string& name, const std::vector<std::uint8_t>& frame) {
  const std::filesystem::path reference = kGoldenFolder / (name + ".png");
  std::vector<std::uint8_t> expected;
  int w = 0;
  int h = 0;
  if (!read_palette_png(reference.string(), expected, w, h)) {
    std::filesystem::create_directories(kGoldenFolder);
    write_palette_png(reference.string(), frame, kWidth, kHeight);
    FAIL() << "no reference picture; wrote " << reference << " for review";
  }
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  std::size_t differing = 0;
  for (std::size_t i = 0; i < frame.size(); ++i) differing += frame[i] != expected[i];
  if (differing != 0) {
    std::filesystem::create_directories(kActualFolder);
    const std::filesystem::path actual = kActualFolder / (name + "-ACTUAL.png");
    write_palette_png(actual.string(), frame, kWidth, kHeight);
    ADD_FAILURE() << differing << " pixels differ from " << reference << "; see " << actual;
  }
}

// Every code page 437 byte in a 32 x 8 block, in every foreground on a
// changing background, with a blinking row.
void draw_character_set(Display& d) {
  d.color(15, 1);
  d.locate(1, 1);
  d.print(" CHARACTER SET ");
  for (int b = 0; b < 256; ++b) {
    d.locate(3 + b / 32, 5 + 2 * (b % 32));
    d.color(b % 16, (b / 32) % 8);
    d.print(std::string(1, static_cast<char>(b)));
  }
  d.locate(13, 5);
  d.color(30, 4);
  d.print("BLINKING");
  d.color(7, 0);
  d.locate(15, 1);
  d.print_number(1.5e7f);
  d.print_using("###.##", -3.25f);
}

TEST(GoldenPictures, CharacterSetInTheTextMode) {
  Display d;
  draw_character_set(d);
  expect_picture("charset_text", render_frame(d, true));
  // In its hidden phase only the blinking row changes: its letters go.
  const auto shown = render_frame(d, true);
  const auto hidden = render_frame(d, false);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
      const bool blinking_row = y / kCellHeight == 12 && x / kCellWidth >= 4 && x / kCellWidth < 12;
      if (blinking_row) {
        ASSERT_EQ(hidden[i], 4) << x << "," << y;
      } else {
        ASSERT_EQ(shown[i], hidden[i]) << x << "," << y;
      }
    }
  }
}

TEST(GoldenPictures, LinesMasksImagesAndTextInTheGraphicsMode) {
  Display d;
  d.set_graphics_mode();
  const std::uint16_t masks[] = {65535, 50049, 8064, 13107, 61936, 21845, 43690};
  for (int i = 0; i < 7; ++i) {
    d.line(60, 30.0f + 10 * i, 600, 30.0f + 10 * i, 9 + i, masks[i]);
  }
  d.line(60, 100, 60, 290, 7);
  d.line_to(600, 290, 7);
  for (int day = 0; day <= 54; ++day) {
    const float x = 60 + day * 540.0f / 54;
    const float y = 290 - 252 * (0.5f + 0.4f * ((day * 37) % 11 - 5) / 5.0f) * 0.7f;
    if (day == 0) {
      d.pset(x, y, 10);
    } else {
      d.line_to(x, y, 10);
    }
  }
  d.line(100, 120, 500, 280, 12, 13107);
  d.line(500, 120, 100, 280, 13, 61936);
  const Image block = d.get_image(60, 30, 120, 60);
  d.put_xor(300, 150, block);
  d.put_xor(-20, 330, block);
  d.locate(25, 1);
  d.color(14);
  d.print("DAY 1 - 130");
  d.locate(1, 70);
  d.color(27);
  d.print("\x18\x19 \xdb\xb0\xb1\xb2");
  expect_picture("graphics_sampler", render_frame(d, true));
}

}  // namespace
}  // namespace vt::services
