#pragma once
// Runs the main program vtrega4s in the headless mode on a key script against
// a fixture drive C, and reads back its snapshots (as code page 437 rows),
// the data files and the printer file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "services/cp437.h"

namespace vt::testing {

class MainHeadlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    root_ = std::filesystem::temp_directory_path() / ("vt_e2e_main_" + name);
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "C");
    std::filesystem::create_directories(root_ / "snaps");
    printer_ = (root_ / "LPT1.PRN").string();
  }
  void TearDown() override {
    if (!HasFailure()) std::filesystem::remove_all(root_);
  }

  static std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void put(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / "C" / name, std::ios::binary) << bytes;
  }
  std::string file(const std::string& name) const { return slurp(root_ / "C" / name); }
  std::string printer_bytes() const { return slurp(printer_); }

  // Plays the script through vtrega4s; returns its exit status (3 when the
  // keys ran out while it waited for one).
  int play(const std::string& script) {
    std::ofstream(root_ / "keys.txt", std::ios::binary) << script;
    const std::string command = "cd '" + root_.string() + "' && '" + VT_VTREGA4S +
                                "' --headless --keys keys.txt --screens snaps --drive C='" +
                                (root_ / "C").string() + "' --printer '" + printer_ +
                                "' > out.txt 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // The 25 rows of a snapshot, each as 80 code page 437 bytes.
  std::vector<std::string> rows(const std::string& snap) const {
    std::vector<std::string> all;
    std::istringstream in(slurp(root_ / "snaps" / (snap + ".txt")));
    for (std::string line; std::getline(in, line);) {
      all.push_back(services::utf8_to_cp437(line));
    }
    return all;
  }
  std::string row(const std::string& snap, int r) const {
    const auto all = rows(snap);
    return r >= 1 && r <= static_cast<int>(all.size()) ? all[r - 1] : std::string();
  }
  bool shows(const std::string& snap, int r, int col, const std::string& text) const {
    const std::string line = row(snap, r);
    return line.size() >= col - 1 + text.size() && line.compare(col - 1, text.size(), text) == 0;
  }
  int find_row(const std::string& snap, const std::string& text) const {
    const auto all = rows(snap);
    for (std::size_t r = 0; r < all.size(); ++r) {
      if (all[r].find(text) != std::string::npos) return static_cast<int>(r) + 1;
    }
    return 0;
  }
  // The attribute of a cell: foreground hex digit, background hex digit,
  // '*' when blinking else '.'.
  std::string attr(const std::string& snap, int r, int col) const {
    std::istringstream in(slurp(root_ / "snaps" / (snap + ".attr")));
    std::string line;
    for (int i = 1; i <= r; ++i) std::getline(in, line);
    return line.size() >= static_cast<std::size_t>(col) * 3
               ? line.substr(static_cast<std::size_t>(col - 1) * 3, 3)
               : std::string();
  }
  std::string screen(const std::string& snap) const {
    std::string all;
    for (const auto& line : rows(snap)) all += services::cp437_to_utf8(line) + "\n";
    return all;
  }

  std::filesystem::path root_;
  std::string printer_;
};

}  // namespace vt::testing
