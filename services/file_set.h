#pragma once
// A set of files replaced as one (the pictures of a charts run): afterwards
// every file of the set is the new one, or every old one is as it was.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/drives.h"
#include "services/file_lock.h"

namespace vt::services {

// Writes files (plain names) into an existing folder as one set:
//  - under the lock of the set (`set_name`, a name of the folder no file
//    takes), from the first file written to the last one renamed in: a
//    second writer of the same set into the folder waits up to kLockWait,
//    then fails with 202;
//  - the hidden temporary files a writer of the set left when it was
//    stopped are removed first;
//  - every file is written at once to a hidden temporary file of its own
//    (made exclusively, so nothing planted in the folder is followed), not
//    synced: what is lost in a crash can be made again;
//  - commit() then, with the signals that end the program waiting, renames
//    each over its name, the old file kept aside under a hidden name until
//    all are in. When one fails, every old file is put back and every new
//    one removed.
// A failure throws RunError naming the file (as "the <noun> <path>") and the
// reason; the folder then holds what it held before. A set that goes without
// commit() leaves the folder as it was.
class FileSet {
 public:
  FileSet(std::filesystem::path folder, const std::string& set_name, std::string noun,
          FileLayer& files = host_files());
  ~FileSet();
  FileSet(const FileSet&) = delete;
  FileSet& operator=(const FileSet&) = delete;

  void add(const std::string& name, std::span<const std::uint8_t> bytes);
  void commit();

 private:
  [[noreturn]] void fail(const std::string& name, int e);
  [[noreturn]] void fail(const std::string& name, std::string_view why, int code);
  void remove_written();

  std::filesystem::path folder_;
  std::string noun_;
  FileLayer& files_;
  FileLock lock_;
  std::string prefix_;
  struct Written {
    std::string name;
    std::filesystem::path temporary;
  };
  std::vector<Written> written_;
};

}  // namespace vt::services
