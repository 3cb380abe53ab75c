#pragma once
// The machine: font, display, keyboard, printer, drives and the shared state.
// It outlives a program switch; each program's own tables do not.
#include <functional>
#include <string>
#include <string_view>

#include "services/display.h"
#include "services/drives.h"
#include "services/font.h"
#include "services/frontend.h"
#include "services/keyboard.h"
#include "services/printer.h"

namespace vt::services {

// The four texts handed from one program to the other at every switch.
struct SharedState {
  std::string data_drive;    // "A" to "D"
  std::string opening_flag;  // "", "ON", "OFF"
  std::string main_name;     // "VTREGA4S"
  std::string version;       // "EGA Version 4.2s"
};

class Machine {
 public:
  // The font is loaded once by whoever makes the machine (the launcher
  // reads --font); the built-in font otherwise.
  explicit Machine(Frontend& frontend, const Font& font = vga_font());
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const Font font;
  Display display{font};
  Frontend& frontend;
  Keyboard keyboard;
  Printer printer;
  Drives drives;
  SharedState shared;
  // Whether the program switch knows a program of this name (set by the
  // launcher), so a program can refuse a switch with a message.
  std::function<bool(const std::string&)> program_exists = [](const std::string&) { return true; };

  // A notice about the host for the facts the screen has no room for (a
  // drive's folder, where a printout went): one line on standard error, and
  // handed to the front-end, which may show it beside the screen.
  void notice(std::string_view text);
  // The notice for a data drive without a disk: "drive C is the folder
  // /home/me/C, which does not exist".
  void notice_drive_without_disk();
  // The notice for a file of the current folder that was not there, and
  // what was done about it: "the settings file VTRSETUP.40 was not in
  // /home/me; the default settings are written there" for ("the settings
  // file", "VTRSETUP.40", "the default settings are written there").
  void notice_missing_file(std::string_view what, std::string_view file, std::string_view then);

  // The data drive letter, 'C' when none was chosen yet.
  char data_drive() const { return shared.data_drive.empty() ? 'C' : shared.data_drive[0]; }
  // "C:" + name: the path of a data file on the data drive.
  std::string data_path(const std::string& name) const {
    return std::string(1, data_drive()) + ":" + name;
  }
};

}  // namespace vt::services
