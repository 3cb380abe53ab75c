#include "services/data_home.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "services/host_io.h"

namespace vt::services {

namespace fs = std::filesystem;

fs::path data_home_folder(const char* xdg_data_home, const char* home) {
  if (xdg_data_home && xdg_data_home[0] == '/') return fs::path(xdg_data_home) / "valtrend";
  if (home && home[0] != '\0') return fs::path(home) / ".local" / "share" / "valtrend";
  return {};
}

namespace {

// A name beside `folder` that no other start picks: ".valtrend-new-" and
// twelve random letters.
fs::path sibling_under_construction(const fs::path& folder) {
  return folder.parent_path() / ("." + folder.filename().string() + "-new-" + random_letters(12));
}

// The sentence of a data folder that cannot be made.
struct CannotMake : std::runtime_error {
  CannotMake(const fs::path& folder, const std::string& why)
      : std::runtime_error("the data folder " + folder.string() + " cannot be made (" + why + ")") {
  }
};

[[noreturn]] void cannot_make(const fs::path& folder, const std::string& why) {
  throw CannotMake(folder, why);
}

}  // namespace

bool make_data_home(const fs::path& folder, const std::function<void(const fs::path&)>& fill) {
  std::error_code ec;
  const fs::file_status status = fs::status(folder, ec);
  if (fs::exists(status)) {
    if (!fs::is_directory(status)) {
      throw std::runtime_error("the data folder " + folder.string() + " is there but no folder");
    }
    return false;
  }
  fs::create_directories(folder.parent_path(), ec);
  if (ec) cannot_make(folder, ec.message());
  const fs::path building = sibling_under_construction(folder);
  try {
    if (!fs::create_directory(building, ec) || ec) {
      cannot_make(folder, ec ? ec.message() : "a folder of its name was in the way");
    }
    for (const char* drive : {"A", "B", "C", "D"}) {
      fs::create_directory(building / drive, ec);
      if (ec) cannot_make(folder, ec.message());
    }
    if (fill) fill(building);
  } catch (const CannotMake&) {
    fs::remove_all(building, ec);
    throw;
  } catch (const std::exception& e) {
    fs::remove_all(building, ec);
    cannot_make(folder, e.what());
  }
  // The rename puts the whole folder in place at once; it fails when
  // another start put its own there first (a folder that is not empty).
  if (std::rename(building.c_str(), folder.c_str()) != 0) {
    const int error = errno;
    fs::remove_all(building, ec);
    if (fs::is_directory(folder, ec)) return false;
    cannot_make(folder, std::strerror(error));
  }
  const int parent = ::open(folder.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent >= 0) {
    ::fsync(parent);
    ::close(parent);
  }
  return true;
}

}  // namespace vt::services
