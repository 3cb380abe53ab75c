#include "services/png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "services/render.h"

namespace vt::services {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

void write_palette_png(const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
                       int height) {
  if (width <= 0 || height <= 0 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::runtime_error("no picture to write to " + path);
  }
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot create " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  // Colour numbers above 15 have no palette entry; they are written as 15.
  std::vector<png_byte> row(static_cast<std::size_t>(width));
  png_colorp palette = static_cast<png_colorp>(png_malloc(png, 16 * sizeof(png_color)));
  for (int i = 0; i < 16; ++i) {
    palette[i].red = static_cast<png_byte>(kPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kPalette[i]);
  }
  bool failed = false;
  if (setjmp(png_jmpbuf(png))) {
    failed = true;
  } else {
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 16);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint8_t c = pixels[static_cast<std::size_t>(y) * width + x];
        row[x] = c > 15 ? 15 : c;
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, info);
  }
  png_free(png, palette);
  png_destroy_write_struct(&png, &info);
  if (failed || std::fflush(file.get()) != 0 || std::ferror(file.get())) {
    throw std::runtime_error("cannot write " + path);
  }
}

bool read_palette_png(const std::string& path, std::vector<std::uint8_t>& pixels, int& width,
                      int& height) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  png_byte signature[8];
  if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
    return false;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  std::vector<std::uint8_t> out;
  std::vector<png_byte> row;
  bool ok = false;
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file.get());
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && w > 0 && h > 0 && w <= 16384 &&
        h <= 16384) {
      if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
      png_read_update_info(png, info);
      row.resize(png_get_rowbytes(png, info));
      out.reserve(static_cast<std::size_t>(w) * h);
      if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE && row.size() >= w) {
        for (png_uint_32 y = 0; y < h; ++y) {
          png_read_row(png, row.data(), nullptr);
          out.insert(out.end(), row.begin(), row.begin() + w);
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        ok = true;
      }
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (ok) pixels = std::move(out);
  return ok;
}

}  // namespace vt::services
