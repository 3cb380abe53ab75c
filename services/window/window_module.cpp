// The exported factory of the window module and the module's side of its
// boundary (see services/window_module.h).
#include "services/window_module.h"

#include <exception>
#include <memory>
#include <utility>

#include "services/window/window_frontend.h"

namespace vt::services {
namespace {

// Runs one call of the window, turning what it throws into the outcome.
template <typename Call>
auto guarded(WindowOutcome& outcome, Call&& call) noexcept -> decltype(call()) {
  try {
    return call();
  } catch (const SessionEnd& end) {
    outcome.kind = WindowOutcome::Kind::SessionEnded;
    outcome.exit_status = end.exit_status();
  } catch (const std::exception& e) {
    outcome.kind = WindowOutcome::Kind::Failed;
    outcome.message = e.what();
  } catch (...) {
    outcome.kind = WindowOutcome::Kind::Failed;
    outcome.message = "the window failed";
  }
  return decltype(call())();
}

class GuardedWindow final : public ModuleWindow {
 public:
  explicit GuardedWindow(std::unique_ptr<Frontend> window) : window_(std::move(window)) {}
  std::optional<Key> next_key(const Display& display, bool wait,
                              WindowOutcome& outcome) noexcept override {
    return guarded(outcome, [&] { return window_->next_key(display, wait); });
  }
  void bell(WindowOutcome& outcome) noexcept override {
    guarded(outcome, [&] { window_->bell(); });
  }
  void line_input(bool active, WindowOutcome& outcome) noexcept override {
    guarded(outcome, [&] { window_->line_input(active); });
  }
  void present(const Display& display, WindowOutcome& outcome) noexcept override {
    guarded(outcome, [&] { window_->present(display); });
  }
  void notice(std::string_view text, WindowOutcome& outcome) noexcept override {
    guarded(outcome, [&] { window_->notice(text); });
  }

 private:
  std::unique_ptr<Frontend> window_;
};

}  // namespace
}  // namespace vt::services

extern "C" __attribute__((visibility("default"))) vt::services::ModuleWindow* vt_open_window(
    int version, const vt::services::WindowOptions* options, std::string* error) noexcept {
  using namespace vt::services;
  if (version != kWindowModuleVersion) {
    *error = "the window module belongs to another build";
    return nullptr;
  }
  try {
    std::unique_ptr<Frontend> window = open_window(*options, *error);
    if (!window) return nullptr;
    return new GuardedWindow(std::move(window));
  } catch (const std::exception& e) {
    *error = e.what();
    return nullptr;
  }
}
