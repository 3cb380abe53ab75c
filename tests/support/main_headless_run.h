#pragma once
// Runs vtrega4s or vtrutils in the headless mode on a key script against a
// fixture drive C, and reads back its snapshots (as code page 437 rows), the
// data files and the printer file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/e2e.h"

namespace vt::testing {

class HeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    fx_.keep_when_failed();
    root_ = fx_.root();
    fx_.make_drive('C');
    printer_ = fx_.path("LPT1.PRN").string();
  }

  void put(const std::string& name, const std::string& bytes) {
    fx_.write_file("C/" + name, bytes);
  }
  std::string file(const std::string& name) const { return fx_.read_file("C/" + name); }
  std::string printer_bytes() const { return e2e::read_host_file(printer_); }

  // Plays the script through `program` ("vtrega4s", "vtrutils" or a path)
  // with the extra arguments; returns its exit status (3 when the keys ran
  // out while it waited for one).
  int play_program(const std::string& program, const std::string& script,
                   std::vector<std::string> extra_args = {}) {
    return fx_.run(program, script, std::move(extra_args)).status;
  }

  // The 25 rows of a snapshot, each as 80 code page 437 bytes.
  std::vector<std::string> rows(const std::string& snap) const {
    return fx_.load_snapshot(snap).rows;
  }
  std::string row(const std::string& snap, int r) const { return fx_.load_snapshot(snap).row(r); }
  bool shows(const std::string& snap, int r, int col, const std::string& text) const {
    return fx_.load_snapshot(snap).shows(r, col, text);
  }
  int find_row(const std::string& snap, const std::string& text) const {
    return fx_.load_snapshot(snap).find_row(text);
  }
  // The attribute of a cell: foreground hex digit, background hex digit,
  // '*' when blinking else '.'.
  std::string attr(const std::string& snap, int r, int col) const {
    return fx_.load_snapshot(snap).attr(r, col);
  }
  std::string screen(const std::string& snap) const { return fx_.load_snapshot(snap).screen(); }

  e2e::Fixture fx_;
  std::filesystem::path root_;
  std::string printer_;
};

// The main program with the printer `printer_`.
class MainHeadlessRun : public HeadlessRun {
 protected:
  int play(const std::string& script) {
    return play_program("vtrega4s", script, {"--printer", printer_});
  }
};

}  // namespace vt::testing
