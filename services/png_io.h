#pragma once
// Palette PNG files of the 640 x 350 picture (palette index = colour number).
#include <cstdint>
#include <string>
#include <vector>

namespace vt::services {

// Writes width x height colour numbers as a palette PNG with the 16 EGA
// colours. Throws std::runtime_error on failure.
void write_palette_png(const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
                       int height);

// Reads a PNG written by write_palette_png (or any palette PNG) back into
// colour numbers. Returns false when the file cannot be read.
bool read_palette_png(const std::string& path, std::vector<std::uint8_t>& pixels, int& width,
                      int& height);

}  // namespace vt::services
