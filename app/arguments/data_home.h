#pragma once
// The data home of --data-home, for the interactive programs and for the
// commands alike: found from the environment, and made on the first start
// with the drives A to D and the default settings file.
#include <filesystem>
#include <string>

namespace vt::app::arguments {

struct DataHome {
  std::filesystem::path folder;
  bool made = false;  // made by this start
};

// The data home, made with the drives A to D and the default settings when
// it is not there yet. Throws std::runtime_error with one sentence.
DataHome open_data_home();

// The notice of a data home made by this start.
std::string data_home_made_notice(const DataHome& home);

}  // namespace vt::app::arguments
