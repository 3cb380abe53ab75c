#pragma once
// How the terminal front-end turns what libtermkey decodes from the bytes a
// terminal sends into the keys a PC keyboard gives, the same keys the window
// gives for the same presses: characters as code page 437 bytes, Enter,
// Backspace, Tab, Esc, the cursor block and the keypad, F1 to F10 (with
// Shift, Ctrl or Alt), and Alt with a letter as character 0 with the
// letter's scan code.
#include <termkey.h>

#include <optional>

#include "services/keyboard.h"

namespace vt::services::terminal {

// The key of one decoded press, or empty when the PC has none for it (mouse
// reports, F11 and up, Ctrl with a letter, characters without a code page 437
// byte).
std::optional<Key> key_from_termkey(const TermKeyKey& key);

}  // namespace vt::services::terminal
