/*
 * Opens the ISA-L shared library at run time and collects the addresses of its functions in one
 * table. The first call of isal_calls runs load, and the outcome, a full table or an error text,
 * is kept for the life of the process, so a failed load is not tried again.
 */
#include "services/isal_library.h"

#include <dlfcn.h>

namespace vt::services {

namespace {

struct Loaded {
  IsalCalls calls;
  std::string error;  // empty when every call was found
};

template <typename Call>
bool find(void* library, const char* name, Call& call, std::string& error) {
  call = reinterpret_cast<Call>(::dlsym(library, name));
  if (call == nullptr) error = std::string(kIsalLibrary) + " has no " + name;
  return call != nullptr;
}

Loaded load() {
  Loaded loaded;
  void* library = ::dlopen(kIsalLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* why = ::dlerror();
    loaded.error = why != nullptr ? why : std::string(kIsalLibrary) + " cannot be loaded";
    return loaded;
  }
  IsalCalls& c = loaded.calls;
  // The && chain stops at the first missing symbol, so the error names that one and the later
  // pointers stay null.
  find(library, "isal_deflate_stateless_init", c.deflate_stateless_init, loaded.error) &&
      find(library, "isal_deflate_stateless", c.deflate_stateless, loaded.error) &&
      find(library, "isal_inflate_init", c.inflate_init, loaded.error) &&
      find(library, "isal_inflate", c.inflate, loaded.error) &&
      find(library, "crc32_gzip_refl", c.crc32_gzip_refl, loaded.error);
  return loaded;
}

}  // namespace

const IsalCalls* isal_calls(std::string& error) {
  // The library's state, like the loaded modules', is the process's: opened
  // once, by whichever thread asks first.
  static const Loaded loaded = load();
  if (!loaded.error.empty()) {
    error = loaded.error;
    return nullptr;
  }
  return &loaded.calls;
}

}  // namespace vt::services
