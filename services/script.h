#pragma once
// Key scripts of the headless mode: UTF-8 text where every character is the
// key that types it, with <Named> keys and <snap NAME> directives.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "services/keyboard.h"
#include "services/snapshot.h"

namespace vt::services {

class Display;

// One step of a script: a key, or a snapshot to write when the program next
// reads a key.
struct ScriptStep {
  enum class Kind { Key, Snap } kind = Kind::Key;
  Key key;
  std::string snap_name;
};

class ScriptError : public std::runtime_error {
 public:
  ScriptError(int line, int column, const std::string& what)
      : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) +
                           ": " + what),
        line_(line),
        column_(column) {}
  int line() const { return line_; }
  int column() const { return column_; }

 private:
  int line_;
  int column_;
};

// Parses a script. Line breaks are ignored; a line whose first character is
// '#' is a comment; "<" opens a named key or directive closed by ">", names
// case-insensitive: Enter Esc Tab Backspace Space lt Up Down Left Right PgUp
// PgDn Home End Ins Del F1..F10 Alt-A..Alt-Z, and "snap NAME" (a name of at
// most 250 characters, so NAME.attr fits a folder). Throws
// ScriptError with the line and column of the first fault.
std::vector<ScriptStep> parse_script(std::string_view utf8_text);

// Steps through a script for a front-end: the snapshots due before a key are
// written with the screen as it stands when the program reads that key.
class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  ScriptPlayer(std::vector<ScriptStep> steps, std::string snapshot_folder);

  // Writes every snapshot due before the next key (all that are left when
  // no key is left).
  void write_due_snapshots(const Display& display);
  // Writes the snapshots due, then takes the next key; empty when the script
  // holds no key any more.
  std::optional<Key> next_key(const Display& display);
  // Whether every step was played.
  bool finished() const { return next_ == steps_.size(); }
  const std::string& snapshot_folder() const { return folder_; }
  // Writes the snapshot NAME into the snapshot folder now.
  void write_snapshot_now(const Display& display, const std::string& name);

 private:
  std::vector<ScriptStep> steps_;
  std::size_t next_ = 0;
  std::string folder_;
  SnapshotWriter snapshots_;  // kept for the run's pictures
};

}  // namespace vt::services
