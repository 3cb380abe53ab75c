#pragma once
// Small host file operations shared by the drives and the printer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vt::services {

// Writes all `size` bytes to the descriptor, going on after a write that was
// interrupted or took only part of them. Returns false on a failure, with
// errno set.
bool write_all(int fd, const void* data, std::size_t size);

// Makes the file at `path` hold exactly these bytes: an old file is opened
// without truncation, written over from its start with one write and then cut
// to length, which spares the file system the flush that truncating an old
// file on open costs at close. A new file gets mode 0666 less the umask. For
// files that may be lost on a crash (snapshots, pictures): data files are
// saved through a temporary file instead. Returns false on a failure, with
// errno set.
bool overwrite_file(const char* path, const void* data, std::size_t size);

// A new hidden file `.vtr-XXXXXX` in `folder`, made exclusively under a name
// no one can guess beforehand (so nothing planted in the folder is followed),
// with mode 0666 less the umask. Returns its descriptor and sets `path`, or
// -1 with errno set.
int create_temporary_file(const std::string& folder, std::string& path);

// Makes the file at `path` hold exactly these bytes by writing a new hidden
// temporary file beside it (create_temporary_file) and renaming it over the
// name: whatever stands under the name (a link planted there, another
// user's file) is replaced, never written through, and a write stopped
// midway leaves no empty or half file under the name. Not synced: for files
// that may be lost on a crash (snapshots). Returns false on a failure, with
// errno set, and leaves nothing behind.
bool replace_by_rename(const std::string& path, const void* data, std::size_t size);

// Makes the file at `path` hold exactly these bytes, as replace_by_rename
// does (a new hidden file of the folder, renamed in: a link planted under the
// name is replaced, never followed, and a write stopped midway leaves the
// old file or none, never a part), but removes what stood under the name
// first, so that the rename replaces nothing: a rename over a file makes the
// file system flush the new file's blocks at once, which costs more than the
// write. For snapshots, which a run writes again and again and which can be
// made again. Where the file system makes unnamed files (O_TMPFILE), the new
// file has no name until it is linked in whole, and no rename is needed.
// Returns false on a failure, with errno set, and leaves no temporary file
// behind.
bool rewrite_file(const std::string& path, const void* data, std::size_t size);

// Whether `path` names a regular file, not a link, holding exactly these
// bytes; `scratch` takes the file's bytes to compare (kept by the caller so a
// run of files reads into one block). A file that cannot be read counts as
// different.
bool holds_exactly(const std::string& path, const void* data, std::size_t size,
                   std::vector<std::uint8_t>& scratch);

// Fills `size` bytes from the kernel's random source (getrandom). False when
// none can be had, with errno set.
bool random_bytes(void* data, std::size_t size);

// `count` letters and digits (a-z, 0-9), each as likely as the others, for
// names no one can guess beforehand; from random_bytes, or, should the
// kernel give none, from the clock and the process number.
std::string random_letters(std::size_t count);

// A host path as a notice shows it to a person: absolute, without "." and
// ".." parts and without a trailing "/" (the path as given when the current
// directory cannot be known).
std::string shown_path(const std::filesystem::path& path);

}  // namespace vt::services
