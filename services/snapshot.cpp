#include "services/snapshot.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "services/cp437.h"
#include "services/png_io.h"
#include "services/render.h"

namespace vt::services {
namespace {

void write_text_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string snapshot_text(const Display& display) {
  std::string text;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col)
      text += utf8_encode(cp437_to_unicode(display.cell(row, col).ch));
    text.push_back('\n');
  }
  return text;
}

std::string snapshot_attr(const Display& display) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string attr;
  attr.reserve(kRows * (kCols * 3 + 1));
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      const Cell& cell = display.cell(row, col);
      attr.push_back(kHex[cell.fg & 15]);
      attr.push_back(kHex[cell.bg & 15]);
      attr.push_back(cell.fg >= 16 ? '*' : '.');
    }
    attr.push_back('\n');
  }
  return attr;
}

void write_snapshot(const Display& display, const std::string& folder, const std::string& name) {
  if (!folder.empty()) std::filesystem::create_directories(folder);
  const std::filesystem::path base = std::filesystem::path(folder) / name;
  write_text_file(base.string() + ".txt", snapshot_text(display));
  write_text_file(base.string() + ".attr", snapshot_attr(display));
  write_palette_png(base.string() + ".png", render_frame(display, true), kWidth, kHeight);
}

}  // namespace vt::services
