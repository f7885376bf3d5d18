#pragma once
// Reader for the uncompressed TGA images the skin is drawn from.
//
// Accepted files (everything else is refused before any pixel is read):
//  - image type 2, 32 bits per pixel: B, G, R, A bytes per pixel, kept as the word
//    0xAARRGGBB;
//  - image type 1 with a colour map of at most 256 24-bit entries and 8-bit indices:
//    each index becomes its map entry as an opaque pixel (0xFFRRGGBB). An index
//    outside the map makes the file malformed.
// An image ID field and a colour map that a true-colour file carries are skipped.
// The image descriptor's origin bits are honoured: rows stored bottom row first
// (the format's default, bit 5 clear) or top row first (bit 5 set), pixels left to
// right or right to left (bit 4). Width and height must be at least 1, and the
// file must hold every pixel the header promises.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quavrel::toolkit {

struct TgaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // top row first
};

// Size of the header every TGA file starts with.
inline constexpr std::size_t kTgaHeaderSize = 18;

// Bytes a file with this header must hold (header, ID, colour map and pixels), or 0
// when the header describes nothing this reader accepts.
std::size_t TgaRequiredSize(std::span<const std::uint8_t> header);

// Decodes a whole file held in memory. On failure `image` is left unchanged.
bool DecodeTga(std::span<const std::uint8_t> bytes, TgaImage& image);

// Reads and decodes a file; checks the file's length before reading its pixels.
bool ReadTgaFile(const std::string& path, TgaImage& image);

// The bytes of a skin image: type 2, 32 bits with 8 alpha bits, no ID, top-left
// origin with the top row stored first (what image viewers and editors show the
// right way up). `pixels` holds at least width x height words, top row first.
std::vector<std::uint8_t> EncodeTga(int width, int height, std::span<const std::uint32_t> pixels);
// Saves EncodeTga's bytes through the one save helper; false on any I/O error.
bool WriteTgaFile(const std::string& path, int width, int height,
                  std::span<const std::uint32_t> pixels);

}  // namespace quavrel::toolkit
