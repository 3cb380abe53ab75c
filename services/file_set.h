#pragma once
// A set of files replaced as one (the pictures of a charts run): afterwards
// every file of the set is the new one, or every old one is as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/drives.h"

namespace vt::services {

// Writes the files `names` (plain names) into the existing `folder`, the
// bytes of file i being bytes_of(i):
//  - under the lock of the set (`set_name`, a name of the folder no file
//    takes): a second writer of the same set into the folder waits up to
//    kLockWait, then fails with 202;
//  - the hidden temporary files a writer of the set left when it was
//    stopped are removed first;
//  - every file is written to a hidden temporary file of its own (made
//    exclusively, so nothing planted in the folder is followed), not synced:
//    what is lost in a crash can be made again;
//  - then, with the signals that end the program waiting, each is renamed
//    over its name, the old file kept aside under a hidden name until all
//    are in. When one fails, every old file is put back and every new one
//    removed.
// A failure throws RunError naming the file (as "the <noun> <path>") and the
// reason; the folder then holds what it held before.
void write_file_set(const std::filesystem::path& folder, const std::string& set_name,
                    std::string_view noun, const std::vector<std::string>& names,
                    const std::function<std::vector<std::uint8_t>(std::size_t)>& bytes_of,
                    FileLayer& files = host_files());

}  // namespace vt::services
