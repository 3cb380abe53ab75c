#pragma once
// The SDL2 window front-end.
#include <memory>
#include <string>
#include <vector>

#include "services/frontend.h"
#include "services/script.h"

namespace vt::services {

struct WindowOptions {
  bool square_pixels = false;  // default: the 4:3 shape of the original display
  int key_delay_ms = 0;        // between scripted keys in demonstration mode
  bool play_script = false;    // --keys FILE given: play it as if typed
  std::vector<ScriptStep> script;
  std::string snapshot_folder = ".";  // where <snap NAME> steps of the script write
};

// Opens the window; returns null (with `error` set) when no display can be opened.
std::unique_ptr<Frontend> open_window(const WindowOptions& options, std::string& error);

}  // namespace vt::services
