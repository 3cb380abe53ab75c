#include "services/machine.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace vt::services {

Machine::Machine(Frontend& frontend_in, const Font& font_in)
    : font(font_in), frontend(frontend_in), keyboard(display, frontend_in) {
  display.set_bell_handler([this] { frontend.bell(); });
  drives.set_notice([this](std::string_view text) { notice(text); });
}

void Machine::notice(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
  frontend.notice(text);
}

namespace {

// A host path as a notice shows it: absolute, without "." parts.
std::string shown(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(path, ec);
  std::string text = (ec ? path : whole.lexically_normal()).string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

void Machine::notice_drive_without_disk() {
  const std::filesystem::path folder = drives.folder(data_drive());
  std::error_code ec;
  const bool there = std::filesystem::exists(folder, ec);
  const std::string drive = std::string("drive ") + data_drive();
  if (there) {
    notice(drive + " is " + shown(folder) + ", which is not a folder");
  } else {
    notice(drive + " is the folder " + shown(folder) + ", which does not exist");
  }
}

void Machine::notice_missing_file(std::string_view what, std::string_view file) {
  std::string folder;
  try {
    folder = shown(drives.resolve_new(file).parent_path());
  } catch (const std::exception&) {
    folder = shown(".");
  }
  notice(std::string(what) + " " + std::string(file) + " is not in " + folder);
}

}  // namespace vt::services
