/*
 * Answers key reads from a script, whose player also writes the snapshots.
 */
#include "services/headless.h"

#include <utility>

namespace vt::services {

HeadlessFrontend::HeadlessFrontend(std::vector<ScriptStep> steps, std::string snapshot_folder)
    : script_(std::move(steps), std::move(snapshot_folder)) {}

// `wait` is ignored, so even a poll uses up a key or ends the session.
std::optional<Key> HeadlessFrontend::next_key(const Display& display, bool /*wait*/) {
  if (auto key = script_.next_key(display)) return key;
  // Written before the throw, which leaves this call at once.
  script_.write_snapshot_now(display, "end");
  throw SessionEnd(3);
}

void HeadlessFrontend::present(const Display& display) {
  script_.write_due_snapshots(display);
}

}  // namespace vt::services
