#pragma once
// The scripted headless front-end: plays a key script and writes snapshots.
#include <cstddef>
#include <string>
#include <vector>

#include "services/frontend.h"
#include "services/script.h"

namespace vt::services {

class HeadlessFrontend : public Frontend {
 public:
  HeadlessFrontend(std::vector<ScriptStep> steps, std::string snapshot_folder);

  // Writes every snapshot due before the next key, then takes that key.
  // When no key is left it writes the snapshot "end" and throws SessionEnd(3).
  std::optional<Key> next_key(const Display& display, bool wait) override;
  void bell() override { ++bells_; }
  int bells() const { return bells_; }

 private:
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  std::string folder_;
  int bells_ = 0;
};

}  // namespace vt::services
