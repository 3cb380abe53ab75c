#pragma once
// The SDL2 window front-end.
#include <memory>
#include <string>

#include "services/frontend.h"
#include "services/window_module.h"

namespace vt::services::window {

// The scale of the window's first size: the largest whole multiple of the
// screen's shape (640 x 480, or 640 x 350 with square pixels) with the strip
// of notices below it (640 x kStripHeight) that fits the desktop's usable
// area, at least 1.
int first_window_scale(int usable_width, int usable_height, bool square_pixels);

// Opens the window; returns null (with `error` set) when no display can be opened.
std::unique_ptr<Frontend> open_window(const WindowOptions& options, std::string& error);

}  // namespace vt::services::window
