#include "tga_file.h"

#include <cstring>
#include <fstream>

namespace quavrel::skin {
namespace {

void PutLe16(std::vector<std::uint8_t>& out, size_t at, int value) {
  out[at] = static_cast<std::uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

std::vector<std::uint8_t> EncodeTga(const std::vector<std::uint32_t>& pixels, int width,
                                    int height) {
  std::vector<std::uint8_t> out(static_cast<size_t>(TgaFileSize(width, height)), 0);
  out[2] = 2;  // uncompressed true colour; ID length, colour map and origin stay 0
  PutLe16(out, 12, width);
  PutLe16(out, 14, height);
  out[16] = 32;    // bits per pixel
  out[17] = 0x08;  // 8 alpha bits, origin at the bottom left
  size_t at = kTgaHeaderSize;
  for (int row = height - 1; row >= 0; --row) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<size_t>(row) * width + x];
      out[at++] = static_cast<std::uint8_t>(p);        // blue
      out[at++] = static_cast<std::uint8_t>(p >> 8);   // green
      out[at++] = static_cast<std::uint8_t>(p >> 16);  // red
      out[at++] = static_cast<std::uint8_t>(p >> 24);  // alpha
    }
  }
  // Footer: extension and developer offsets 0, then the signature with its NUL.
  static constexpr char kSignature[] = "TRUEVISION-XFILE.";
  std::memcpy(out.data() + at + 8, kSignature, sizeof kSignature);
  return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return static_cast<bool>(file);
}

}  // namespace quavrel::skin
