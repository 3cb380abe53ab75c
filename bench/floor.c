/* The floor of the whole-process benchmarks: only the work no program that
 * does the same job can leave out, to measure the programs against.
 *
 *   floor rows ROWS PNG...     prepares: the 4-bit rows of each palette PNG
 *                              (its IDAT inflated), one after the other, as
 *                              the pages' input for "floor pages"
 *   floor pages ROWS DIR       deflates each page's rows at ISA-L's level 1
 *                              with the small level buffer, as the programs
 *                              do, and writes each as a file of DIR
 *   floor save IN BYTES OUT    reads IN, then writes the bytes of the file
 *                              BYTES to OUT through an atomic save: a
 *                              temporary file in OUT's folder, synced,
 *                              renamed over OUT, the folder synced
 *
 * Built with the benchmarks (cmake -DVT_BENCHMARKS=ON) as build/vt_floor and
 * timed by bench/whole_process.sh. Pages of 640 x 350: 321 bytes a row (a
 * filter byte, then two pixels a byte), 350 rows. */
#define _DEFAULT_SOURCE
#include <fcntl.h>
#include <isa-l/igzip_lib.h>
#include <libgen.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

enum { kRowBytes = 321, kRows = 350, kPageBytes = kRowBytes * kRows };

static int fail(const char* what) {
  fprintf(stderr, "floor: %s\n", what);
  return 1;
}

/* The whole file, or NULL. */
static uint8_t* read_all(const char* path, size_t* size) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return NULL;
  struct stat info;
  if (fstat(fd, &info) != 0) {
    close(fd);
    return NULL;
  }
  uint8_t* bytes = malloc((size_t)info.st_size + 1);
  size_t done = 0;
  while (bytes && done < (size_t)info.st_size) {
    const ssize_t n = read(fd, bytes + done, (size_t)info.st_size - done);
    if (n <= 0) break;
    done += (size_t)n;
  }
  close(fd);
  if (!bytes || done != (size_t)info.st_size) {
    free(bytes);
    return NULL;
  }
  *size = done;
  return bytes;
}

static int write_all(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, bytes, size);
    if (n <= 0) return -1;
    bytes += n;
    size -= (size_t)n;
  }
  return 0;
}

static uint32_t be32(const uint8_t* p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

/* The inflated IDAT data of a PNG into `rows` (kPageBytes); 0 on success. */
static int page_rows(const char* path, uint8_t* rows) {
  size_t size = 0;
  uint8_t* png = read_all(path, &size);
  if (!png || size < 8) return -1;
  uint8_t* idat = malloc(size);
  size_t idat_size = 0;
  for (size_t at = 8; at + 12 <= size;) {
    const uint32_t length = be32(png + at);
    if (at + 12 + length > size) break;
    if (memcmp(png + at + 4, "IDAT", 4) == 0) {
      memcpy(idat + idat_size, png + at + 8, length);
      idat_size += length;
    }
    at += 12 + length;
  }
  struct inflate_state state;
  isal_inflate_init(&state);
  state.crc_flag = ISAL_ZLIB;
  state.next_in = idat;
  state.avail_in = (uint32_t)idat_size;
  state.next_out = rows;
  state.avail_out = kPageBytes;
  const int result = isal_inflate(&state);
  free(idat);
  free(png);
  return result == ISAL_DECOMP_OK && state.avail_out == 0 ? 0 : -1;
}

static int prepare_rows(int count, char** pngs, const char* out_path) {
  FILE* out = fopen(out_path, "wb");
  if (!out) return fail("the rows file cannot be made");
  static uint8_t rows[kPageBytes];
  for (int i = 0; i < count; ++i) {
    if (page_rows(pngs[i], rows) != 0) return fail("a picture is no 640 x 350 palette PNG");
    fwrite(rows, 1, kPageBytes, out);
  }
  return fclose(out) == 0 ? 0 : fail("the rows file cannot be written");
}

static int deflate_pages(const char* rows_path, const char* folder) {
  /* The rows are mapped, not read: the pages' pixels are the input, and
   * mapping them costs least. */
  const int rows_fd = open(rows_path, O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (rows_fd < 0 || fstat(rows_fd, &info) != 0) return fail("no rows of pages");
  const size_t size = (size_t)info.st_size;
  uint8_t* rows = size ? mmap(NULL, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, rows_fd, 0) : NULL;
  close(rows_fd);
  if (!rows || rows == MAP_FAILED || size % kPageBytes != 0) return fail("no rows of pages");
  static struct isal_zstream stream;
  static uint8_t level_buffer[ISAL_DEF_LVL1_SMALL];
  static uint8_t out[kPageBytes + kPageBytes / 64 + 1024];
  char path[4096];
  for (size_t page = 0; page < size / kPageBytes; ++page) {
    memset(&stream, 0, sizeof stream);
    memset(level_buffer, 0, sizeof level_buffer);
    isal_deflate_stateless_init(&stream);
    stream.level = 1;
    stream.level_buf = level_buffer;
    stream.level_buf_size = sizeof level_buffer;
    stream.gzip_flag = IGZIP_ZLIB;
    stream.end_of_stream = 1;
    stream.next_in = rows + page * kPageBytes;
    stream.avail_in = kPageBytes;
    stream.next_out = out;
    stream.avail_out = sizeof out;
    if (isal_deflate_stateless(&stream) != COMP_OK) return fail("a page did not deflate");
    /* An old file is written over in place and cut to length, which spares
     * the file system the flush that truncating it on open costs. */
    snprintf(path, sizeof path, "%s/page%02zu.z", folder, page + 1);
    const int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 || write_all(fd, out, stream.total_out) != 0 ||
        ftruncate(fd, (off_t)stream.total_out) != 0 || close(fd) != 0) {
      return fail("a page cannot be written");
    }
  }
  munmap(rows, size);
  return 0;
}

static int atomic_save(const char* in_path, const char* bytes_path, const char* out_path) {
  size_t in_size = 0, size = 0;
  uint8_t* in = read_all(in_path, &in_size);
  uint8_t* bytes = read_all(bytes_path, &size);
  if (!in || !bytes) return fail("the input cannot be read");
  char folder_buffer[4096];
  snprintf(folder_buffer, sizeof folder_buffer, "%s", out_path);
  const char* folder = dirname(folder_buffer);
  char temp[4096];
  snprintf(temp, sizeof temp, "%s/.floor-XXXXXX", folder);
  const int fd = mkstemp(temp);
  if (fd < 0 || write_all(fd, bytes, size) != 0 || fsync(fd) != 0 || close(fd) != 0) {
    return fail("the temporary file cannot be written");
  }
  if (rename(temp, out_path) != 0) return fail("the temporary file cannot be renamed");
  const int dir = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || fsync(dir) != 0) return fail("the folder cannot be synced");
  close(dir);
  free(in);
  free(bytes);
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 4 && strcmp(argv[1], "rows") == 0) return prepare_rows(argc - 3, argv + 3, argv[2]);
  if (argc == 4 && strcmp(argv[1], "pages") == 0) return deflate_pages(argv[2], argv[3]);
  if (argc == 5 && strcmp(argv[1], "save") == 0) return atomic_save(argv[2], argv[3], argv[4]);
  fprintf(stderr,
          "usage: floor rows ROWS PNG... | floor pages ROWS DIR | floor save IN BYTES OUT\n");
  return 2;
}
