#include "services/window/screen_picture.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "services/png_io.h"
#include "services/render.h"

namespace vt::services {

std::vector<std::uint8_t> window_frame(const Display& display, bool blink_visible,
                                       bool cursor_visible) {
  std::vector<std::uint8_t> frame = render_frame(display, blink_visible);
  if (cursor_visible) {
    const int row = display.row() < 1 ? 1 : (display.row() > kRows ? kRows : display.row());
    const int col = display.col() < 1 ? 1 : (display.col() > kCols ? kCols : display.col());
    render_cursor(frame, display, row, col);
  }
  return frame;
}

std::string screen_picture_name(const std::tm& when) {
  char name[40];
  std::snprintf(name, sizeof name, "vtr-%04d%02d%02d-%02d%02d%02d.png", when.tm_year + 1900,
                when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  return name;
}

std::string save_screen_picture(const Display& display, const std::string& folder,
                                std::time_t now) {
  namespace fs = std::filesystem;
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = screen_picture_name(local);
  const std::string stem = name.substr(0, name.size() - 4);
  fs::path path = fs::path(folder) / name;
  std::error_code ec;
  for (int n = 2; fs::exists(path, ec); ++n) {
    path = fs::path(folder) / (stem + "-" + std::to_string(n) + ".png");
  }
  // Written beside the final name and renamed over it, so no half picture
  // is ever left under that name.
  const fs::path temp = fs::path(folder) / ("." + path.filename().string() + ".tmp");
  try {
    write_palette_png(temp.string(), render_frame(display, true), kWidth, kHeight);
  } catch (...) {
    fs::remove(temp, ec);
    throw;
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw std::runtime_error("cannot save " + path.string());
  }
  return path.string();
}

}  // namespace vt::services
