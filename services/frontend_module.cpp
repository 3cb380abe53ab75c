/*
 * Carries front-end calls across the boundary between program and module without letting an
 * exception pass it. A call on LoadedFrontend goes through the ModuleFrontend interface to
 * GuardedFrontend, where guarded runs the real front-end and records a throw in a ModuleOutcome.
 * Back on the program's side, raise turns that outcome into an exception again. module_symbol must
 * come first, since the module it opens holds the code behind the adopted front-end.
 */
#include "services/frontend_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

namespace vt::services {
namespace {

namespace fs = std::filesystem;

// The folder of the running program, or empty when it cannot be told.
fs::path program_folder() {
  std::array<char, 4096> path{};
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return {};
  // readlink writes no terminating null, so the returned length sets the end of the text.
  return fs::path(std::string(path.data(), static_cast<std::size_t>(n))).parent_path();
}

// Throws here, in the program's own run time, what the module caught.
void raise(const ModuleOutcome& outcome) {
  switch (outcome.kind) {
    case ModuleOutcome::Kind::Returned:
      return;
    case ModuleOutcome::Kind::SessionEnded:
      throw SessionEnd(outcome.exit_status);
    case ModuleOutcome::Kind::Failed:
      // Only the message crosses over: whatever type the module caught, the program sees a
      // runtime_error.
      throw std::runtime_error(outcome.message);
  }
}

// The program's side of the boundary.
class LoadedFrontend final : public Frontend {
 public:
  explicit LoadedFrontend(ModuleFrontend* frontend) : frontend_(frontend) {}
  std::optional<Key> next_key(const Display& display, bool wait) override {
    ModuleOutcome outcome;
    const std::optional<Key> key = frontend_->next_key(display, wait, outcome);
    // Must run before the key is used: after a caught throw the key is empty, which alone would
    // look like no key being there.
    raise(outcome);
    return key;
  }
  void bell() override {
    call([&](ModuleOutcome& o) { frontend_->bell(o); });
  }
  void line_input(bool active) override {
    call([&](ModuleOutcome& o) { frontend_->line_input(active, o); });
  }
  void present(const Display& display) override {
    call([&](ModuleOutcome& o) { frontend_->present(display, o); });
  }
  void notice(std::string_view text) override {
    call([&](ModuleOutcome& o) { frontend_->notice(text, o); });
  }

 private:
  template <typename Call>
  void call(Call&& what) {
    // A fresh outcome for each call, because guarded writes to it only on a throw; a reused one
    // would raise an old failure again.
    ModuleOutcome outcome;
    what(outcome);
    raise(outcome);
  }
  // Deleting it runs a destructor that lives in the module, so the module must still be loaded
  // then.
  std::unique_ptr<ModuleFrontend> frontend_;
};

// Runs one call of the front-end, turning what it throws into the outcome.
template <typename Call>
auto guarded(ModuleOutcome& outcome, Call&& call) noexcept -> decltype(call()) {
  try {
    return call();
  } catch (const SessionEnd& end) {
    // SessionEnd derives from std::exception, so its handler has to stand first; otherwise a
    // normal end would be reported as Failed.
    outcome.kind = ModuleOutcome::Kind::SessionEnded;
    outcome.exit_status = end.exit_status();
  } catch (const std::exception& e) {
    outcome.kind = ModuleOutcome::Kind::Failed;
    outcome.message = e.what();
  } catch (...) {
    outcome.kind = ModuleOutcome::Kind::Failed;
    outcome.message = "the front-end failed";
  }
  // Gives an empty optional for next_key and a plain void return for the other calls, so one
  // template serves both.
  return decltype(call())();
}

// The module's side of the boundary.
class GuardedFrontend final : public ModuleFrontend {
 public:
  explicit GuardedFrontend(std::unique_ptr<Frontend> frontend) : frontend_(std::move(frontend)) {}
  std::optional<Key> next_key(const Display& display, bool wait,
                              ModuleOutcome& outcome) noexcept override {
    return guarded(outcome, [&] { return frontend_->next_key(display, wait); });
  }
  void bell(ModuleOutcome& outcome) noexcept override {
    guarded(outcome, [&] { frontend_->bell(); });
  }
  void line_input(bool active, ModuleOutcome& outcome) noexcept override {
    guarded(outcome, [&] { frontend_->line_input(active); });
  }
  void present(const Display& display, ModuleOutcome& outcome) noexcept override {
    guarded(outcome, [&] { frontend_->present(display); });
  }
  void notice(std::string_view text, ModuleOutcome& outcome) noexcept override {
    guarded(outcome, [&] { frontend_->notice(text); });
  }

 private:
  std::unique_ptr<Frontend> frontend_;
};

}  // namespace

void* module_symbol(const char* file, const char* symbol, std::string& error) {
  const fs::path folder = program_folder();
  const std::vector<fs::path> candidates = {
      folder / file,
      folder / VT_MODULE_DIR / file,
  };
  void* module = nullptr;
  std::string problem = std::string("the module ") + file + " was not found";
  for (const fs::path& candidate : candidates) {
    // A candidate that exists but fails to load does not end the search; if none loads, the last
    // load error replaces "was not found".
    std::error_code ec;
    if (!fs::exists(candidate, ec)) continue;
    // RTLD_NOW makes a missing function fail here, with a message, instead of in the middle of a
    // session.
    module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) break;
    const char* why = ::dlerror();
    problem = why != nullptr ? why : candidate.string() + " cannot be loaded";
  }
  if (module == nullptr) {
    error = problem;
    return nullptr;
  }
  void* address = ::dlsym(module, symbol);
  if (address == nullptr) error = std::string(file) + " has no " + symbol;
  return address;
}

std::unique_ptr<Frontend> adopt_module_frontend(ModuleFrontend* frontend) {
  return std::make_unique<LoadedFrontend>(frontend);
}

// The caller owns the returned object; adopt_module_frontend takes such a pointer over.
ModuleFrontend* guard_module_frontend(std::unique_ptr<Frontend> frontend) {
  return new GuardedFrontend(std::move(frontend));
}

}  // namespace vt::services
