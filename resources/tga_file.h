#pragma once
// Writes skin images as the program reads them: 32-bit uncompressed true-colour
// TGA with alpha, no image ID, rows stored bottom row first.

#include <cstdint>
#include <string>
#include <vector>

namespace quavrel::skin {

inline constexpr int kTgaHeaderSize = 18;
// The standard TGA 2.0 footer (no extension or developer area) closes every
// file, so a reader that reads a couple of bytes past the pixels still finds
// file data there.
inline constexpr int kTgaFooterSize = 26;

// Size in bytes of the file EncodeTga makes for a width x height image.
constexpr std::int64_t TgaFileSize(int width, int height) {
  return kTgaHeaderSize + std::int64_t{width} * height * 4 + kTgaFooterSize;
}

// pixels: 0xAARRGGBB words, rows top to bottom.
std::vector<std::uint8_t> EncodeTga(const std::vector<std::uint32_t>& pixels, int width, int height);

// Writes the bytes to path; false on any I/O error.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace quavrel::skin
