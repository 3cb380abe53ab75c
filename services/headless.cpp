#include "services/headless.h"

#include <utility>

#include "services/snapshot.h"

namespace vt::services {

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptStep> steps, std::string snapshot_folder)
    : steps_(std::move(steps)), folder_(std::move(snapshot_folder)) {}

void HeadlessFrontend::write_due_snapshots(const Display& display) {
  while (next_ < steps_.size() && steps_[next_].kind == ScriptStep::Kind::Snap) {
    write_snapshot(display, folder_, steps_[next_].snap_name);
    ++next_;
  }
}

std::optional<Key> HeadlessFrontend::next_key(const Display& display, bool /*wait*/) {
  write_due_snapshots(display);
  if (next_ == steps_.size()) {
    write_snapshot(display, folder_, "end");
    throw SessionEnd(3);
  }
  return steps_[next_++].key;
}

void HeadlessFrontend::present(const Display& display) {
  write_due_snapshots(display);
}

}  // namespace vt::services
