#include "services/drives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "services/cp437.h"
#include "services/display.h"
#include "services/errors.h"
#include "services/file_lock.h"
#include "services/host_io.h"
#include "services/signals.h"

namespace vt::services {

namespace fs = std::filesystem;

namespace {

class HostFiles : public FileLayer {
 public:
  int open_new(const fs::path& path) override {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  bool write(int fd, const void* data, std::size_t size) override {
    return write_all(fd, data, size);
  }
  bool sync(int fd) override { return ::fsync(fd) == 0; }
  bool close(int fd) override { return ::close(fd) == 0; }
  bool rename(const fs::path& from, const fs::path& to) override {
    return ::rename(from.c_str(), to.c_str()) == 0;
  }
  void sync_folder(const fs::path& folder) override {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
  }
  void remove(const fs::path& path) override { ::unlink(path.c_str()); }
};

char upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool same_without_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

bool less_without_case(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(upper(a[i]));
    const auto y = static_cast<unsigned char>(upper(b[i]));
    if (x != y) return x < y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

bool bad_name_char(unsigned char c) {
  return c < 32 || c == 127 || std::strchr("\"*?<>|:", c) != nullptr;
}

// A part of a name as the host stores it (UTF-8).
std::string host_part(std::string_view cp437_part) {
  return cp437_to_utf8(cp437_part);
}

// A part of the folder that matches `part` without regard to case; the
// first one in byte order when there are several. Empty when none.
fs::path find_without_case(const fs::path& folder, const std::string& part) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return {};
  std::string best;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (same_without_case(name, part) && (best.empty() || name < best)) best = name;
  }
  if (best.empty()) return {};
  return folder / best;
}

}  // namespace

int write_error_code(int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return err::kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return err::kPermissionDenied;
    default:
      return err::kPathAccess;
  }
}

std::string write_error_text(int e) {
  if (e == EFBIG) return "the file would pass the file-size limit";
  const int code = write_error_code(e);
  if (code == err::kDiskFull) return "no space is left on the disk";
  if (code == err::kPermissionDenied) return "the file may not be written";
  return "the file cannot be written";
}

FileLayer& host_files() {
  static HostFiles files;
  return files;
}

Drives::Drives() : files_(&host_files()) {
  for (char d = 'A'; d <= 'D'; ++d) folders_[d] = fs::path(std::string(1, d));
}

void Drives::set_folder(char drive, fs::path folder) {
  folders_[upper(drive)] = std::move(folder);
}

fs::path Drives::folder(char drive) const {
  const auto found = folders_.find(upper(drive));
  return found == folders_.end() ? fs::path() : found->second;
}

fs::path Drives::drive_folder(std::string_view file, std::string& name) const {
  if (file.size() >= 2 && file[1] == ':') {
    const char drive = upper(file[0]);
    name = std::string(file.substr(2));
    if (drive < 'A' || drive > 'D') {
      throw RunError(err::kBadFileName, "Bad file name: " + named(file));
    }
    return folder(drive);
  }
  name = std::string(file);
  return current_;
}

fs::path Drives::resolve(std::string_view file, bool for_writing) const {
  std::string name;
  const fs::path root = drive_folder(file, name);
  const std::string bad = "Bad file name: " + named(file);

  // The parts of the name, checked before the drive is looked at.
  if (name.empty()) throw RunError(err::kBadFileName, bad);
  for (char c : name) {
    if (c != '\\' && c != '/' && bad_name_char(static_cast<unsigned char>(c))) {
      throw RunError(err::kBadFileName, bad);
    }
  }
  if (name.front() == '\\' || name.front() == '/') throw RunError(err::kBadFileName, bad);
  std::vector<std::string> parts;
  std::string part;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '\\' && name[i] != '/') {
      part.push_back(name[i]);
      continue;
    }
    if (part.empty()) throw RunError(err::kBadFileName, bad);
    if (part == "..") {
      if (parts.empty()) throw RunError(err::kBadFileName, bad);
      parts.pop_back();
    } else if (part != ".") {
      parts.push_back(part);
    }
    part.clear();
  }
  if (parts.empty()) throw RunError(err::kBadFileName, bad);

  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    throw RunError(err::kDiskNotReady, "Disk not ready: " + named(file));
  }
  fs::path path = root;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string host = host_names_ ? parts[i] : host_part(parts[i]);
    const fs::path typed = path / host;
    if (fs::exists(typed, ec)) {
      path = typed;
      continue;
    }
    const fs::path found = find_without_case(path, host);
    if (!found.empty()) {
      path = found;
      continue;
    }
    if (for_writing && i + 1 == parts.size() && fs::is_directory(path, ec)) {
      path = typed;
      continue;
    }
    throw RunError(err::kFileNotFound, "File not found: " + named(file));
  }
  if (fs::is_directory(path, ec)) {
    throw RunError(err::kPathAccess, "Path/file access error: " + named(file) + " is a folder");
  }
  return path;
}

fs::path Drives::resolve_existing(std::string_view file) const {
  return resolve(file, false);
}

fs::path Drives::resolve_new(std::string_view file) const {
  return resolve(file, true);
}

bool Drives::exists(std::string_view file) const {
  try {
    resolve_existing(file);
    return true;
  } catch (const RunError& e) {
    if (e.code() == err::kFileNotFound) return false;
    throw;
  }
}

std::string Drives::read_file(std::string_view file) const {
  return read_regular_file(resolve_existing(file), named(file), kMaxFileBytes);
}

std::string read_regular_file(const fs::path& path, std::string_view file, std::size_t limit) {
  // Without blocking, so that a FIFO without a writer cannot hold the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int e = errno;
    if (e == ENOENT) throw RunError(err::kFileNotFound, "File not found: " + std::string(file));
    throw RunError(e == EACCES || e == EPERM ? err::kPermissionDenied : err::kPathAccess,
                   "Cannot read " + std::string(file) + ": " + std::strerror(e));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // A FIFO, a device or a socket is no file of the programs.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    throw RunError(err::kPathAccess,
                   "Path/file access error: " + std::string(file) + " is not a file");
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      throw RunError(err::kPathAccess,
                     "Cannot read " + std::string(file) + ": " + std::strerror(e));
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > limit) {
      throw RunError(err::kPathAccess, "Path/file access error: " + std::string(file) +
                                           " is larger than any file it could be");
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  return bytes;
}

std::string temporary_prefix(std::string_view name) {
  // FNV-1a over the name's bytes: the same name gives the same prefix in
  // every run, so a save finds the leftovers of an earlier one.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string prefix = ".vt";
  for (int shift = 60; shift >= 0; shift -= 4) prefix.push_back(kHex[(hash >> shift) & 15]);
  prefix.push_back('-');
  return prefix;
}

namespace {

bool is_suffix_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Whether `name` is a temporary file of a save of `base`: `prefix` and the
// random letters, or the ".NAME.tmpXXXXXX" form of earlier versions.
bool is_leftover(const std::string& name, const std::string& prefix, const std::string& base) {
  const std::string older = base.empty() ? prefix : "." + base + ".tmp";
  for (const std::string* start : {&prefix, &older}) {
    if (name.size() == start->size() + kTemporarySuffixLength && name.starts_with(*start) &&
        std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start->size()), name.end(),
                    is_suffix_char)) {
      return true;
    }
  }
  return false;
}

}  // namespace

int open_temporary_file(FileLayer& files, const fs::path& folder, const std::string& prefix,
                        fs::path& temp) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = folder / (prefix + random_letters(kTemporarySuffixLength));
    errno = 0;
    const int fd = files.open_new(temp);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

namespace {

// Removes what saves of the same name left behind when they were stopped
// between creating their temporary file and the rename.
void remove_leftovers(FileLayer& files, const fs::path& folder, const std::string& prefix,
                      const std::string& base) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
  if (ec) return;
  std::vector<fs::path> leftovers;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string name = it->path().filename().string();
    if (is_leftover(name, prefix, base)) {
      std::error_code kind;
      if (it->is_regular_file(kind) && !it->is_symlink(kind)) leftovers.push_back(it->path());
    }
  }
  for (const auto& leftover : leftovers) files.remove(leftover);
}

}  // namespace

void remove_temporary_files(FileLayer& files, const fs::path& folder, const std::string& prefix) {
  remove_leftovers(files, folder, prefix, "");
}

fs::path Drives::save_target(std::string_view file) const {
  fs::path target = resolve_new(file);
  // A linked file is replaced where it lives, and the link stays.
  std::error_code link_error;
  if (fs::is_symlink(target, link_error)) {
    const fs::path real = fs::canonical(target, link_error);
    if (!link_error) target = real;
  }
  return target;
}

FileHold Drives::lock(std::string_view file) const {
  const fs::path target = save_target(file);
  // The key comes from the folder, which stays while other programs make
  // and remove the lock file beside it: a key read off the lock file itself
  // could come out another way while it changes, and the save would then wait
  // on its own lock.
  const fs::path parent = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::path folder = fs::canonical(parent, ec);
  if (ec) folder = fs::absolute(parent, ec).lexically_normal();
  const fs::path key = folder / lock_file_path(target).filename();
  auto& holds = *holds_;
  if (const auto found = holds.find(key); found != holds.end()) {
    if (FileHold held = found->second.lock()) return held;
  }
  auto lock = std::make_shared<FileLock>();
  switch (lock->take(target, lock_wait_)) {
    case FileLock::Outcome::Held:
      break;
    case FileLock::Outcome::Busy:
      throw RunError(err::kFileInUse, named(file) + " is in use by another program");
    case FileLock::Outcome::Failed: {
      const int e = errno;
      throw RunError(write_error_code(e), "Cannot save " + named(file) + ": " + write_error_text(e),
                     write_error_text(e));
    }
  }
  std::erase_if(holds, [](const auto& entry) { return entry.second.expired(); });
  holds[key] = lock;
  return lock;
}

void Drives::replace_file(std::string_view file, std::string_view bytes,
                          std::string_view expected) const {
  const FileHold hold = lock(file);
  bool unchanged = false;
  try {
    unchanged = read_file(file) == expected;
  } catch (const RunError& e) {
    // Removed, or made into something no program of ours wrote.
    if (e.code() != err::kFileNotFound && e.code() != err::kPathAccess) throw;
  }
  if (!unchanged) {
    throw RunError(err::kFileChanged, named(file) +
                                          " was changed by another program after it was read:"
                                          " nothing was saved");
  }
  write_file(file, bytes);
}

void Drives::write_file(std::string_view file, std::string_view bytes) const {
  const FileHold hold = lock(file);
  const SaveInProgress save;  // a signal to end waits until the old file is replaced or kept
  const fs::path target = save_target(file);
  const fs::path folder = target.parent_path();
  const std::string base = target.filename().string();

  auto fail = [&](int e, int fd, const fs::path& temp) {
    if (fd >= 0) files_->close(fd);
    if (!temp.empty()) files_->remove(temp);
    throw RunError(write_error_code(e), "Cannot save " + named(file) + ": " + write_error_text(e),
                   write_error_text(e));
  };

  // A file the user made read-only is not replaced behind his back (not by
  // the superuser either), and a replaced file keeps its owner, group and
  // permissions.
  struct stat old_file {};
  const bool replacing = ::stat(target.c_str(), &old_file) == 0;
  if (replacing && !S_ISREG(old_file.st_mode)) {
    throw RunError(err::kPathAccess, "Path/file access error: " + named(file) + " is not a file");
  }
  if (replacing && (old_file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) fail(EACCES, -1, {});
  if (replacing && ::access(target.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) {
    fail(errno, -1, {});
  }

  // The temporary file beside the file it replaces: a hidden name of fixed
  // length, whatever the length of the file's own name.
  const std::string prefix = temporary_prefix(base);
  remove_leftovers(*files_, folder, prefix, base);
  fs::path temp;
  const int fd = open_temporary_file(*files_, folder, prefix, temp);
  if (fd < 0) fail(errno, -1, {});
  if (replacing) {
    struct stat made {};
    if (::fstat(fd, &made) != 0) fail(errno, fd, temp);
    bool owner_kept = true;
    if ((made.st_uid != old_file.st_uid || made.st_gid != old_file.st_gid) &&
        ::fchown(fd, old_file.st_uid, old_file.st_gid) != 0) {
      if (errno != EPERM) fail(errno, fd, temp);
      // Only the superuser gives a file away: a user who may write another
      // user's file saves it as his own, in its group where he is one of it,
      // so that the group can still write it.
      owner_kept = made.st_uid == old_file.st_uid;
      if (made.st_gid != old_file.st_gid &&
          ::fchown(fd, static_cast<uid_t>(-1), old_file.st_gid) != 0 && errno != EPERM) {
        fail(errno, fd, temp);
      }
    }
    // The set-user and set-group bits stay only with the owner they were for.
    const mode_t mode = old_file.st_mode & (owner_kept ? 07777 : 0777);
    if (::fchmod(fd, mode) != 0) fail(errno, fd, temp);
  }

  if (!files_->write(fd, bytes.data(), bytes.size())) fail(errno, fd, temp);
  if (!files_->sync(fd)) fail(errno, fd, temp);
  if (!files_->close(fd)) fail(errno, -1, temp);
  if (!files_->rename(temp, target)) fail(errno, -1, temp);
  files_->sync_folder(folder);
  if (replacing && old_file.st_nlink > 1 && notice_) {
    const auto others = old_file.st_nlink - 1;
    notice_(named(file) + " was saved as a file of its own: its " + std::to_string(others) +
            (others == 1 ? " other name (a hard link) keeps" : " other names (hard links) keep") +
            " the contents it had before");
  }
}

DirectoryListing Drives::list(char drive) const {
  const fs::path root = folder(drive);
  std::error_code ec;
  if (root.empty() || !fs::is_directory(root, ec)) {
    throw RunError(err::kDiskNotReady, std::string("Disk not ready: drive ") + upper(drive));
  }
  DirectoryListing listing;
  listing.heading = std::string(1, upper(drive)) + ":\\";
  fs::directory_iterator it(root, ec);
  if (ec) throw RunError(err::kPathAccess, "Cannot list " + listing.heading);
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const std::string host = it->path().filename().string();
    if (host.empty() || host.front() == '.') continue;  // hidden files and unfinished saves
    std::error_code kind;
    if (!it->is_regular_file(kind)) continue;
    // Only names the programs can type back are shown.
    const std::string name = utf8_to_cp437(host);
    if (cp437_to_utf8(name) != host) continue;
    if (std::any_of(name.begin(), name.end(),
                    [](char c) { return bad_name_char(static_cast<unsigned char>(c)); })) {
      continue;
    }
    listing.names.push_back(name);
  }
  std::sort(listing.names.begin(), listing.names.end(), less_without_case);
  const fs::space_info space = fs::space(root, ec);
  if (!ec) listing.free_bytes = space.available;
  return listing;
}

void print_listing(Display& display, const DirectoryListing& listing) {
  constexpr int kColumnWidth = 18;
  constexpr int kColumnsPerRow = kCols / kColumnWidth;
  display.print_line(listing.heading);
  int slot = 0;  // the column of the row the next name starts in
  for (const std::string& name : listing.names) {
    // A name keeps at least one blank before the next column.
    const int width = static_cast<int>(name.size()) / kColumnWidth + 1;
    if (slot > 0 && slot + width > kColumnsPerRow) {
      display.newline();
      slot = 0;
    }
    if (slot > 0) display.tab(1 + slot * kColumnWidth);
    display.print(name);
    slot += width;
    if (slot >= kColumnsPerRow) {
      display.newline();
      slot = 0;
    }
  }
  if (slot > 0) display.newline();
  display.print_line(" " + std::to_string(listing.free_bytes) + " Bytes free");
}

}  // namespace vt::services
