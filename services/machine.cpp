/*
 * Joins the machine's parts and words its notices about the host. Those of the drives and of the
 * two helpers below all pass through Machine::notice, which writes to standard error before it
 * tells the front-end.
 */
#include "services/machine.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "services/host_io.h"

namespace vt::services {

Machine::Machine(Frontend& frontend_in, const Font& font_in)
    : font(font_in), frontend(frontend_in), keyboard(display, frontend_in) {
  // Both handlers capture this, so they hold only while the machine stays at one address; the
  // deleted copy operations see to that.
  display.set_bell_handler([this] { frontend.bell(); });
  drives.set_notice([this](std::string_view text) { notice(text); });
}

void Machine::notice(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stderr);
  frontend.notice(text);
}

void Machine::notice_drive_without_disk() {
  const std::filesystem::path folder = drives.folder(data_drive());
  std::error_code ec;
  const bool there = std::filesystem::exists(folder, ec);
  const std::string drive = std::string("drive ") + data_drive();
  if (there) {
    notice(drive + " is " + shown_path(folder) + ", which is not a folder");
  } else {
    notice(drive + " is the folder " + shown_path(folder) + ", which does not exist");
  }
}

void Machine::notice_missing_file(std::string_view what, std::string_view file,
                                  std::string_view then) {
  std::string folder;
  try {
    folder = shown_path(drives.resolve_new(file).parent_path());
  } catch (const std::exception&) {
    // When the path cannot be resolved, the notice names the current folder instead of being lost.
    folder = shown_path(".");
  }
  notice(std::string(what) + " " + std::string(file) + " was not in " + folder + "; " +
         std::string(then));
}

}  // namespace vt::services
