// The parts of a headless graph run, one benchmark each, on the pages of the
// sample file: the whole run in this process, encoding a page's picture,
// writing a snapshot, the text and attribute files, drawing a text screen
// and building the font. Built with -DVT_BENCHMARKS=ON; run
//   build/vt_bench
// (bench/whole_process.sh times whole processes side by side).
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/launcher.h"
#include "services/display.h"
#include "services/font.h"
#include "services/frontend.h"
#include "services/machine.h"
#include "services/png_io.h"
#include "services/program_switch.h"
#include "services/render.h"
#include "services/script.h"
#include "services/snapshot.h"
#include "vtrega4s/menus/main_loop.h"

namespace {

namespace fs = std::filesystem;
using vt::services::Display;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder with the sample drive C and settings, made once by vtr_sample.
const fs::path& sample_folder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / ("vt_bench_" + std::to_string(::getpid()));
    fs::create_directories(f);
    const std::string command = std::string(VT_SAMPLE) + " '" + f.string() + "' >/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("vtr_sample failed");
    return f;
  }();
  return folder;
}

// Plays a key script and keeps a copy of the picture at every <snap NAME>;
// the run ends at the last one, so the machine's display still shows it.
class RecordingFrontend : public vt::services::Frontend {
 public:
  explicit RecordingFrontend(std::vector<vt::services::ScriptStep> steps)
      : steps_(std::move(steps)) {}
  std::optional<vt::services::Key> next_key(const Display& display, bool) override {
    while (next_ < steps_.size() && steps_[next_].kind == vt::services::ScriptStep::Kind::Snap) {
      pictures.push_back(display.picture());
      ++next_;
      if (pictures.size() == kPages) throw vt::services::SessionEnd(3);
    }
    if (next_ == steps_.size()) throw vt::services::SessionEnd(3);
    return steps_[next_++].key;
  }
  static constexpr std::size_t kPages = 20;
  std::vector<std::vector<std::uint8_t>> pictures;

 private:
  std::vector<vt::services::ScriptStep> steps_;
  std::size_t next_ = 0;
};

// The 20 graph pages, drawn once: their pictures, and the machine showing
// the last of them.
struct GraphPages {
  RecordingFrontend frontend{vt::services::parse_script(read_file(VT_BENCH_DIR "/pages.keys"))};
  vt::services::Machine machine{frontend};
  const Display& last() const { return machine.display; }
};

const GraphPages& graph_pages() {
  static const GraphPages* pages = [] {
    const fs::path old = fs::current_path();
    fs::current_path(sample_folder());
    auto* p = new GraphPages;
    p->machine.drives.set_folder('C', (sample_folder() / "C").string());
    vt::services::ProgramSwitch programs;
    programs.add("VTREGA4S", vt::vtrega4s::menus::run_main_program);
    try {
      programs.run(p->machine, "VTREGA4S");
    } catch (const vt::services::SessionEnd&) {
    }
    fs::current_path(old);
    if (p->frontend.pictures.size() != RecordingFrontend::kPages)
      throw std::runtime_error("the script drew no 20 pages");
    return p;
  }();
  return *pages;
}

// The whole run of bench/pages.keys in this process, snapshots written.
void BM_GraphRunOfTwentyPages(benchmark::State& state) {
  const fs::path folder = sample_folder();
  const std::string keys = VT_BENCH_DIR "/pages.keys";
  const std::string screens = (folder / "screens").string();
  const std::string drive = "C=" + (folder / "C").string();
  const fs::path old = fs::current_path();
  fs::current_path(folder);
  for (auto _ : state) {
    std::vector<std::string> args = {"vtrega4s",  "--headless", "--keys",  keys,
                                     "--screens", screens,      "--drive", drive};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    if (vt::app::launch(static_cast<int>(argv.size()), argv.data(), "VTREGA4S") != 0)
      state.SkipWithError("the graph run failed");
  }
  fs::current_path(old);
}
BENCHMARK(BM_GraphRunOfTwentyPages)->Unit(benchmark::kMillisecond);

void BM_EncodeGraphPagePicture(benchmark::State& state) {
  const auto& pages = graph_pages().frontend.pictures;
  std::size_t i = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto png = vt::services::encode_palette_png(pages[i++ % pages.size()],
                                                      vt::services::kWidth, vt::services::kHeight);
    bytes += png.size();
    benchmark::DoNotOptimize(png.data());
  }
  state.counters["png_bytes"] =
      benchmark::Counter(static_cast<double>(bytes) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EncodeGraphPagePicture)->Unit(benchmark::kMicrosecond);

void BM_WriteGraphPageSnapshot(benchmark::State& state) {
  const Display& page = graph_pages().last();
  const std::string folder = (sample_folder() / "parts").string();
  for (auto _ : state) vt::services::write_snapshot(page, folder, "page");
}
BENCHMARK(BM_WriteGraphPageSnapshot)->Unit(benchmark::kMicrosecond);

void BM_SnapshotTextAndAttributes(benchmark::State& state) {
  const Display& page = graph_pages().last();
  for (auto _ : state) {
    benchmark::DoNotOptimize(vt::services::snapshot_text(page));
    benchmark::DoNotOptimize(vt::services::snapshot_attr(page));
  }
}
BENCHMARK(BM_SnapshotTextAndAttributes)->Unit(benchmark::kMicrosecond);

void BM_RenderTextScreen(benchmark::State& state) {
  Display menu;
  for (int row = 1; row <= vt::services::kRows; ++row) {
    menu.locate(row, 1);
    menu.color(row % 16, row % 8);
    menu.print(std::string(vt::services::kCols - (row == 25), static_cast<char>('A' + row)));
  }
  for (auto _ : state) benchmark::DoNotOptimize(vt::services::render_frame(menu, true));
}
BENCHMARK(BM_RenderTextScreen)->Unit(benchmark::kMicrosecond);

// The console font from its unpacked bytes to the 256 glyphs of the screen.
void BM_BuildFont(benchmark::State& state) {
  std::vector<std::uint8_t> data;
  gzFile file = gzopen("/usr/share/consolefonts/Uni2-VGA14.psf.gz", "rb");
  if (file == nullptr) {
    state.SkipWithError("the console font is not installed");
    return;
  }
  std::uint8_t buffer[4096];
  for (int n; (n = gzread(file, buffer, sizeof buffer)) > 0;)
    data.insert(data.end(), buffer, buffer + n);
  gzclose(file);
  for (auto _ : state) benchmark::DoNotOptimize(vt::services::font_from_psf(data));
}
BENCHMARK(BM_BuildFont)->Unit(benchmark::kMicrosecond);

}  // namespace
