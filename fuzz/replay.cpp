// Replays every kept fuzz input, corpus and crash files alike, through the
// entry points of the fuzz targets: fuzz/corpus/TARGET/FILE. A broken rule
// aborts with its message after the name of the input.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_entries.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  int inputs = 0;
  std::vector<fs::path> targets;
  for (const auto& entry : fs::directory_iterator(argv[1])) {
    if (entry.is_directory()) targets.push_back(entry.path());
  }
  std::sort(targets.begin(), targets.end());
  for (const fs::path& folder : targets) {
    const std::string target = folder.filename().string();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file()) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
      std::fprintf(stderr, "%s/%s\n", target.c_str(), file.filename().c_str());
      if (!vt::fuzz::run(target, bytes)) {
        std::fprintf(stderr, "no fuzz target is called %s\n", target.c_str());
        return 1;
      }
      ++inputs;
    }
  }
  if (inputs == 0) {
    std::fprintf(stderr, "no inputs under %s\n", argv[1]);
    return 1;
  }
  return 0;
}
