#include "services/png_io.h"

#include "services/isal_library.h"
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef __x86_64__
#include <cpuid.h>
#include <immintrin.h>
#endif

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "services/host_io.h"
#include "services/render.h"

namespace vt::services {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type and CRC around the data
constexpr std::size_t kHeaderData = 13;
constexpr std::size_t kPaletteData = 16 * 3;

void put_u32(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 24);
  at[1] = static_cast<std::uint8_t>(value >> 16);
  at[2] = static_cast<std::uint8_t>(value >> 8);
  at[3] = static_cast<std::uint8_t>(value);
}

// Frames the `length` data bytes already at chunk + 8: the length before the
// type, the CRC-32 of type and data after them. Returns the end of the chunk.
std::uint8_t* close_chunk(const IsalCalls& isal, std::uint8_t* chunk, const char (&type)[5],
                          std::size_t length) {
  put_u32(chunk, static_cast<std::uint32_t>(length));
  std::memcpy(chunk + 4, type, 4);
  put_u32(chunk + 8 + length, isal.crc32_gzip_refl(0, chunk + 4, length + 4));
  return chunk + kChunkFrame + length;
}

std::uint8_t clamp(std::uint8_t c) {
  return c > 15 ? 15 : c;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VT_PACK_AVX2 1
// The C library's header of what it found is C with _Bool, which GCC takes
// in C++ and clang does not.
#if __has_include(<sys/platform/x86.h>) && !defined(__clang__)
#define VT_UNITS_FROM_LIBC 1
#include <sys/platform/x86.h>
#endif
// What the processor and the system give. The C library has asked the
// processor at the start already and says what it found; without its
// answers, the processor is asked on the first picture (not by the
// compiler's run-time check, whose set-up asks at every start). Each
// question to the processor leaves a virtual machine for the host.
struct VectorUnits {
  bool avx = false;   // the AVX registers, their upper halves saved by the system
  bool avx2 = false;  // and AVX2's integer instructions
};

VectorUnits vector_units() {
  VectorUnits units;
#ifdef VT_UNITS_FROM_LIBC
  units.avx = CPU_FEATURE_ACTIVE(AVX);
  units.avx2 = units.avx && CPU_FEATURE_ACTIVE(AVX2);
#else
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & bit_OSXSAVE) == 0 || (c & bit_AVX) == 0)
    return units;
  unsigned saved_low = 0, saved_high = 0;
  __asm__("xgetbv" : "=a"(saved_low), "=d"(saved_high) : "c"(0));
  if ((saved_low & 6) != 6) return units;  // the SSE and AVX states
  units.avx = true;
  units.avx2 = __get_cpuid_count(7, 0, &a, &b, &c, &d) != 0 && (b & bit_AVX2) != 0;
#endif
  return units;
}

const VectorUnits& the_vector_units() {
  static const VectorUnits units = vector_units();
  return units;
}

// pack_pairs with AVX2, 64 numbers at a time: vpmaddubsw weighs each pair's
// left number 16 and its right 1, which is the packed byte. Besides being
// twice as wide, its VEX form is not slowed, as the SSE2 loop is, by the
// upper register halves ISA-L's own AVX code leaves set.
__attribute__((target("avx2"))) void pack_pairs_avx2(const std::uint8_t* in, std::size_t count,
                                                     std::uint8_t* out) {
  std::size_t i = 0;
  const __m256i fifteen = _mm256_set1_epi8(15);
  const __m256i weights = _mm256_set1_epi16(0x0110);  // 16 for the left, 1 for the right
  for (; i + 64 <= count; i += 64, out += 32) {
    const __m256i a =
        _mm256_min_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i)), fifteen);
    const __m256i b =
        _mm256_min_epu8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i + 32)), fifteen);
    // The pack interleaves the 128-bit halves; the permutation puts them back.
    const __m256i packed = _mm256_permute4x64_epi64(
        _mm256_packus_epi16(_mm256_maddubs_epi16(a, weights), _mm256_maddubs_epi16(b, weights)),
        0xD8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), packed);
  }
  for (; i < count; i += 2)
    *out++ = static_cast<std::uint8_t>(clamp(in[i]) << 4 | clamp(in[i + 1]));
}

// ISA-L's vector code returns with the upper halves of the AVX registers
// set, which slows every SSE instruction after it (the drawing's float
// arithmetic among them) until they are cleared.
__attribute__((target("avx"))) void clear_upper_halves() {
  _mm256_zeroupper();
}
#endif

// Packs `count` colour numbers (even) into count / 2 bytes, two a byte, the
// left one in the high half.
void pack_pairs(const std::uint8_t* in, std::size_t count, std::uint8_t* out) {
  std::size_t i = 0;
#ifdef __SSE2__
  // 32 numbers at a time: each 16-bit lane holds a pair (left in its low
  // byte); (lane << 4 | lane >> 8) & 0xFF is the packed byte.
  const __m128i fifteen = _mm_set1_epi8(15);
  const __m128i low_byte = _mm_set1_epi16(0x00FF);
  for (; i + 32 <= count; i += 32, out += 16) {
    const __m128i a =
        _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), fifteen);
    const __m128i b =
        _mm_min_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 16)), fifteen);
    const __m128i pa =
        _mm_and_si128(_mm_or_si128(_mm_slli_epi16(a, 4), _mm_srli_epi16(a, 8)), low_byte);
    const __m128i pb =
        _mm_and_si128(_mm_or_si128(_mm_slli_epi16(b, 4), _mm_srli_epi16(b, 8)), low_byte);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(pa, pb));
  }
#endif
  for (; i < count; i += 2)
    *out++ = static_cast<std::uint8_t>(clamp(in[i]) << 4 | clamp(in[i + 1]));
}

// Where each part of the encoder's one block of memory starts: the stream
// state, the level buffer, the packed rows the deflate reads and the file.
struct Layout {
  static constexpr std::size_t kAlign = 64;
  static constexpr std::size_t round_up(std::size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }
  std::size_t level = round_up(sizeof(isal_zstream));
  std::size_t rows = level + round_up(ISAL_DEF_LVL1_SMALL);
  std::size_t file;
  std::size_t end;
  Layout(std::size_t raw_size, std::size_t file_room)
      : file(rows + round_up(raw_size)), end(file + file_room + kAlign) {}
};

}  // namespace

PngEncoder::PngEncoder() = default;
PngEncoder::~PngEncoder() = default;
PngEncoder::PngEncoder(PngEncoder&&) noexcept = default;
PngEncoder& PngEncoder::operator=(PngEncoder&&) noexcept = default;

std::span<const std::uint8_t> PngEncoder::encode(std::span<const std::uint8_t> pixels, int width,
                                                 int height) {
  if (width <= 0 || height <= 0 || width > 1 << 20 || height > 1 << 20 ||
      pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    throw std::runtime_error("no picture to encode");
  }
  const std::size_t row_bytes = 1 + (static_cast<std::size_t>(width) + 1) / 2;
  const std::size_t raw_size = row_bytes * static_cast<std::size_t>(height);
  if (raw_size > 0xFFFFFFF0u / 2) throw std::runtime_error("the picture is too large to encode");
  std::string why;
  const IsalCalls* isal = isal_calls(why);
  if (isal == nullptr) throw std::runtime_error("the picture cannot be compressed: " + why);
  // Deflate never grows data by more than the stored blocks' headers; the
  // zlib header, its Adler-32 and a block header's worth are added.
  const std::size_t deflate_room = raw_size + raw_size / 64 + 64 + ISAL_DEF_MAX_HDR_SIZE;
  const std::size_t idat_at =
      sizeof kSignature + kChunkFrame + kHeaderData + kChunkFrame + kPaletteData;
  const Layout layout(raw_size, idat_at + kChunkFrame + deflate_room + kChunkFrame);
  // One block for a run of pictures of one size; made again only for a
  // larger picture. Aligned for the deflate's vector loads.
  if (size_ < layout.end) {
    block_ = std::make_unique_for_overwrite<std::uint8_t[]>(layout.end + Layout::kAlign);
    size_ = layout.end;
  }
  std::uint8_t* base = block_.get();
  base +=
      (Layout::kAlign - reinterpret_cast<std::uintptr_t>(base) % Layout::kAlign) % Layout::kAlign;

  // The image data: each row a filter byte 0 (none), then two pixels a
  // byte, the left one in the high half; an odd last pixel leaves the low
  // half 0.
  std::uint8_t* rows = base + layout.rows;
  const std::size_t pairs = static_cast<std::size_t>(width) & ~std::size_t{1};
#ifdef VT_PACK_AVX2
  void (*const pack)(const std::uint8_t*, std::size_t, std::uint8_t*) =
      the_vector_units().avx2 ? pack_pairs_avx2 : pack_pairs;
#else
  void (*const pack)(const std::uint8_t*, std::size_t, std::uint8_t*) = pack_pairs;
#endif
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* in = pixels.data() + static_cast<std::size_t>(y) * width;
    std::uint8_t* out = rows + static_cast<std::size_t>(y) * row_bytes;
    out[0] = 0;
    pack(in, pairs, out + 1);
    if (pairs < static_cast<std::size_t>(width)) out[row_bytes - 1] = clamp(in[pairs]) << 4;
  }

  std::uint8_t* file = base + layout.file;
  std::memcpy(file, kSignature, sizeof kSignature);
  std::uint8_t* chunk = file + sizeof kSignature;
  std::uint8_t* data = chunk + 8;
  put_u32(data, static_cast<std::uint32_t>(width));
  put_u32(data + 4, static_cast<std::uint32_t>(height));
  data[8] = 4;   // bits a pixel
  data[9] = 3;   // colour type: palette
  data[10] = 0;  // deflate
  data[11] = 0;  // adaptive filtering (every row: none)
  data[12] = 0;  // not interlaced
  chunk = close_chunk(*isal, chunk, "IHDR", kHeaderData);
  data = chunk + 8;
  for (std::size_t i = 0; i < 16; ++i) {
    data[i * 3] = static_cast<std::uint8_t>(kPalette[i] >> 16);
    data[i * 3 + 1] = static_cast<std::uint8_t>(kPalette[i] >> 8);
    data[i * 3 + 2] = static_cast<std::uint8_t>(kPalette[i]);
  }
  chunk = close_chunk(*isal, chunk, "PLTE", kPaletteData);

  // The stream state and the level buffer start from zeros for every
  // picture: the deflate reads parts of both it never wrote, and what it
  // finds there must not depend on the picture before (or on whatever the
  // memory held), so that the same pixels always give the same bytes. The
  // small level buffer compresses a page as well as the large default and
  // faster, having less memory to touch.
  auto* stream = reinterpret_cast<isal_zstream*>(base);
  std::memset(base, 0, layout.rows);
  isal->deflate_stateless_init(stream);
  stream->level = 1;
  stream->level_buf = base + layout.level;
  stream->level_buf_size = ISAL_DEF_LVL1_SMALL;
  stream->gzip_flag = IGZIP_ZLIB;
  stream->end_of_stream = 1;
  stream->flush = NO_FLUSH;
  stream->next_in = rows;
  stream->avail_in = static_cast<std::uint32_t>(raw_size);
  stream->next_out = chunk + 8;
  stream->avail_out = static_cast<std::uint32_t>(deflate_room);
  if (isal->deflate_stateless(stream) != COMP_OK) {
    throw std::runtime_error("the picture could not be compressed");
  }
  chunk = close_chunk(*isal, chunk, "IDAT", stream->total_out);
  chunk = close_chunk(*isal, chunk, "IEND", 0);
#ifdef VT_PACK_AVX2
  if (the_vector_units().avx) clear_upper_halves();
#endif
  return {file, chunk};
}

std::vector<std::uint8_t> encode_palette_png(std::span<const std::uint8_t> pixels, int width,
                                             int height) {
  PngEncoder encoder;
  const std::span<const std::uint8_t> file = encoder.encode(pixels, width, height);
  return std::vector<std::uint8_t>(file.begin(), file.end());
}

void write_palette_png(const std::string& path, const std::vector<std::uint8_t>& pixels, int width,
                       int height) {
  const std::vector<std::uint8_t> file = encode_palette_png(pixels, width, height);
  if (!overwrite_file(path.c_str(), file.data(), file.size())) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace vt::services
