#pragma once
// Snapshots of the screen: NAME.txt, NAME.attr and NAME.png in a folder.
#include <cstdint>
#include <string>
#include <vector>

#include "services/display.h"
#include "services/png_io.h"

namespace vt::services {

// NAME.txt: 25 lines of 80 characters (UTF-8 of code page 437, 0 as a blank),
// each ended by LF. NAME.attr: 25 lines of 80 cells of three characters:
// foreground hex digit, background hex digit, '*' when blinking else '.'.
// NAME.png: the rendered frame, blinking text in its visible phase.
// In the graphics mode the text cells hold what was printed since the last
// clear, each with the colour it was printed in, on 0.
// The folder is made when it does not exist yet. Each file is written whole
// under a new name and then named (a link planted under the name is
// replaced, never followed), except that a file already holding exactly the
// new bytes is left as it is, time included. A file that cannot be written
// throws std::runtime_error (std::filesystem::filesystem_error for the
// folder).
void write_snapshot(const Display& display, const std::string& folder, const std::string& name);

// The same for a run of snapshots, which keeps the picture's encoder and the
// block an old file is read into from one snapshot to the next.
class SnapshotWriter {
 public:
  void write(const Display& display, const std::string& folder, const std::string& name);

 private:
  void write_file(const std::string& path, const void* data, std::size_t size);

  PngEncoder encoder_;
  std::vector<std::uint8_t> old_;
};

// The text and attribute parts alone, as written to the files.
std::string snapshot_text(const Display& display);
std::string snapshot_attr(const Display& display);

}  // namespace vt::services
