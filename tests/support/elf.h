#pragma once
// What a built program or module asks of the dynamic loader, read with the
// binutils the build already needs.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vt::testing {

// The output of a command, or empty when it cannot be run.
inline std::string command_output(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) return {};
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
    out.append(buffer, n);
  return out;
}

// The libraries a file names as needed in its dynamic section.
inline std::vector<std::string> needed_libraries(const std::filesystem::path& file) {
  std::istringstream dynamic(command_output("readelf -d '" + file.string() + "' 2>/dev/null"));
  std::vector<std::string> names;
  for (std::string line; std::getline(dynamic, line);) {
    const std::size_t open = line.find("(NEEDED)") == line.npos ? line.npos : line.find('[');
    const std::size_t close = line.rfind(']');
    if (open != line.npos && close != line.npos && close > open)
      names.push_back(line.substr(open + 1, close - open - 1));
  }
  return names;
}

// The same names joined by blanks, in lower case, to search in.
inline std::string needed_libraries_text(const std::filesystem::path& file) {
  std::string text;
  for (const std::string& name : needed_libraries(file)) text += name + " ";
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace vt::testing
