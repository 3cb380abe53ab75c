#pragma once
// Small host file operations shared by the drives and the printer.
#include <cstddef>

namespace vt::services {

// Writes all `size` bytes to the descriptor, going on after a write that was
// interrupted or took only part of them. Returns false on a failure, with
// errno set.
bool write_all(int fd, const void* data, std::size_t size);

}  // namespace vt::services
