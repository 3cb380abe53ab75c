// Reading pictures back, with libpng. Apart from the writer, so that the
// programs, which only write pictures, do not load libpng.
#include "services/png_read.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace vt::services {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

bool read_palette_png(const std::string& path, std::vector<std::uint8_t>& pixels, int& width,
                      int& height) {
  // Opened before setjmp, so the handle is closed on each return, including after a libpng error.
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  png_byte signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    return false;
  }
  // With no error handlers given, libpng reports a fatal error by jumping to the setjmp point
  // below.
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  std::vector<std::uint8_t> out;
  std::vector<png_byte> row;
  // Set between setjmp and a possible longjmp back to it, so kept in memory.
  volatile bool ok = false;
  volatile png_uint_32 read_width = 0;
  volatile png_uint_32 read_height = 0;
  // An error inside this block lands here again with a nonzero value, skips the block with ok
  // still false, and goes on to the cleanup.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file.get());
    // The signature check already consumed these eight bytes.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && w > 0 && h > 0 && w <= 16384 &&
        h <= 16384) {
      // Expands packed pixels to one a byte. It must precede png_read_update_info so that the row
      // size counts it: 640 pixels at 4 bits need 640 bytes, not 320.
      if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
      png_read_update_info(png, info);
      row.resize(png_get_rowbytes(png, info));
      out.reserve(static_cast<std::size_t>(w) * h);
      // The loop makes a single pass, so interlaced files are refused.
      if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE && row.size() >= w) {
        for (png_uint_32 y = 0; y < h; ++y) {
          png_read_row(png, row.data(), nullptr);
          out.insert(out.end(), row.begin(), row.begin() + w);
        }
        read_width = w;
        read_height = h;
        ok = true;
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return false;
  // The caller's variables are touched only after success.
  pixels = std::move(out);
  width = static_cast<int>(read_width);
  height = static_cast<int>(read_height);
  return true;
}

}  // namespace vt::services
