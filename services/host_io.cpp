#include "services/host_io.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "services/text_out.h"

namespace vt::services {

namespace {

// Writes the bytes over an open file from its start, cuts it to their
// length unless it was known to be no longer (`old_size` at most `size`)
// and closes it. Returns false on a failure, with errno set.
bool write_over(int fd, const void* data, std::size_t size, off_t old_size = -1) {
  const bool written =
      write_all(fd, data, size) && ((old_size >= 0 && old_size <= static_cast<off_t>(size)) ||
                                    ::ftruncate(fd, static_cast<off_t>(size)) == 0);
  const int error = errno;
  const bool closed = ::close(fd) == 0;
  if (!written) errno = error;
  return written && closed;
}

}  // namespace

bool write_all(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // After 3 of 10 bytes, the next round writes the remaining 7.
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool overwrite_file(const char* path, const void* data, std::size_t size) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  return write_over(fd, data, size);
}

namespace {

// Removes what stands under the name (a link itself, never what it points
// at). True when it is gone or was never there, and when it cannot be
// removed this way (a folder, or a file the folder's sticky bit keeps), which
// the rename or link after it then reports. False with errno set otherwise.
bool clear_name(const std::string& path) {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT || errno == EISDIR || errno == EPERM;
}

// Writes the bytes to a new hidden file of the path's folder and renames it
// to the path; with `remove_first`, what stood under the name (a link itself,
// never what it points at) goes first, so the rename replaces nothing: a
// rename over a file makes the file system flush the new file's blocks at
// once. False on a failure, with errno set, and no temporary file left.
bool write_and_rename(const std::string& path, const void* data, std::size_t size,
                      bool remove_first) {
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string temp;
  const int fd = create_temporary_file(folder, temp);
  if (fd < 0) return false;
  const bool written = write_all(fd, data, size);
  int error = errno;
  const bool closed = ::close(fd) == 0;
  if (written && !closed) error = errno;
  if (written && closed) {
    if (remove_first && !clear_name(path)) {
      error = errno;
    } else if (::rename(temp.c_str(), path.c_str()) == 0) {
      return true;
    } else {
      error = errno;
    }
  }
  ::unlink(temp.c_str());
  errno = error;
  return false;
}

}  // namespace

bool replace_by_rename(const std::string& path, const void* data, std::size_t size) {
  return write_and_rename(path, data, size, false);
}

bool rewrite_file(const std::string& path, const void* data, std::size_t size) {
#ifdef O_TMPFILE
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  // An unnamed file of the folder, mode 0666 less the umask, linked in under
  // the name once whole; where the file system or the kernel makes none, or
  // /proc is not there to name it, the named temporary file serves.
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    char own[32];
    std::snprintf(own, sizeof own, "/proc/self/fd/%d", fd);
    if (!write_all(fd, data, size)) {
      const int error = errno;
      ::close(fd);
      errno = error;
      return false;
    }
    // What stands under the name goes first (a link itself, never what it
    // points at); should another program name a file there before the link,
    // that one goes too.
    bool linked = false;
    int error = 0;
    for (int attempt = 0; attempt < 3 && !linked; ++attempt) {
      if (!clear_name(path)) {
        error = errno;
        ::close(fd);
        errno = error;
        return false;
      }
      linked = ::linkat(AT_FDCWD, own, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
      error = errno;
      if (!linked && error != EEXIST) break;
    }
    const bool closed = ::close(fd) == 0;
    if (linked) {
      if (closed) return true;
      const int close_error = errno;
      ::unlink(path.c_str());
      errno = close_error;
      return false;
    }
    if (error != ENOENT && error != EXDEV && error != EPERM) {
      errno = error;
      return false;
    }
  }
#endif
  return write_and_rename(path, data, size, true);
}

bool holds_exactly(const std::string& path, const void* data, std::size_t size,
                   std::vector<std::uint8_t>& scratch) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::size_t>(info.st_size) == size;
  if (same) {
    scratch.resize(size);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd, scratch.data() + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    same = done == size && std::equal(scratch.begin(), scratch.end(), bytes);
  }
  ::close(fd);
  return same;
}

int create_temporary_file(const std::string& folder, std::string& path) {
  std::string name = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  name += ".vtr-XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) return -1;
  // The umask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  path = name;
  return fd;
}

bool random_bytes(void* data, std::size_t size) {
  auto* out = static_cast<unsigned char*>(data);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::getrandom(out + got, size - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    got += static_cast<std::size_t>(n);
  }
  return true;
}

std::string random_letters(std::size_t count) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  constexpr unsigned kKinds = sizeof kLetters - 1;
  // Bytes of 252 and over are passed over, so each of the 36 is as likely.
  constexpr unsigned kBelow = 256 / kKinds * kKinds;
  std::string letters;
  unsigned char bytes[64];
  while (letters.size() < count) {
    if (!random_bytes(bytes, sizeof bytes)) {
      timespec now{};
      ::clock_gettime(CLOCK_REALTIME, &now);
      unsigned long long mixed =
          static_cast<unsigned long long>(now.tv_nsec) * 0x9E3779B97F4A7C15ull ^
          static_cast<unsigned long long>(::getpid()) << 32 ^
          static_cast<unsigned long long>(now.tv_sec);
      for (unsigned char& b : bytes) {
        mixed ^= mixed >> 29;
        mixed *= 0xBF58476D1CE4E5B9ull;
        b = static_cast<unsigned char>(mixed >> 56);
      }
    }
    for (const unsigned char b : bytes) {
      if (b < kBelow && letters.size() < count) letters.push_back(kLetters[b % kKinds]);
    }
  }
  return letters;
}

std::string shown_path(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path whole = std::filesystem::absolute(path, ec);
  std::string text = (ec ? path : whole.lexically_normal()).string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

bool write_text(int fd, std::string_view text) {
  return write_all(fd, text.data(), text.size());
}

ErrorText::~ErrorText() {
  write_text(2, str());
}

}  // namespace vt::services
