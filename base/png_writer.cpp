/*
 * Turns an image in memory into a PNG stream, one row at a time, inside an atomic save. WritePng
 * checks the arguments and hands SaveFileAtomically a writer, which drives libpng and has PackRow
 * convert each row into one reused buffer. A libpng error jumps back to the setjmp point and comes
 * out as false, which makes the save drop its temporary file.
 */
#include "base/png_writer.h"

#include <png.h>

#include "base/atomic_file.h"

#include <cstdio>
#include <vector>

namespace quavrel::base {
namespace {

// Expands one row of 0xAARRGGBB words to RGBA or RGB bytes in PNG order.
void PackRow(const std::uint32_t* row, int width, bool keepAlpha, std::vector<png_byte>& out) {
  const int channels = keepAlpha ? 4 : 3;
  out.resize(static_cast<size_t>(width) * channels);
  for (int x = 0; x < width; ++x) {
    const std::uint32_t p = row[x];
    png_byte* d = &out[static_cast<size_t>(x) * channels];
    // The casts keep the low eight bits: 0x80FF4020 gives FF 40 20, then 80 when alpha is kept.
    d[0] = static_cast<png_byte>(p >> 16);
    d[1] = static_cast<png_byte>(p >> 8);
    d[2] = static_cast<png_byte>(p);
    if (keepAlpha) d[3] = static_cast<png_byte>(p >> 24);
  }
}

// Writes the whole PNG stream; false when libpng reports an error.
bool WritePngStream(std::FILE* file, const std::uint32_t* pixels, int width, int height, int stride,
                    bool keepAlpha) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Built before setjmp, so that a longjmp from libpng lands while the buffer is still in scope.
  std::vector<png_byte> row;
  if (setjmp(png_jmpbuf(png))) {  // libpng reports write errors by longjmp
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               keepAlpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // Widened before multiplying, since y * stride could overflow an int in a large image; the
    // stride counts pixels, not bytes.
    PackRow(pixels + static_cast<size_t>(y) * stride, width, keepAlpha, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              int stride, bool keepAlpha) {
  if (!pixels || width <= 0 || height <= 0 || stride < width) return false;
  return SaveFileAtomically(path, [&](std::FILE* file) {
           return WritePngStream(file, pixels, width, height, stride, keepAlpha);
         }) == SaveResult::Saved;
}

}  // namespace quavrel::base
