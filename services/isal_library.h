#pragma once
// ISA-L, which deflates the pictures and unpacks gzipped font files, opened
// with dlopen on its first use instead of at every start: a run that writes
// no picture and reads no font file (the start to the main menu, the
// commands that write no chart) never maps it.
#include <isa-l/igzip_lib.h>

#include <cstdint>
#include <string>

namespace vt::services {

// The shared library opened, by its Debian soname.
inline constexpr const char* kIsalLibrary = "libisal.so.2";

// The calls of ISA-L the run-time layer makes.
struct IsalCalls {
  void (*deflate_stateless_init)(isal_zstream*) = nullptr;
  int (*deflate_stateless)(isal_zstream*) = nullptr;
  void (*inflate_init)(inflate_state*) = nullptr;
  int (*inflate)(inflate_state*) = nullptr;
  std::uint32_t (*crc32_gzip_refl)(std::uint32_t, const unsigned char*, std::uint64_t) = nullptr;
};

// The library's calls, the library opened on the first call and never
// closed; null, with `error` set, when it cannot be opened or lacks one.
const IsalCalls* isal_calls(std::string& error);

}  // namespace vt::services
