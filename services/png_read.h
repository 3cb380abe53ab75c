#pragma once
// Reading palette PNG files back into colour numbers, with libpng. Apart from
// the writer (services/png_io.h), so that the programs, which only write
// pictures, do not load libpng.
#include <cstdint>
#include <string>
#include <vector>

namespace vt::services {

// Reads a PNG written by write_palette_png (or any palette PNG of 1 to 8 bits
// a pixel) back into colour numbers, with libpng. Returns false when the file
// cannot be read; `pixels`, `width` and `height` are then left as they were.
bool read_palette_png(const std::string& path, std::vector<std::uint8_t>& pixels, int& width,
                      int& height);

}  // namespace vt::services
