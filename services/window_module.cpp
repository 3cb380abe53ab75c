#include "services/window_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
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
  return fs::path(std::string(path.data(), static_cast<std::size_t>(n))).parent_path();
}

// Throws here, in the program's own run time, what the module caught.
void raise(const WindowOutcome& outcome) {
  switch (outcome.kind) {
    case WindowOutcome::Kind::Returned:
      return;
    case WindowOutcome::Kind::SessionEnded:
      throw SessionEnd(outcome.exit_status);
    case WindowOutcome::Kind::Failed:
      throw std::runtime_error(outcome.message);
  }
}

// The program's side of the boundary.
class LoadedWindow final : public Frontend {
 public:
  explicit LoadedWindow(ModuleWindow* window) : window_(window) {}
  std::optional<Key> next_key(const Display& display, bool wait) override {
    WindowOutcome outcome;
    const std::optional<Key> key = window_->next_key(display, wait, outcome);
    raise(outcome);
    return key;
  }
  void bell() override {
    call([&](WindowOutcome& o) { window_->bell(o); });
  }
  void line_input(bool active) override {
    call([&](WindowOutcome& o) { window_->line_input(active, o); });
  }
  void present(const Display& display) override {
    call([&](WindowOutcome& o) { window_->present(display, o); });
  }
  void notice(std::string_view text) override {
    call([&](WindowOutcome& o) { window_->notice(text, o); });
  }

 private:
  template <typename Call>
  void call(Call&& what) {
    WindowOutcome outcome;
    what(outcome);
    raise(outcome);
  }
  std::unique_ptr<ModuleWindow> window_;
};

}  // namespace

std::unique_ptr<Frontend> open_window_module(const WindowOptions& options,
                                             std::string& error) {
  const fs::path folder = program_folder();
  const std::vector<fs::path> candidates = {
      folder / kWindowModuleFile,
      folder / VT_WINDOW_MODULE_DIR / kWindowModuleFile,
  };
  void* module = nullptr;
  std::string problem = std::string("the window module ") + kWindowModuleFile + " was not found";
  for (const fs::path& candidate : candidates) {
    std::error_code ec;
    if (!fs::exists(candidate, ec)) continue;
    // Never closed: the window it makes and what it registers to run at
    // exit live in it.
    module = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) break;
    const char* why = ::dlerror();
    problem = why != nullptr ? why : candidate.string() + " cannot be loaded";
  }
  if (module == nullptr) {
    error = problem;
    return nullptr;
  }
  auto* open = reinterpret_cast<decltype(&vt_open_window)>(::dlsym(module, "vt_open_window"));
  if (open == nullptr) {
    error = std::string(kWindowModuleFile) + " has no vt_open_window";
    return nullptr;
  }
  ModuleWindow* window = open(kWindowModuleVersion, &options, &error);
  if (window == nullptr) return nullptr;
  return std::make_unique<LoadedWindow>(window);
}

}  // namespace vt::services
