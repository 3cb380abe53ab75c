#pragma once
// The scripted headless front-end: plays a key script and writes snapshots.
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
  // At the end of the program: the snapshots still due show the screen as
  // the program left it.
  void present(const Display& display) override;
  int bells() const { return bells_; }
  // Whether every key of the script was taken.
  bool finished() const { return script_.finished(); }

 private:
  ScriptPlayer script_;
  int bells_ = 0;
};

}  // namespace vt::services
