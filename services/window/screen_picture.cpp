#include "services/window/screen_picture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "services/host_io.h"
#include "services/png_io.h"
#include "services/render.h"

namespace vt::services::window {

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

namespace {

// Gives the finished file `temp` the first free name of `names`; a file that
// appeared meanwhile under a name keeps it. Returns the name taken.
template <typename Names>
std::string give_name(const std::string& temp, Names&& next_name) {
  for (;;) {
    const std::string path = next_name();
    if (link(temp.c_str(), path.c_str()) == 0) {
      unlink(temp.c_str());
      return path;
    }
    if (errno == EEXIST) continue;
    // A folder without hard links: the name was free a moment ago.
    if (std::rename(temp.c_str(), path.c_str()) == 0) return path;
    return {};
  }
}

}  // namespace

std::string save_screen_picture(const Display& display, const std::string& folder,
                                std::time_t now) {
  namespace fs = std::filesystem;
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = screen_picture_name(local);
  const std::string stem = name.substr(0, name.size() - 4);
  // Written under a temporary name of its own and then named, so no half
  // picture is ever left under a picture's name and nothing planted under
  // a name is followed.
  std::string temp;
  const int fd = create_temporary_file(folder, temp);
  if (fd < 0) throw std::runtime_error("cannot save a picture in " + folder);
  try {
    // The file is reopened through its descriptor, whatever its name holds now.
    const std::string own = "/proc/self/fd/" + std::to_string(fd);
    write_palette_png(access(own.c_str(), W_OK) == 0 ? own : temp, render_frame(display, true),
                      kWidth, kHeight);
  } catch (...) {
    close(fd);
    unlink(temp.c_str());
    throw;
  }
  close(fd);
  int n = 1;
  const std::string path = give_name(temp, [&] {
    const std::string file = n == 1 ? name : stem + "-" + std::to_string(n) + ".png";
    ++n;
    return (fs::path(folder) / file).string();
  });
  if (path.empty()) {
    unlink(temp.c_str());
    throw std::runtime_error("cannot save " + (fs::path(folder) / name).string());
  }
  return path;
}

}  // namespace vt::services::window
