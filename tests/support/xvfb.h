#pragma once
// Programs under a virtual X server: a child process killed (by its id) when
// the test is done with it, and a fixture that starts Xvfb and drives the
// windows on it with xdotool. Tests using it are skipped where Xvfb or
// xdotool is not installed.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vt::xvfb {

std::optional<std::filesystem::path> find_program(const std::string& name);
std::string read_text(const std::filesystem::path& path);

// The picture of a window taken by ImageMagick's import, as binary PPM: one
// 0xRRGGBB value a pixel, row by row; empty when the file is not a whole P6
// picture of 8-bit samples.
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
};
std::optional<Capture> read_ppm(const std::filesystem::path& path);

// A child process started by the test, in `cwd`, with `env` added to the
// environment and standard output and error into `output`; killed (by its
// id) if still running when the object goes.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::filesystem::path& cwd,
        const std::map<std::string, std::string>& env, const std::filesystem::path& output,
        int keep_fd = -1);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // The exit status, or empty when the child is still running after `limit`.
  std::optional<int> wait(std::chrono::milliseconds limit);
  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

class WindowUnderXvfb : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the X server with a screen of `screen` ("WIDTHxHEIGHTxDEPTH") and
  // returns its display name (":N"), empty when it did not start.
  std::string start_xvfb(const std::string& screen = "1024x768x24");
  // Runs xdotool with `args` and returns its output; empty on failure.
  std::string xdotool(const std::vector<std::string>& args);
  std::optional<std::filesystem::path> wait_for_picture(const std::filesystem::path& folder);

  std::optional<std::filesystem::path> xvfb_;
  std::optional<std::filesystem::path> xdotool_;
  std::filesystem::path root_;  // with the folders window/C and headless/C
  std::string display_;
  std::unique_ptr<Child> xserver_;
};

}  // namespace vt::xvfb
