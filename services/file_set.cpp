#include "services/file_set.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>

#include "services/errors.h"
#include "services/file_lock.h"
#include "services/signals.h"

namespace vt::services {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void cannot_write(std::string_view noun, const fs::path& file, std::string_view why,
                               int code = err::kPathAccess) {
  throw RunError(code, "the " + std::string(noun) + " " + file.string() +
                           " cannot be written: " + std::string(why));
}

[[noreturn]] void cannot_write(std::string_view noun, const fs::path& file, int e) {
  cannot_write(noun, file, e == EFBIG ? write_error_text(e) : std::strerror(e),
               write_error_code(e));
}

bool exists_as_anything(const fs::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

}  // namespace

void write_file_set(const fs::path& folder, const std::string& set_name, std::string_view noun,
                    const std::vector<std::string>& names,
                    const std::function<std::vector<std::uint8_t>(std::size_t)>& bytes_of,
                    FileLayer& files) {
  FileLock lock;
  switch (lock.take(folder / set_name, kLockWait)) {
    case FileLock::Outcome::Held:
      break;
    case FileLock::Outcome::Busy:
      throw RunError(err::kFileInUse,
                     "another program is writing its " + set_name + " into " + folder.string());
    case FileLock::Outcome::Failed:
      cannot_write(noun, folder / names.front(), errno);
  }
  const std::string prefix = temporary_prefix(set_name);
  remove_temporary_files(files, folder, prefix);

  // Every file written aside first.
  std::vector<fs::path> written;
  auto remove_written = [&] {
    for (const auto& path : written) files.remove(path);
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    const fs::path target = folder / names[i];
    fs::path temp;
    const int fd = open_temporary_file(files, folder, prefix, temp);
    if (fd < 0) {
      const int e = errno;
      remove_written();
      cannot_write(noun, target, e);
    }
    written.push_back(temp);
    std::vector<std::uint8_t> bytes;
    try {
      bytes = bytes_of(i);
    } catch (const std::exception& e) {
      files.close(fd);
      remove_written();
      cannot_write(noun, target, e.what());
    }
    const bool ok = files.write(fd, bytes.data(), bytes.size());
    const int e = errno;
    if (!files.close(fd) || !ok) {
      const int reason = ok ? errno : e;
      remove_written();
      cannot_write(noun, target, reason);
    }
  }
  for (const auto& name : names) {
    std::error_code ec;
    if (fs::is_directory(fs::symlink_status(folder / name, ec))) {
      remove_written();
      cannot_write(noun, folder / name, "a folder has its name");
    }
  }

  // Then all renamed in, the old ones kept aside until the last is in.
  const SaveInProgress signals_wait;
  std::vector<fs::path> aside(names.size());
  std::size_t placed = 0;  // the files renamed in so far
  auto put_back = [&](std::size_t failed_at) {
    for (std::size_t j = 0; j <= failed_at && j < names.size(); ++j) {
      const fs::path target = folder / names[j];
      if (j < placed) {
        if (aside[j].empty()) {
          files.remove(target);
        } else {
          files.rename(aside[j], target);
        }
      } else if (!aside[j].empty()) {
        files.rename(aside[j], target);
      }
    }
    remove_written();
  };
  for (std::size_t i = 0; i < names.size(); ++i) {
    const fs::path target = folder / names[i];
    if (exists_as_anything(target)) {
      fs::path kept;
      const int fd = open_temporary_file(files, folder, prefix, kept);
      if (fd < 0 || (files.close(fd), !files.rename(target, kept))) {
        const int e = errno;
        if (fd >= 0) files.remove(kept);
        put_back(i);
        cannot_write(noun, target, e);
      }
      aside[i] = kept;
    }
    if (!files.rename(written[i], target)) {
      const int e = errno;
      put_back(i);
      cannot_write(noun, target, e);
    }
    placed = i + 1;
  }
  for (const auto& kept : aside) {
    if (!kept.empty()) files.remove(kept);
  }
}

}  // namespace vt::services
