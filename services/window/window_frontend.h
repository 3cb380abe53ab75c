#pragma once
// The SDL2 window front-end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/frontend.h"
#include "services/script.h"

namespace vt::services::window {

struct WindowOptions {
  bool square_pixels = false;  // default: the 4:3 shape of the original display
  int key_delay_ms = 0;        // between scripted keys in demonstration mode
  bool play_script = false;    // --keys FILE given: play it as if typed
  std::vector<ScriptStep> script;
  std::string snapshot_folder = ".";  // where <snap NAME> steps of the script write
  // The clock the blink keeps time by, in milliseconds; SDL's when empty.
  std::function<std::uint64_t()> clock_ms;
};

// The scale of the window's first size: the largest whole multiple of the
// screen's shape (640 x 480, or 640 x 350 with square pixels) with the strip
// of notices below it (640 x kStripHeight) that fits the desktop's usable
// area, at least 1.
int first_window_scale(int usable_width, int usable_height, bool square_pixels);

// Opens the window; returns null (with `error` set) when no display can be opened.
std::unique_ptr<Frontend> open_window(const WindowOptions& options, std::string& error);

}  // namespace vt::services::window
