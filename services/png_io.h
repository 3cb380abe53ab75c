#pragma once
// Palette PNG files of the 640 x 350 picture (palette index = colour number).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The reader has a file of its own, so that the programs, which only write
// pictures, do not load libpng; code that writes pictures and reads them
// back finds it through this header.
#include "services/png_read.h"

namespace vt::services {

// The bytes of a PNG file of width x height colour numbers: 4 bits a pixel,
// the 16 EGA colours as its palette, rows unfiltered, deflated at ISA-L's
// fastest level. Colour numbers above 15 have no palette entry; they are
// written as 15. Throws std::runtime_error when `pixels` holds fewer than
// width x height numbers or the size is not positive.
std::vector<std::uint8_t> encode_palette_png(std::span<const std::uint8_t> pixels, int width,
                                             int height);

// The same encoding for a run of pictures: the packed rows, the deflate's
// state and the file are built in one block of memory, kept from picture to
// picture and made again only for a larger one.
class PngEncoder {
 public:
  PngEncoder();
  ~PngEncoder();
  PngEncoder(PngEncoder&&) noexcept;
  PngEncoder& operator=(PngEncoder&&) noexcept;
  // The file's bytes, valid until the next encode; throws as
  // encode_palette_png does.
  std::span<const std::uint8_t> encode(std::span<const std::uint8_t> pixels, int width, int height);

 private:
  std::unique_ptr<std::uint8_t[]> block_;
  std::size_t size_ = 0;
};

// Writes encode_palette_png's bytes to `path` with one write, over an old file
// in place and then cut to length. Throws std::runtime_error on failure.
void write_palette_png(const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
                       int height);

}  // namespace vt::services
