#include "services/snapshot.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/font.h"
#include "services/png_io.h"
#include "services/render.h"
#include "tests/support/e2e.h"

namespace vt::services {
namespace {

namespace fs = std::filesystem;

// getline drops the line feed and adds no empty line after the last one, so 25 terminated rows
// give exactly 25 entries.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A temporary folder removed at the end of the test.
struct SnapshotFolder : ::testing::Test {
  // Must stay above folder, whose initializer calls fx.path: members are initialized in the order
  // they are declared.
  e2e::Fixture fx;
  std::filesystem::path folder = fx.path("shots");
  void SetUp() override { std::filesystem::create_directories(folder); }
};

// Row and column count from 1. The attribute is three characters: foreground in hex, background in
// hex, then * for blinking or a dot for steady.
struct CellCase {
  int row;
  int col;
  std::string text;  // what the print puts there
  int fg;
  int bg;
  std::string shown;  // UTF-8 in NAME.txt from that column on
  std::string attr;   // NAME.attr of the first cell
};

TEST(SnapshotText, EveryCellWithItsCharacterAndColours) {
  // Foregrounds from 16 up mean blinking: 28 is 16 + 12, so it reads c2* on background 2, and 16
  // is blinking colour 0, so it reads 0f* on 15.
  const CellCase cases[] = {
      {1, 1, "MAIN MENU", 14, 1, "MAIN MENU", "e1."},
      {5, 80, "Z", 15, 4, "Z", "f4."},
      {25, 1, "\xc9\xcd\xbb", 11, 0, "╔═╗", "b0."},
      {12, 30, std::string("\x18\x19\xae\xaf"), 7, 0, "↑↓«»", "70."},
      {3, 3, std::string("\x01\x7f", 2), 2, 0, "☺⌂", "20."},
      {3, 3, std::string(1, '\0'), 2, 0, " ", "20."},
      {7, 7, "Blink", 28, 2, "Blink", "c2*"},
      {8, 8, "x", 16, 15, "x", "0f*"},
  };
  for (const auto& c : cases) {
    Display d;
    d.locate(c.row, c.col);
    d.color(c.fg, c.bg);
    d.print(c.text);
    const auto text = lines_of(snapshot_text(d));
    const auto attr = lines_of(snapshot_attr(d));
    // Asserted, not just expected, because the row is used as an index below.
    ASSERT_EQ(text.size(), 25u);
    ASSERT_EQ(attr.size(), 25u);
    // Only single-byte blanks stand before the printed text, so the byte offset equals the column
    // offset even though the text itself may take three bytes a character.
    const std::string& row = text[c.row - 1];
    // Columns before the print are blanks (one byte each).
    EXPECT_EQ(row.substr(0, c.col - 1), std::string(c.col - 1, ' '));
    EXPECT_EQ(row.substr(c.col - 1, c.shown.size()), c.shown) << c.text;
    // Three characters a cell: column 80 starts at offset 79 * 3 = 237.
    EXPECT_EQ(attr[c.row - 1].substr((c.col - 1) * 3, 3), c.attr) << c.text;
    // For a print in column 1 the first cell is the printed one; otherwise it was never touched
    // and keeps the default 7 on 0.
    EXPECT_EQ(attr[c.row - 1].substr(0, 3), c.col == 1 ? c.attr : "70.");
  }
}

TEST(SnapshotText, TwentyFiveLinesOfEightyCharactersEachEndedByLf) {
  Display d;
  d.locate(2, 1);
  d.print("\xc4\xc4");
  const std::string text = snapshot_text(d);
  const std::string attr = snapshot_attr(d);
  // A row is 80 characters and a line feed. The two line characters take three bytes instead of
  // one, which adds 2 * 2: 2025 + 4 = 2029.
  EXPECT_EQ(text.size(), 25u * 81u + 2u * 2u);  // two 3-byte characters
  // 80 cells of three characters and a line feed make 241 bytes a row, with no multi-byte
  // characters here.
  EXPECT_EQ(attr.size(), 25u * 241u);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(attr.back(), '\n');
  for (const auto& line : lines_of(attr)) EXPECT_EQ(line.size(), 240u);
  EXPECT_EQ(lines_of(text)[1], "──" + std::string(78, ' '));
}

TEST(SnapshotText, GraphicsModeShowsWhatWasPrintedSinceTheClear) {
  Display d;
  d.print("old text");
  d.set_graphics_mode();
  // The diagonal crosses the whole picture, yet must leave no trace in the text: only printed
  // characters count.
  d.line(0, 0, 639, 349, 4);
  d.locate(2, 5);
  d.color(10);
  d.print("Price");
  const auto text = lines_of(snapshot_text(d));
  const auto attr = lines_of(snapshot_attr(d));
  EXPECT_EQ(text[0], std::string(80, ' '));
  EXPECT_EQ(text[1].substr(4, 5), "Price");
  EXPECT_EQ(attr[1].substr(4 * 3, 3), "a0.");
  // A cell not printed since the switch to graphics reads 15 on 0, not the 7 on 0 of text mode.
  EXPECT_EQ(attr[1].substr(0, 3), "f0.");
}

TEST_F(SnapshotFolder, PngRoundTripKeepsEveryColourNumber) {
  std::vector<std::uint8_t> pixels(37 * 5);
  // 7 and 16 share no factor, so any 16 pixels in a row take all 16 colour numbers.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 % 16);
  const std::string path = (folder / "pic.png").string();
  write_palette_png(path, pixels, 37, 5);
  std::vector<std::uint8_t> back;
  int w = 0;
  int h = 0;
  ASSERT_TRUE(read_palette_png(path, back, w, h));
  EXPECT_EQ(w, 37);
  EXPECT_EQ(h, 5);
  EXPECT_EQ(back, pixels);
}

// Rows as wide as the picture and wider than the encoder packs at once,
// with an odd pixel at the end, keep every pixel in its place; numbers
// above 15 are written as 15. The colours run in a sequence no two rows share,
// so a pair swapped or a block of the row moved shows.
TEST_F(SnapshotFolder, PngRoundTripKeepsEveryPixelOfWideRows) {
  for (const int width : {64, 65, 127, 640, 641}) {
    SCOPED_TRACE(width);
    const int height = 3;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height);
    std::vector<std::uint8_t> expected(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 16) % 19);
      expected[i] = pixels[i] > 15 ? 15 : pixels[i];
    }
    const std::string path = (folder / "wide.png").string();
    write_palette_png(path, pixels, width, height);
    std::vector<std::uint8_t> back;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(read_palette_png(path, back, w, h));
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(back, expected);
  }
}

TEST_F(SnapshotFolder, UnreadablePngsAreReportedNotLoaded) {
  std::vector<std::uint8_t> pixels;
  // Starting values no successful read would leave, so the checks below can tell that failed reads
  // did not touch them.
  int w = -1;
  int h = -1;
  EXPECT_FALSE(read_palette_png((folder / "missing.png").string(), pixels, w, h));
  // The unnamed stream closes at the end of the statement, so the bytes are on disk before the
  // read.
  std::ofstream(folder / "junk.png") << "not a picture at all";
  EXPECT_FALSE(read_palette_png((folder / "junk.png").string(), pixels, w, h));
  // A file cut short.
  write_palette_png((folder / "whole.png").string(), std::vector<std::uint8_t>(640 * 350, 3), 640,
                    350);
  const std::string whole = e2e::read_host_file(folder / "whole.png");
  // Half the file still has a valid signature and header; the failure comes only when the pixel
  // data runs out.
  std::ofstream(folder / "cut.png", std::ios::binary) << whole.substr(0, whole.size() / 2);
  EXPECT_FALSE(read_palette_png((folder / "cut.png").string(), pixels, w, h));
  EXPECT_TRUE(pixels.empty());
  EXPECT_EQ(w, -1);
  // Unlike write_snapshot, the PNG writer does not make missing folders.
  EXPECT_THROW(write_palette_png((folder / "no" / "dir.png").string(), {1}, 1, 1),
               std::runtime_error);
  // One pixel where 2 x 2 needs four.
  EXPECT_THROW(write_palette_png((folder / "short.png").string(), {1}, 2, 2), std::runtime_error);
}

TEST_F(SnapshotFolder, WritesTextAttributesAndThePicture) {
  Display d;
  // 30 is 16 + 14: blinking yellow on blue.
  d.color(30, 1);
  d.print("\xdb");
  d.color(7, 0);
  d.print("Q");
  write_snapshot(d, folder.string(), "menu");
  EXPECT_EQ(e2e::read_host_file(folder / "menu.txt"), snapshot_text(d));
  EXPECT_EQ(e2e::read_host_file(folder / "menu.attr"), snapshot_attr(d));
  std::vector<std::uint8_t> png;
  int w = 0;
  int h = 0;
  ASSERT_TRUE(read_palette_png((folder / "menu.png").string(), png, w, h));
  ASSERT_EQ(w, kWidth);
  ASSERT_EQ(h, kHeight);
  // The second argument picks the phase in which blinking text is visible, the one snapshots use.
  EXPECT_EQ(png, render_frame(d, true));
  // The blinking full block shows in its visible phase: all 14 x 8 in yellow.
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) ASSERT_EQ(png[y * kWidth + x], 14);
  }
  // Pixel row 1, x = 16: the third cell, just after the two printed ones.
  EXPECT_EQ(png[kWidth + kCellWidth * 2], 0);  // an empty cell on 0
}

// A snapshot replaces whatever stands under its names: a link planted there
// is not written through, and no temporary file is left.
TEST_F(SnapshotFolder, ALinkPlantedUnderASnapshotNameIsReplacedNotFollowed) {
  Display d;
  d.print("end");
  std::ofstream(folder / "victim") << "another user's file";
  for (const char* name : {"end.txt", "end.attr", "end.png"}) {
    std::filesystem::create_symlink(folder / "victim", folder / name);
  }
  write_snapshot(d, folder.string(), "end");
  EXPECT_EQ(e2e::read_host_file(folder / "victim"), "another user's file");
  EXPECT_EQ(e2e::read_host_file(folder / "end.txt"), snapshot_text(d));
  EXPECT_FALSE(std::filesystem::is_symlink(folder / "end.txt"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"end.attr", "end.png", "end.txt", "victim"}));
}

// Whatever stands under a snapshot's names is left as it was and replaced
// by a plain file holding the snapshot; a snapshot of a run before, longer
// than the new one, is cut to the new one's length.
TEST_F(SnapshotFolder, EachThingUnderASnapshotNameEndsAsThePlainSnapshot) {
  struct Planted {
    const char* what;
    void (*plant)(const fs::path& victim, const fs::path& name);
  };
  const Planted cases[] = {
      {"a hard link to another file",
       [](const fs::path& victim, const fs::path& name) { fs::create_hard_link(victim, name); }},
      {"a FIFO nobody reads",
       [](const fs::path&, const fs::path& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); }},
      {"a longer snapshot of a run before",
       [](const fs::path&, const fs::path& name) {
         std::ofstream(name) << std::string(20000, 'x');
       }},
  };
  Display d;
  d.print("end");
  for (const Planted& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "victim") << "another user's file";
    for (const char* name : {"end.txt", "end.attr", "end.png"})
      c.plant(folder / "victim", folder / name);
    write_snapshot(d, folder.string(), "end");
    EXPECT_EQ(e2e::read_host_file(folder / "victim"), "another user's file");
    EXPECT_EQ(e2e::read_host_file(folder / "end.txt"), snapshot_text(d));
    EXPECT_EQ(e2e::read_host_file(folder / "end.attr"), snapshot_attr(d));
    for (const char* name : {"end.txt", "end.attr", "end.png"}) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / name))) << name;
      EXPECT_EQ(fs::hard_link_count(folder / name), 1u) << name;
    }
    std::vector<std::uint8_t> back;
    int w = 0;
    int h = 0;
    ASSERT_TRUE(read_palette_png((folder / "end.png").string(), back, w, h));
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_LT(fs::file_size(folder / "end.png"), 20000u);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"end.attr", "end.png", "end.txt", "victim"}));
  }
}

TEST_F(SnapshotFolder, MakesTheFolderWhenItIsMissing) {
  Display d;
  d.print("x");
  // Two levels are missing, run and screens, so both have to be made.
  const std::filesystem::path deeper = folder / "run" / "screens";
  write_snapshot(d, deeper.string(), "start");
  EXPECT_EQ(e2e::read_host_file(deeper / "start.txt"), snapshot_text(d));
  EXPECT_TRUE(std::filesystem::exists(deeper / "start.png"));
  // A folder that cannot be made (a file stands in its way) is reported.
  std::ofstream(folder / "blocker") << "file";
  EXPECT_ANY_THROW(write_snapshot(d, (folder / "blocker" / "x").string(), "s"));
}

TEST(RenderFrame, TextCellsDrawnWithTheFontAndBlinkingPhases) {
  Display d;
  // 20 is 16 + 4, blinking red on blue; the second A, in 2 on 6, is steady and must look the same
  // in both phases.
  d.color(20, 1);
  d.print("A");
  d.color(2, 6);
  d.print("A");
  const Font& font = vga_font();
  const auto shown = render_frame(d, true);
  const auto hidden = render_frame(d, false);
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      // Bit 7 of a glyph row is its leftmost pixel, so x = 0 shifts by 7 and x = 7 by 0.
      const bool on = (font.glyphs['A'][y] >> (7 - x)) & 1;
      ASSERT_EQ(shown[y * kWidth + x], on ? 4 : 1);
      // In the hidden phase the whole cell shows its background, glyph pixels included.
      ASSERT_EQ(hidden[y * kWidth + x], 1);
      ASSERT_EQ(shown[y * kWidth + 8 + x], on ? 2 : 6);
      ASSERT_EQ(hidden[y * kWidth + 8 + x], on ? 2 : 6);
    }
  }
}

TEST(RenderFrame, GraphicsModeShowsThePictureAndTheCursorUnderlinesACell) {
  Display d;
  d.set_graphics_mode();
  d.pset(3, 4, 13);
  EXPECT_EQ(render_frame(d), d.picture());
  d.set_text_mode();
  d.locate(2, 3);
  d.color(11, 0);
  d.print(" ");
  const auto plain = render_frame(d);
  auto frame = plain;
  render_cursor(frame, d, 2, 3);
  // Two scan lines, rows 12 and 13 of the cell, in the cell's colour; the
  // rest of the cell and of the screen as they were.
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool cursor = x >= 16 && x < 24 && (y == 14 + 12 || y == 14 + 13);
      const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
      ASSERT_EQ(frame[at], cursor ? 11 : plain[at]) << "x " << x << ", y " << y;
    }
  }
  render_cursor(frame, d, 0, 99);  // outside the screen: nothing happens
}

TEST(RenderFrame, PaletteIsTheSixteenEgaColours) {
  EXPECT_EQ(kPalette[0], 0x000000u);
  // Colour 6 is brown: its green is 55, not the AA that a plain dark yellow would have.
  EXPECT_EQ(kPalette[6], 0xAA5500u);
  EXPECT_EQ(kPalette[9], 0x5555FFu);
  EXPECT_EQ(kPalette[15], 0xFFFFFFu);
}

// The snapshot files on disk: each written whole over what stood there
// before, and the picture as a 4-bit palette PNG that libpng reads back to
// the same colour numbers.

// A snapshot of the run before is replaced whole, never written through: a
// program that has it open (a script reading the last screen) goes on reading
// the old bytes, and a run stopped midway could never leave a mix of both.
TEST_F(SnapshotFolder, ASnapshotOfTheRunBeforeIsReplacedNotWrittenThrough) {
  Display d;
  d.print("new");
  const std::string old_text(4000, 'o');
  for (const char* name : {"end.txt", "end.attr", "end.png"})
    std::ofstream(folder / name) << old_text;
  std::ifstream reader(folder / "end.txt", std::ios::binary);
  ASSERT_TRUE(reader);
  write_snapshot(d, folder.string(), "end");
  const std::string still_read{std::istreambuf_iterator<char>(reader), {}};
  EXPECT_EQ(still_read, old_text);
  EXPECT_EQ(e2e::read_host_file(folder / "end.txt"), snapshot_text(d));
}

// A script run again writes mostly the same screens: a file that already
// holds exactly the new bytes is left as it is (same file, same time), one
// that differs is replaced, and a link is replaced even when what it points
// at holds the same bytes.
TEST_F(SnapshotFolder, AFileAlreadyHoldingTheSnapshotIsLeftAsItIs) {
  Display d;
  d.print("same");
  write_snapshot(d, folder.string(), "s");
  const char* names[] = {"s.txt", "s.attr", "s.png"};
  const timespec old_times[2] = {{1000000000, 0}, {1000000000, 0}};
  struct stat before[3];
  for (int i = 0; i < 3; ++i) {
    const fs::path path = folder / names[i];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old_times, 0), 0);
    ASSERT_EQ(::stat(path.c_str(), &before[i]), 0);
  }
  write_snapshot(d, folder.string(), "s");
  for (int i = 0; i < 3; ++i) {
    struct stat after {};
    ASSERT_EQ(::stat((folder / names[i]).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before[i].st_ino) << names[i];
    EXPECT_EQ(after.st_mtim.tv_sec, 1000000000) << names[i];
  }
  // One cell more in other colours: the text, the attributes and the
  // picture all change.
  d.color(14, 1);
  d.print("!");
  write_snapshot(d, folder.string(), "s");
  EXPECT_EQ(e2e::read_host_file(folder / "s.txt"), snapshot_text(d));
  EXPECT_EQ(e2e::read_host_file(folder / "s.attr"), snapshot_attr(d));
  for (int i = 0; i < 3; ++i) {
    struct stat after {};
    ASSERT_EQ(::stat((folder / names[i]).c_str(), &after), 0);
    EXPECT_NE(after.st_mtim.tv_sec, 1000000000) << names[i];
  }
  // A link to a file holding the very bytes is replaced by a plain file.
  fs::rename(folder / "s.txt", folder / "kept.txt");
  fs::create_symlink(folder / "kept.txt", folder / "s.txt");
  write_snapshot(d, folder.string(), "s");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder / "s.txt")));
  EXPECT_EQ(e2e::read_host_file(folder / "s.txt"), snapshot_text(d));
  EXPECT_EQ(e2e::read_host_file(folder / "kept.txt"), snapshot_text(d));
}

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
  // 10 bytes is shorter than any of the three new files. 400000 is longer than all of them, so a
  // write that did not truncate would leave a tail of x.
  const OldFile cases[] = {
      {"no file", 0},
      {"a shorter file", 10},
      {"a far longer file", 400000},
  };
  for (const auto& c : cases) {
    // A fresh fixture for each case, or the files of the case before would stand in for the old
    // ones.
    e2e::Fixture fx;
    if (c.size > 0) {
      for (const char* ext : {".txt", ".attr", ".png"})
        fx.write_file(std::string("shots/s") + ext, std::string(c.size, 'x'));
    }
    write_snapshot(d, fx.path("shots").string(), "s");
    EXPECT_EQ(fx.read_file("shots/s.txt"), text) << c.what;
    EXPECT_EQ(fx.read_file("shots/s.attr"), attr) << c.what;
    // IEND carries no data, so a PNG ends with its four type bytes and a four-byte checksum: the
    // last eight bytes must begin with IEND.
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
  // A fixed seed makes the noise the same on every run. It must not be 0, since shifts and XORs
  // would then yield 0 forever.
  std::uint32_t state = 2463534242u;
  for (auto& p : busy) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    p = static_cast<std::uint8_t>(state % 16);
  }
  write_palette_png(path, busy, 640, 350);
  // Taken before the second write replaces the file at the same path.
  const std::size_t busy_size = fs::file_size(path);
  const std::vector<std::uint8_t> plain(5 * 3, 9);
  write_palette_png(path, plain, 5, 3);
  // Noise in 4-bit pixels hardly compresses below 640 * 350 / 2 = 112000 bytes, while 15 equal
  // pixels need little more than the headers and palette.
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
  // 639 pixels take 319 and a half bytes, stored as 320; 1 x 1 uses only half of its single byte.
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
      // A row of width 1 has no left neighbour; in the first row the index would wrap below zero.
      if (s.width > 1) {
        pixels[static_cast<std::size_t>(y) * s.width + s.width - 2] = 3;
        expected[static_cast<std::size_t>(y) * s.width + s.width - 2] = 3;
      }
    }
    const std::string path = fx.path("odd.png").string();
    write_palette_png(path, pixels, s.width, s.height);
    const std::string file = fx.read_file("odd.png");
    // 8 bytes of signature and 25 of the IHDR chunk: length, type, 13 data bytes and checksum. The
    // offsets below all lie inside these.
    ASSERT_GT(file.size(), 33u);
    EXPECT_EQ(file.substr(12, 4), "IHDR");
    // The header data starts at 16; width and height take four bytes each, so the bit depth is at
    // 24 and the colour type at 25.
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
  // The picture uses only colour 0, yet all 16 palette entries must be written.
  const std::vector<std::uint8_t> file = encode_palette_png(std::vector<std::uint8_t>{0}, 1, 1);
  const std::string bytes(file.begin(), file.end());
  const std::size_t at = bytes.find("PLTE");
  ASSERT_NE(at, std::string::npos);
  // A chunk's length stands in the four bytes before its type, high byte first: 16 colours of 3
  // bytes are 48, or 0x30. The explicit size keeps the zero bytes, which would otherwise end the
  // string.
  EXPECT_EQ(bytes.substr(at - 4, 4), std::string("\0\0\0\x30", 4));  // 48 bytes
  const std::string expected = std::string("\x00\x00\x00\x00\x00\xaa\x00\xaa\x00\x00\xaa\xaa", 12) +
                               std::string("\xaa\x00\x00\xaa\x00\xaa\xaa\x55\x00\xaa\xaa\xaa", 12) +
                               std::string("\x55\x55\x55\x55\x55\xff\x55\xff\x55\x55\xff\xff", 12) +
                               std::string("\xff\x55\x55\xff\x55\xff\xff\xff\x55\xff\xff\xff", 12);
  EXPECT_EQ(bytes.substr(at + 4, 48), expected);
}

TEST(PalettePng, NoPictureIsRefused) {
  const std::vector<std::uint8_t> two(2, 1);
  // Two pixels where four are needed; the next two calls have a zero and a negative dimension.
  EXPECT_THROW(encode_palette_png(two, 2, 2), std::runtime_error);
  EXPECT_THROW(encode_palette_png(two, 0, 1), std::runtime_error);
  EXPECT_THROW(encode_palette_png(two, 2, -1), std::runtime_error);
}

}  // namespace
}  // namespace vt::services
