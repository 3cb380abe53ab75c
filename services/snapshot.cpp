/*
 * Writes the screen as three files: characters, attributes and picture. The text and attribute
 * parts are built in memory from the display's cells, while the picture comes from the renderer
 * and goes through the PNG encoder. Each part then passes through write_file, which compares it
 * with the file on disk before rewriting it. A SnapshotWriter kept between calls reuses its
 * encoder and read buffer.
 */
#include "services/snapshot.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "services/cp437.h"
#include "services/host_io.h"
#include "services/png_io.h"
#include "services/render.h"

namespace vt::services {
namespace {

// The UTF-8 form of every code page 437 byte, built once: one to three bytes.
struct Utf8Form {
  std::array<char, 4> bytes{};
  std::size_t size = 0;
};

const std::array<Utf8Form, 256>& utf8_forms() {
  static const std::array<Utf8Form, 256> forms = [] {
    std::array<Utf8Form, 256> table{};
    for (int b = 0; b < 256; ++b) {
      const std::string text = utf8_encode(cp437_to_unicode(static_cast<std::uint8_t>(b)));
      // copy returns the number of bytes it placed, which becomes the length of the form.
      table[b].size = text.copy(table[b].bytes.data(), table[b].bytes.size());
    }
    return table;
  }();
  return forms;
}

}  // namespace

std::string snapshot_text(const Display& display) {
  const auto& forms = utf8_forms();
  // Room for the longest case, three bytes per character and a line feed per row: 25 * (80 * 3 +
  // 1) = 6025. The unused end is cut off below.
  std::string text(kRows * (kCols * 3 + 1), '\0');
  char* out = text.data();
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Utf8Form& form = forms[display.cell(row, col).ch];
      for (std::size_t i = 0; i < form.size; ++i) *out++ = form.bytes[i];
    }
    *out++ = '\n';
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

std::string snapshot_attr(const Display& display) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Each cell takes exactly three characters, so this size is final and needs no trimming.
  std::string attr(kRows * (kCols * 3 + 1), '\0');
  char* out = attr.data();
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      // The low four bits give the colour and 16 or more means blinking: foreground 30 on
      // background 1 becomes "e1*".
      const Cell& cell = display.cell(row, col);
      *out++ = kHex[cell.fg & 15];
      *out++ = kHex[cell.bg & 15];
      *out++ = cell.fg >= 16 ? '*' : '.';
    }
    *out++ = '\n';
  }
  return attr;
}

void write_snapshot(const Display& display, const std::string& folder, const std::string& name) {
  SnapshotWriter writer;
  writer.write(display, folder, name);
}

void SnapshotWriter::write_file(const std::string& path, const void* data, std::size_t size) {
  // A script run again writes mostly the same screens: those files stay.
  if (holds_exactly(path, data, size, old_)) return;
  if (!rewrite_file(path, data, size)) throw std::runtime_error("cannot write " + path);
}

void SnapshotWriter::write(const Display& display, const std::string& folder,
                           const std::string& name) {
  // An empty folder name is not created; the files then go into the working directory under the
  // bare name.
  if (!folder.empty()) std::filesystem::create_directories(folder);
  const std::string base = (std::filesystem::path(folder) / name).string();
  const std::string text = snapshot_text(display);
  // The files are written one after the other, so when one fails, those before it stay on disk.
  write_file(base + ".txt", text.data(), text.size());
  const std::string attr = snapshot_attr(display);
  write_file(base + ".attr", attr.data(), attr.size());
  // The graphics picture is encoded where it stands; the text mode is drawn
  // first.
  const std::span<const std::uint8_t> png =
      display.mode() == Mode::Graphics
          ? encoder_.encode(display.picture(), kWidth, kHeight)
          : encoder_.encode(render_frame(display, true), kWidth, kHeight);
  write_file(base + ".png", png.data(), png.size());
}

}  // namespace vt::services
