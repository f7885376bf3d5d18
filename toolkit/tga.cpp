/*
 * Converts between TGA bytes and top-down 0xAARRGGBB pixels. ReadTgaFile checks the header and the
 * file length before it loads anything, then passes the bytes to DecodeTga. ParseHeader makes
 * every decision about format and sizes, and the steps after it index the bytes without further
 * bounds checks, so they rely on the total size having been compared first. The encoder writes the
 * 32-bit true-colour form that the decoder accepts.
 */
#include "tga.h"

#include <fstream>
#include <new>
#include <optional>

namespace quavrel::toolkit {
namespace {

constexpr std::uint8_t kColourMapped = 1;
constexpr std::uint8_t kTrueColour = 2;

// Offsets count from the start of the file. mapFirst and mapLength stay 0 unless colourMapped is
// set.
struct TgaLayout {
  bool colourMapped = false;
  int width = 0;
  int height = 0;
  std::size_t mapOffset = 0;     // first colour map entry
  int mapFirst = 0;              // index of the first map entry
  int mapLength = 0;             // entries in the map
  std::size_t pixelOffset = 0;   // first pixel byte
  std::size_t bytesPerPixel = 0;
  std::size_t totalSize = 0;     // bytes the whole file must hold
};

// Reads a low-byte-first 16-bit value; the caller guarantees that offset + 1 lies inside the span.
unsigned Le16(std::span<const std::uint8_t> b, std::size_t offset) {
  return static_cast<unsigned>(b[offset]) | (static_cast<unsigned>(b[offset + 1]) << 8);
}

// Looks at the header bytes alone, so it can run before the rest of the file is read. Anything but
// 32-bit true colour or 8-bit indices into a 24-bit map yields nullopt.
std::optional<TgaLayout> ParseHeader(std::span<const std::uint8_t> h) {
  if (h.size() < kTgaHeaderSize) return std::nullopt;
  const unsigned idLength = h[0];
  const unsigned mapType = h[1];
  const unsigned imageType = h[2];
  const unsigned mapFirst = Le16(h, 3);
  const unsigned mapLength = Le16(h, 5);
  const unsigned mapEntryBits = h[7];
  const unsigned pixelDepth = h[16];

  TgaLayout layout;
  layout.width = static_cast<int>(Le16(h, 12));
  layout.height = static_cast<int>(Le16(h, 14));
  if (layout.width == 0 || layout.height == 0) return std::nullopt;
  if (mapType > 1) return std::nullopt;

  // A true-colour file may carry a map as well, which must be stepped over to reach the pixels.
  // Entry bits round up to whole bytes: 256 entries of 15 bits take 512 bytes.
  const std::size_t mapBytes = mapType == 1 ? mapLength * ((mapEntryBits + 7) / 8) : 0;
  layout.mapOffset = kTgaHeaderSize + idLength;
  layout.pixelOffset = layout.mapOffset + mapBytes;

  if (imageType == kTrueColour) {
    if (pixelDepth != 32) return std::nullopt;
    layout.bytesPerPixel = 4;
  } else if (imageType == kColourMapped) {
    if (mapType != 1 || mapEntryBits != 24 || pixelDepth != 8) return std::nullopt;
    // Keeps mapFirst + i within the 256 palette slots that ReadPalette fills.
    if (mapLength == 0 || mapLength > 256 || mapFirst + mapLength > 256) return std::nullopt;
    layout.colourMapped = true;
    layout.mapFirst = static_cast<int>(mapFirst);
    layout.mapLength = static_cast<int>(mapLength);
    layout.bytesPerPixel = 1;
  } else {
    return std::nullopt;
  }
  // Both sides can reach 65535, so the factors are widened before multiplying; the product would
  // overflow an int.
  layout.totalSize = layout.pixelOffset + static_cast<std::size_t>(layout.width) *
                                              static_cast<std::size_t>(layout.height) *
                                              layout.bytesPerPixel;
  return layout;
}

// The file stores blue, green, red, alpha, which read low byte first is 0xAARRGGBB.
std::uint32_t TrueColourPixel(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The colour map as opaque pixels, indexed by the pixel value itself.
std::vector<std::uint32_t> ReadPalette(std::span<const std::uint8_t> bytes, const TgaLayout& l) {
  std::vector<std::uint32_t> palette(256, 0);
  for (int i = 0; i < l.mapLength; ++i) {
    const std::uint8_t* e = bytes.data() + l.mapOffset + static_cast<std::size_t>(i) * 3;
    palette[static_cast<std::size_t>(l.mapFirst + i)] =
        0xFF000000u | (static_cast<std::uint32_t>(e[2]) << 16) |
        (static_cast<std::uint32_t>(e[1]) << 8) | e[0];
  }
  return palette;
}

// Fills `out` top row first from the bottom-up rows of the file.
bool ConvertPixels(std::span<const std::uint8_t> bytes, const TgaLayout& l,
                   std::vector<std::uint32_t>& out) {
  const std::size_t w = static_cast<std::size_t>(l.width);
  const std::size_t h = static_cast<std::size_t>(l.height);
  std::vector<std::uint32_t> palette;
  if (l.colourMapped) palette = ReadPalette(bytes, l);
  for (std::size_t r = 0; r < h; ++r) {
    // In an image of height 3, output row 0 comes from file row 2, the last one stored.
    const std::uint8_t* fileRow = bytes.data() + l.pixelOffset + (h - 1 - r) * w * l.bytesPerPixel;
    std::uint32_t* outRow = out.data() + r * w;
    if (!l.colourMapped) {
      for (std::size_t i = 0; i < w; ++i) outRow[i] = TrueColourPixel(fileRow + i * 4);
      continue;
    }
    for (std::size_t i = 0; i < w; ++i) {
      const int index = fileRow[i];
      // A map with first index 16 and length 4 accepts 16 to 19. Any other index fails the whole
      // image instead of showing an unfilled palette slot.
      if (index < l.mapFirst || index >= l.mapFirst + l.mapLength) return false;
      outRow[i] = palette[static_cast<std::size_t>(index)];
    }
  }
  return true;
}

}  // namespace

// Returns 0 for a rejected header; that is unambiguous, since an accepted one needs at least the
// header and one pixel.
std::size_t TgaRequiredSize(std::span<const std::uint8_t> header) {
  const auto layout = ParseHeader(header);
  return layout ? layout->totalSize : 0;
}

bool DecodeTga(std::span<const std::uint8_t> bytes, TgaImage& image) {
  const auto layout = ParseHeader(bytes);
  // Extra bytes after the pixels are tolerated; missing ones are not.
  if (!layout || bytes.size() < layout->totalSize) return false;
  std::vector<std::uint32_t> pixels;
  try {
    pixels.resize(static_cast<std::size_t>(layout->width) * static_cast<std::size_t>(layout->height));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!ConvertPixels(bytes, *layout, pixels)) return false;
  // The caller's image is touched only from here on, so a failed decode leaves it as it was.
  image.width = layout->width;
  image.height = layout->height;
  image.pixels = std::move(pixels);
  return true;
}

bool ReadTgaFile(const std::string& path, TgaImage& image) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::uint8_t header[kTgaHeaderSize];
  if (!file.read(reinterpret_cast<char*>(header), kTgaHeaderSize)) return false;
  const std::size_t required = TgaRequiredSize(header);
  if (required == 0) return false;
  // Compare with the real length before allocating what the header promises.
  file.seekg(0, std::ios::end);
  const std::streamoff length = file.tellg();
  // An 18-byte file can claim 65535 x 65535 pixels, which would otherwise request about 17 GB. A
  // negative length means that seeking or telling failed.
  if (length < 0 || static_cast<std::size_t>(length) < required) return false;
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(required);
  } catch (const std::bad_alloc&) {
    return false;
  }
  file.seekg(0, std::ios::beg);
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(required)))
    return false;
  return DecodeTga(bytes, image);
}

// `pixels` must hold width * height words, top row first, and each side must fit the header's
// 16-bit fields.
std::vector<std::uint8_t> EncodeTga(int width, int height,
                                    std::span<const std::uint32_t> pixels) {
  std::vector<std::uint8_t> bytes(kTgaHeaderSize, 0);
  bytes[2] = kTrueColour;
  bytes[12] = static_cast<std::uint8_t>(width);
  bytes[13] = static_cast<std::uint8_t>(width >> 8);
  bytes[14] = static_cast<std::uint8_t>(height);
  bytes[15] = static_cast<std::uint8_t>(height >> 8);
  bytes[16] = 32;
  bytes[17] = 8;  // alpha bits; origin bottom-left
  bytes.reserve(kTgaHeaderSize + pixels.size() * 4);
  // Rows go out last to first, the reverse of the flip in ConvertPixels, so an image written and
  // read back keeps its orientation.
  for (int row = height - 1; row >= 0; --row) {
    for (int col = 0; col < width; ++col) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(row) * width + col];
      // The counterpart of TrueColourPixel: 0x80FF4020 is written as 20 40 FF 80.
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(p >> shift));
    }
  }
  return bytes;
}

bool WriteTgaFile(const std::string& path, int width, int height,
                  std::span<const std::uint32_t> pixels) {
  const std::vector<std::uint8_t> bytes = EncodeTga(width, height, pixels);
  std::ofstream file(path, std::ios::binary);
  // On a stream that did not open this write fails too, so a bad path also ends in false.
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace quavrel::toolkit
