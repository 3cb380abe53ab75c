// A graphics page in a terminal: as an image of the screen's exact pixels
// (decoded here from what the program sent), in Braille dots that keep every
// line, or in block symbols over the whole terminal, in the chart's colours,
// with the text the program printed on the graphics screen readable at its
// cells.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "services/png_read.h"
#include "services/render.h"
#include "tests/terminal/terminal_support.h"

namespace vt::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The price chart of the first fund of the sample, all 130 days.
constexpr const char* kToChart = "C3<Enter>FUNDS<Enter><Enter>1<Enter>130<Enter>Y";

TEST_F(TerminalRun, TheChartInSymbolsKeepsItsTextReadable) {
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", kToChart);
  ASSERT_EQ(snap.width, 640) << snap.screen();
  PtyTerminal term(80, 25);
  start(term, "vtrega4s", {"--terminal", "--graphics", "blocks"});
  term.settle();
  term.type(kToChart);
  EXPECT_TRUE(term.wait_for([&] { return graphics_text_differences(term, snap).empty(); }))
      << graphics_text_differences(term, snap);

  // Away from the text, block symbols: every colour the picture holds in
  // more than a few hundred pixels (its curves and frames; a dotted line may
  // thin out) shows in the terminal's cells.
  std::map<int, int> picture_colours;
  for (std::uint8_t p : snap.pixels) ++picture_colours[kTerminalColour[p & 15]];
  std::set<int> shown_colours;
  int symbols = 0;
  for (int row = 1; row <= 25; ++row) {
    for (int col = 1; col <= 80; ++col) {
      const ShownCell c = term.cell(row, col);
      if (c.ch >= 0x2580 && c.ch <= 0x259F) ++symbols;
      if (c.ch != U' ' && c.fg >= 0) shown_colours.insert(c.fg);
      if (c.bg >= 0) shown_colours.insert(c.bg);
    }
  }
  EXPECT_GT(symbols, 40) << term.screen_text();
  int colours = 0;
  for (const auto& [colour, pixels] : picture_colours) {
    if (pixels < 600) continue;
    ++colours;
    EXPECT_TRUE(shown_colours.count(colour))
        << "colour " << colour << " (" << pixels << " pixels) does not show";
  }
  EXPECT_GE(colours, 3);
}

TEST_F(TerminalRun, AClearedGraphicsScreenLeavesNoSymbolBehind) {
  // Enter on the chart clears the graphics screen and asks about the next
  // fund in text printed on it.
  const std::string keys = std::string(kToChart) + "<Enter>";
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", keys);
  ASSERT_NE(snap.find_row("WOULD YOU LIKE TO GRAPH"), 0) << snap.screen();
  for (const char* form : {"blocks", "symbols"}) {
    SCOPED_TRACE(form);
    PtyTerminal term(80, 25);
    start(term, "vtrega4s", {"--terminal", "--graphics", form});
    term.settle();
    term.type(keys);
    auto symbols_left = [&] {
      int symbols = 0;
      for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
          const char32_t ch = term.cell(row, col).ch;
          if ((ch >= 0x2580 && ch <= 0x259F) || (ch >= 0x2800 && ch <= 0x28FF)) ++symbols;
        }
      }
      return symbols;
    };
    EXPECT_TRUE(term.wait_for([&] {
      return graphics_text_differences(term, snap).empty() && symbols_left() == 0;
    })) << graphics_text_differences(term, snap)
        << symbols_left() << " symbols left\n"
        << term.screen_text();
  }
}

// In Braille no line is lost: for every picture column of the price curve
// (green, from the first day to the last) the terminal column it falls in
// holds a drawn cell at each of the curve's rows, whatever the terminal's
// size, and (but for a stray cell where the curve has a pixel among many of
// the bars) not in the colour of the blue bars beneath it: where they meet,
// the line's colour shows. A larger terminal takes the 4:3 area
// above its last row (cells taken as twice as high as wide), centred.
TEST_F(TerminalRun, BrailleKeepsEveryColumnOfThePriceCurve) {
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", kToChart);
  ASSERT_EQ(snap.width, 640) << snap.screen();
  constexpr int kCurve = 2;  // green
  constexpr int kFill = 1;   // the bars below it, blue
  const struct {
    int cols, rows;
    int top, left, area_cols, area_rows;
  } cases[] = {
      {80, 25, 0, 0, 80, 25},
      // 49 rows of 20 pixels are 980: 1306 pixels wide, 130 columns of 10.
      {160, 50, 0, 15, 130, 49},
  };
  int first = 640, last = -1;
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (snap.pixels[y * 640 + x] != kCurve) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
  }
  ASSERT_GT(last - first, 400) << "no price curve in the snapshot";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
    PtyTerminal term(c.cols, c.rows);
    start(term, "vtrega4s", {"--terminal", "--graphics", "symbols"});
    term.settle();
    term.type(kToChart);
    std::string missing;
    int in_fill = 0;
    int checked = 0;
    auto check = [&] {
      missing.clear();
      in_fill = 0;
      checked = 0;
      for (int x = first; x <= last; ++x) {
        const int col = c.left + x * c.area_cols / 640 + 1;
        for (int y = 0; y < 350; ++y) {
          if (snap.pixels[y * 640 + x] != kCurve) continue;
          const int row = c.top + y * c.area_rows / 350 + 1;
          const ShownCell cell = term.cell(row, col);
          ++checked;
          if (cell.ch == U' ' || cell.ch == 0 || cell.ch == 0x2800) {
            if (missing.size() < 400)
              missing += "x " + std::to_string(x) + " y " + std::to_string(y) + " (row " +
                         std::to_string(row) + " col " + std::to_string(col) + ")\n";
          } else if (cell.fg == kTerminalColour[kFill]) {
            ++in_fill;
          }
        }
      }
      return missing.empty();
    };
    EXPECT_TRUE(term.wait_for(check)) << missing << term.screen_text();
    EXPECT_LE(in_fill * 100, checked)
        << in_fill << " of the curve's " << checked << " pixels show in the bars' colour";
  }
}

// Leaving a graphics page for a text screen: the image goes (cleared from
// the cells, and kitty's kept image deleted) before any text is drawn.
TEST_F(TerminalRun, LeavingAGraphicsPageClearsItsImageBeforeTheText) {
  const struct {
    const char* form;
    const char* image_start;
    std::vector<std::string> clears;
  } cases[] = {
      {"sixel", "\033P", {"\033[2J"}},
      {"kitty", "\033_Ga=T", {"\033_Ga=d", "\033[2J"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    PtyTerminal term(80, 25);
    start(term, "vtrega4s", {"--terminal", "--graphics", c.form});
    term.settle();
    // The chart, then Q and N back to the menu of the text mode.
    term.type(std::string(kToChart) + "<Enter>QN");
    ASSERT_TRUE(term.wait_for([&] {
      return term.screen_text().find("T I M E   S A V E R") != std::string::npos;
    })) << term.screen_text();
    const std::string& sent = term.received();
    const std::size_t text = sent.find("T I M E   S A V E R");
    const std::size_t image = sent.rfind(c.image_start, text);
    ASSERT_NE(image, std::string::npos) << "no image was sent";
    for (const std::string& clear : c.clears) {
      const std::size_t at = sent.find(clear, image + 1);
      EXPECT_LT(at, text) << ::testing::PrintToString(clear) << " comes after the text";
    }
  }
}

// An image as a terminal would show it: RGB pixels, -1 where none was set.
struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::int64_t> pixels;
  int palette_entries = 0;
};

// Decodes the last sixel image in `sent`: its raster attributes, colour
// registers (percentages), and bands of six rows.
Decoded decode_sixel(const std::string& sent) {
  Decoded image;
  const std::size_t start = sent.rfind("\033P");
  if (start == std::string::npos) return image;
  const std::size_t end = sent.find("\033\\", start);
  std::size_t at = sent.find('q', start);
  if (end == std::string::npos || at == std::string::npos || at > end) return image;
  ++at;
  std::map<int, std::int64_t> registers;
  auto number = [&]() {
    int v = 0;
    while (at < end && sent[at] >= '0' && sent[at] <= '9') v = v * 10 + (sent[at++] - '0');
    return v;
  };
  int colour = 0, x = 0, band = 0;
  auto put = [&](int bits, int count) {
    for (int i = 0; i < count; ++i, ++x) {
      for (int dy = 0; dy < 6; ++dy) {
        const int y = band * 6 + dy;
        if (!(bits & (1 << dy)) || x >= image.width || y >= image.height) continue;
        image.pixels[static_cast<std::size_t>(y) * image.width + x] = registers[colour];
      }
    }
  };
  while (at < end) {
    const char c = sent[at];
    if (c == '"') {
      ++at;
      number();
      ++at;
      number();
      ++at;
      image.width = number();
      ++at;
      image.height = number();
      image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, -1);
    } else if (c == '#') {
      ++at;
      colour = number();
      if (at < end && sent[at] == ';') {
        ++at;
        number();  // 2: RGB
        int rgb[3];
        for (int& v : rgb) {
          ++at;
          v = (number() * 255 + 50) / 100;
        }
        registers[colour] = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
      }
    } else if (c == '!') {
      ++at;
      const int count = number();
      put(sent[at++] - 63, count);
    } else if (c == '$') {
      x = 0;
      ++at;
    } else if (c == '-') {
      x = 0;
      ++band;
      ++at;
    } else if (c >= '?' && c <= '~') {
      put(c - 63, 1);
      ++at;
    } else {
      ++at;
    }
  }
  image.palette_entries = static_cast<int>(registers.size());
  return image;
}

std::string unbase64(const std::string& text) {
  std::string out;
  int bits = 0, value = 0;
  for (char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    if (c >= '0' && c <= '9') v = c - '0' + 52;
    if (c == '+') v = 62;
    if (c == '/') v = 63;
    if (v < 0) continue;
    value = (value << 6) | v;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((value >> bits) & 255);
    }
  }
  return out;
}

// Decodes the last kitty image in `sent`: its keys, then the base64 chunks
// up to the one with m=0, deflated RGB.
Decoded decode_kitty(const std::string& sent) {
  Decoded image;
  std::size_t at = sent.rfind("\033_Ga=T");
  if (at == std::string::npos) return image;
  std::string payload;
  for (;;) {
    const std::size_t semicolon = sent.find(';', at);
    const std::size_t end = sent.find("\033\\", at);
    if (semicolon == std::string::npos || end == std::string::npos) return image;
    const std::string keys = sent.substr(at + 3, semicolon - at - 3);
    for (const char* key : {"s=", "v="}) {
      const std::size_t k = ("," + keys).find(std::string(",") + key);
      if (k != std::string::npos) {
        (key[0] == 's' ? image.width : image.height) = std::atoi(keys.c_str() + k + 2);
      }
    }
    payload += sent.substr(semicolon + 1, end - semicolon - 1);
    if (keys.find("m=1") == std::string::npos) break;
    at = sent.find("\033_G", end);
    if (at == std::string::npos) return image;
  }
  const std::string packed = unbase64(payload);
  std::vector<unsigned char> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
  uLongf size = rgb.size();
  if (uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) !=
          Z_OK ||
      size != rgb.size()) {
    return Decoded{};
  }
  image.pixels.resize(rgb.size() / 3);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    image.pixels[i] = (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
  }
  return image;
}

// Decodes the last iTerm2 inline image in `sent`: a palette PNG file in
// base64, read back with libpng.
Decoded decode_iterm(const std::string& sent) {
  Decoded image;
  const std::size_t start = sent.rfind("\033]1337;File=");
  if (start == std::string::npos) return image;
  const std::size_t colon = sent.find(':', start);
  const std::size_t end = sent.find('\a', start);
  if (colon == std::string::npos || end == std::string::npos) return image;
  const fs::path file =
      fs::temp_directory_path() / ("vt_iterm_" + std::to_string(getpid()) + ".png");
  {
    std::ofstream out(file, std::ios::binary);
    out << unbase64(sent.substr(colon + 1, end - colon - 1));
  }
  std::vector<std::uint8_t> colours;
  const bool read = services::read_palette_png(file.string(), colours, image.width, image.height);
  fs::remove(file);
  if (!read) return Decoded{};
  for (std::uint8_t c : colours) image.pixels.push_back(services::kPalette[c & 15]);
  return image;
}

// The chart as a sixel, kitty or iTerm2 image: exactly 4:3 at the largest size above
// the last row (cells of 10 x 20 pixels where the terminal does not tell),
// and pixel for pixel the snapshot scaled to it, each image pixel the
// snapshot's pixel under its middle, in the screen's own colours only.
TEST_F(TerminalRun, AnImageCarriesTheScreensExactPixels) {
  const e2e::Snapshot snap = headless_snapshot("vtrega4s", kToChart);
  ASSERT_EQ(snap.width, 640) << snap.screen();
  const struct {
    const char* form;
    int cols, rows;
    int width, height;
    Decoded (*decode)(const std::string&);
    int tolerance;  // sixel's colours are percentages
  } cases[] = {
      {"sixel", 80, 25, 640, 480, decode_sixel, 2},
      {"kitty", 80, 25, 640, 480, decode_kitty, 0},
      {"sixel", 160, 50, 1304, 978, decode_sixel, 2},
      {"iterm", 100, 40, 1000, 750, decode_iterm, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.cols) + " x " +
                 std::to_string(c.rows));
    PtyTerminal term(c.cols, c.rows);
    start(term, "vtrega4s", {"--terminal", "--graphics", c.form});
    term.settle();
    term.type(kToChart);
    term.settle();
    const Decoded image = c.decode(term.received());
    ASSERT_EQ(image.width, c.width);
    ASSERT_EQ(image.height, c.height);
    EXPECT_LE(image.palette_entries, 16);
    int wrong = 0;
    std::string first_wrong;
    for (int y = 0; y < image.height; ++y) {
      const int from_y = (2 * y + 1) * 350 / (2 * image.height);
      for (int x = 0; x < image.width; ++x) {
        const int from_x = (2 * x + 1) * 640 / (2 * image.width);
        const std::uint32_t want = services::kPalette[snap.pixels[from_y * 640 + from_x] & 15];
        const std::int64_t got = image.pixels[static_cast<std::size_t>(y) * image.width + x];
        bool alike = got >= 0;
        for (int shift : {16, 8, 0}) {
          const int d =
              static_cast<int>((got >> shift) & 255) - static_cast<int>((want >> shift) & 255);
          if (d < -c.tolerance || d > c.tolerance) alike = false;
        }
        if (alike) continue;
        if (wrong++ == 0) {
          first_wrong = "x " + std::to_string(x) + " y " + std::to_string(y) + " shows " +
                        std::to_string(got) + " wanted " + std::to_string(want);
        }
      }
    }
    EXPECT_EQ(wrong, 0) << first_wrong;
  }
}

}  // namespace
}  // namespace vt::testing
