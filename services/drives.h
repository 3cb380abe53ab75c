#pragma once
// Drives A to D, each a folder of the host. A file is named by a drive
// letter, a colon and a name ("C:FUNDS"); a name without a drive ("VTRSETUP.40")
// is a file of the current directory.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vt::services {

class Display;
class FileLock;

// How long a save waits while another program holds the file it saves.
inline constexpr std::chrono::milliseconds kLockWait{10000};

// A hold of a file's lock for a read-modify-write (Drives::lock): while any
// copy lives, other programs' saves of the file wait, and the holder's own
// saves of it go ahead.
using FileHold = std::shared_ptr<const FileLock>;

// More than any file of the programs holds (a full data file with long names
// is some tens of kilobytes): a reader takes no more.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

// The whole contents of the host file `path`, named `file` in messages, read
// as Drives::read_file reads: anything but a regular file (a FIFO, a device, a
// link to one) is refused with 75 at once, without waiting for a writer, and
// so is a file of more than `limit` bytes; 53 when it does not exist.
std::string read_regular_file(const std::filesystem::path& path, std::string_view file,
                              std::size_t limit);

// The hidden temporary files of a save of the file `name`: this prefix (a dot,
// "vt", 16 hexadecimal digits drawn from the name and "-"), then
// kTemporarySuffixLength random letters and digits; 26 characters in all.
std::string temporary_prefix(std::string_view name);
inline constexpr std::size_t kTemporarySuffixLength = 6;

class FileLayer;

// The run-time error code of a write that failed with errno `e`: 61 no space
// left (also the file-size limit), 70 not writable, 75 any other fault; and
// the words for the fault ("no space is left on the disk", "the file would
// pass the file-size limit").
int write_error_code(int e);
std::string write_error_text(int e);

// A new temporary file in `folder`, made exclusively under `prefix` and
// kTemporarySuffixLength random letters and digits (nothing planted there
// is followed). Its descriptor, and its path in `temp`; -1 with errno set.
int open_temporary_file(FileLayer& files, const std::filesystem::path& folder,
                        const std::string& prefix, std::filesystem::path& temp);
// Removes the regular files of `folder` (not links) named `prefix` and
// kTemporarySuffixLength letters and digits: the leftovers of writers that
// were stopped. Only for a writer that holds the lock every writer of such
// files holds, so that none of them is a live one's.
void remove_temporary_files(FileLayer& files, const std::filesystem::path& folder,
                            const std::string& prefix);

// The host file operations a save goes through, so that a test can make the
// Nth write, flush or rename fail. Each returns false on failure and leaves
// errno set.
class FileLayer {
 public:
  virtual ~FileLayer() = default;
  virtual int open_new(const std::filesystem::path& path) = 0;  // -1 on failure
  virtual bool write(int fd, const void* data, std::size_t size) = 0;
  virtual bool sync(int fd) = 0;
  virtual bool close(int fd) = 0;
  virtual bool rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual void sync_folder(const std::filesystem::path& folder) = 0;
  virtual void remove(const std::filesystem::path& path) = 0;
};

// The real POSIX file operations.
FileLayer& host_files();

struct DirectoryListing {
  std::string heading;             // the line naming the folder, e.g. "C:\"
  std::vector<std::string> names;  // sorted without regard to case
  std::uint64_t free_bytes = 0;
};

// Prints a listing from the cursor on: the heading line, the names
// left-aligned in columns 18 characters wide (4 to a row; a longer name takes
// as many columns as it needs), then the line " <free> Bytes free".
void print_listing(Display& display, const DirectoryListing& listing);

class Drives {
 public:
  Drives();

  // Drive letter A-D to a host folder. Default: the folder A, B, C or D in
  // the current directory.
  void set_folder(char drive, std::filesystem::path folder);
  std::filesystem::path folder(char drive) const;
  // The folder of names without a drive ("VTRSETUP.40"); by default the
  // current directory.
  void set_current_folder(std::filesystem::path folder) { current_ = std::move(folder); }
  void set_file_layer(FileLayer* layer) { files_ = layer ? layer : &host_files(); }
  // Whether names are host bytes, used as given (a command line's), instead
  // of code page 437 text typed on the screen, which is stored as UTF-8.
  void set_host_names(bool host) { host_names_ = host; }
  // The messages of the errors about `file` ("C:FUNDS") name it `shown`
  // instead: a command names a file as its command line did.
  void name_in_messages(std::string file, std::string shown) {
    message_file_ = std::move(file);
    message_name_ = std::move(shown);
  }

  // The host path of an existing file. A name that does not exist as typed
  // is looked up without regard to case. Throws RunError: 71 when the
  // drive's folder does not exist, 64 for a bad name (empty, a control
  // character or one of " * ? < > |, or climbing out of the drive's folder),
  // 53 when there is no such file, 75 when it is a folder.
  std::filesystem::path resolve_existing(std::string_view file) const;
  // The host path for a file to be written: the existing file when one
  // matches without regard to case, else the name as typed. Same errors,
  // except that a missing file is fine.
  std::filesystem::path resolve_new(std::string_view file) const;

  // The whole contents of a file (bytes as stored). Anything but a regular
  // file (a FIFO, a device, a link to one) is refused with 75 at once, and so
  // is a file larger than kMaxFileBytes.
  std::string read_file(std::string_view file) const;
  // Whether the file exists (false for 53); a missing drive folder (71) or a
  // bad name (64) still throws.
  bool exists(std::string_view file) const;
  // Takes the lock of a file for a read-modify-write: from before the read
  // of what will change until the save of it is done, so that another
  // program's save cannot come in between and be lost. Waits while another
  // program holds it, up to the lock wait (kLockWait unless set); then
  // throws RunError 202 ("... is in use by another program"), or the codes
  // of write_file when the folder may not be written. Taking a lock this
  // Drives (or a copy of it) already holds just shares it.
  FileHold lock(std::string_view file) const;
  void set_lock_wait(std::chrono::milliseconds wait) { lock_wait_ = wait; }

  // Replaces a file atomically: a temporary file in the same folder, written,
  // flushed and synced, then renamed over the old one, and the folder synced,
  // all under the file's lock (taken for the save unless held already). The
  // new file keeps the old one's mode and group, and its owner where the
  // saving user may keep it (else the saving user owns it; a user who may
  // write a file of his group saves it as his own). An old file without any
  // write permission is refused with 70, also for the superuser, and one
  // that is not a regular file with 75. A file of several names (hard links)
  // is saved the same way, so its other names keep the old bytes: the notice
  // handler hears of it. The temporary file is temporary_prefix(name) and
  // kTemporarySuffixLength random characters; a save first removes the
  // leftovers of that form (and of the form ".NAME.tmpXXXXXX" of earlier
  // versions) that an interrupted save of the same name left in the folder:
  // under the lock no live save of that name can own one. On any failure
  // the temporary file is removed, the old file stays as it was, and
  // RunError is thrown (61 no space, 70 not writable, 75 other, 202 locked).
  void write_file(std::string_view file, std::string_view bytes) const;
  // As write_file, only while the file still holds `expected` (the bytes
  // this program read from it), compared under the lock: when another
  // program changed or removed it meanwhile, nothing is written and RunError
  // 203 is thrown.
  void replace_file(std::string_view file, std::string_view bytes, std::string_view expected) const;
  // Hears the facts of a save the screen has no room for (a file of several
  // names); nobody by default.
  void set_notice(std::function<void(std::string_view)> notice) { notice_ = std::move(notice); }

  // The listing of every file of a drive ("C:*.*"). Throws 71 without a folder.
  DirectoryListing list(char drive) const;

 private:
  // `file` as the messages name it.
  std::string named(std::string_view file) const {
    return !message_file_.empty() && file == message_file_ ? message_name_ : std::string(file);
  }
  std::filesystem::path drive_folder(std::string_view file, std::string& name) const;
  std::filesystem::path resolve(std::string_view file, bool for_writing) const;
  // The host file a save of `file` replaces: a linked file where it lives.
  std::filesystem::path save_target(std::string_view file) const;
  std::map<char, std::filesystem::path> folders_;
  // The locks this Drives and its copies hold, by lock file.
  std::shared_ptr<std::map<std::filesystem::path, std::weak_ptr<const FileLock>>> holds_ =
      std::make_shared<std::map<std::filesystem::path, std::weak_ptr<const FileLock>>>();
  std::chrono::milliseconds lock_wait_ = kLockWait;
  bool host_names_ = false;
  std::string message_file_;
  std::string message_name_;
  std::function<void(std::string_view)> notice_;
  std::filesystem::path current_ = ".";
  FileLayer* files_;
};

}  // namespace vt::services
