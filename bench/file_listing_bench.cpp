// The file listing screen on a drive of many files: the listing is read and
// sorted once, and the names that fit the screen are found in one pass, so
// the time grows with the number of files, not with its square.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/screens/prompts.h"
#include "services/frontend.h"
#include "services/machine.h"

namespace {

namespace fs = std::filesystem;

class NoKeys : public vt::services::Frontend {
 public:
  std::optional<vt::services::Key> next_key(const vt::services::Display&, bool) override {
    return std::nullopt;
  }
};

void FileListingScreen(benchmark::State& state) {
  const fs::path folder =
      fs::temp_directory_path() / ("vt_listing_bench_" + std::to_string(state.range(0)));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (int i = 0; i < state.range(0); ++i) {
    std::ofstream(folder / ("F" + std::to_string(100000 + i)));
  }
  NoKeys keys;
  vt::services::Machine machine{keys};
  machine.drives.set_folder('C', folder);
  machine.shared.data_drive = "C";
  for (auto _ : state) vt::common::screens::file_listing_screen(machine);
  state.SetComplexityN(state.range(0));
  fs::remove_all(folder);
}
BENCHMARK(FileListingScreen)->Arg(1000)->Arg(10000)->Arg(50000)->Complexity();

}  // namespace
