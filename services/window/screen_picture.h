#pragma once
// What the window shows and the pictures F12 takes of it. Both come from the
// renderer of the snapshots, so a picture and a snapshot of the same screen
// hold the same pixels.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "services/display.h"

namespace vt::services::window {

// The frame the window shows: the rendered screen with blinking text in the
// given phase and, when `cursor_visible`, the line-read cursor at the
// display's cursor position.
std::vector<std::uint8_t> window_frame(const Display& display, bool blink_visible,
                                       bool cursor_visible);

// The file name of a picture taken at local time `when`:
// "vtr-YYYYMMDD-HHMMSS.png".
std::string screen_picture_name(const std::tm& when);

// Saves the screen as a palette PNG in `folder` (blinking text visible, no
// cursor: the same picture as a snapshot) under the name of the local time
// `now`; a second picture within the same second is named "...-2.png" and so
// on. The file is made exclusively under an unpredictable temporary name and
// then named, so it appears whole or not at all and no planted link is
// followed; a picture already there keeps its name. Returns the path written; throws
// std::runtime_error when the picture cannot be saved.
std::string save_screen_picture(const Display& display, const std::string& folder, std::time_t now);

}  // namespace vt::services::window
