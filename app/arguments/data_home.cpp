// The data home of --data-home, found and made on the first start.
#include "app/arguments/data_home.h"

#include <cstdlib>
#include <stdexcept>

#include "common/charts/settings_file.h"
#include "services/data_home.h"
#include "services/drives.h"

namespace vt::app::arguments {

namespace fs = std::filesystem;

DataHome open_data_home() {
  DataHome home;
  // std::getenv gives null for an unset variable, and that null is passed on as it is; an empty
  // result means no folder could be named.
  home.folder = services::data_home_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (home.folder.empty()) {
    throw std::runtime_error("--data-home wants HOME or XDG_DATA_HOME to name a folder");
  }
  // The callback writes through a drive set of its own, into the folder it is handed and not into
  // home.folder.
  home.made = services::make_data_home(home.folder, [](const fs::path& folder) {
    services::Drives drives;
    drives.set_current_folder(folder);
    drives.write_file(common::charts::kSettingsFileName,
                      common::charts::format_settings_file(common::charts::default_settings()));
  });
  return home;
}

// The text states that the folder was made, so call it only when home.made is true, as
// command_drives does.
std::string data_home_made_notice(const DataHome& home) {
  return "the data folder " + home.folder.string() +
         " was made, with the drives A to D and the default settings";
}

}  // namespace vt::app::arguments
