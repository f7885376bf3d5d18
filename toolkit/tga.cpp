/*
 * Turns TGA bytes into top-row-first 32-bit pixels and writes such pixels back as TGA bytes.
 * ParseHeader is the single gate for reading: it refuses unsupported headers and computes a
 * TgaLayout of offsets and sizes, which TgaRequiredSize reports and DecodeTga hands to
 * ConvertPixels. ReadTgaFile reads the header alone first, then as many bytes as that header calls
 * for, and decodes those. Encoding is independent of the layout code but emits a header that
 * ParseHeader accepts for sizes from 1 to 65535. No state is kept between calls.
 */
#include "tga.h"

#include <new>
#include <optional>

#include "base/atomic_file.h"
#include "base/byte_io.h"
#include "base/regular_file.h"

namespace quavrel::toolkit {
namespace {

constexpr std::uint8_t kColourMapped = 1;
constexpr std::uint8_t kTrueColour = 2;
// Image descriptor bits: where the first stored pixel lies.
constexpr unsigned kRightToLeft = 0x10;
constexpr unsigned kTopToBottom = 0x20;
// Not an origin bit: it declares eight alpha bits per pixel. The reader ignores it and takes the
// fourth byte of a true-colour pixel as alpha regardless.
constexpr unsigned kAlphaBits8 = 0x08;

// Offsets count from the start of the file. They are computed from the header alone, so they may
// point past the data until totalSize has been compared with the real length.
struct TgaLayout {
  bool colourMapped = false;
  int width = 0;
  int height = 0;
  std::size_t mapOffset = 0;    // first colour map entry
  int mapFirst = 0;             // index of the first map entry
  int mapLength = 0;            // entries in the map
  std::size_t pixelOffset = 0;  // first pixel byte
  std::size_t bytesPerPixel = 0;
  std::size_t totalSize = 0;  // bytes the whole file must hold
  bool topRowFirst = false;   // rows stored top to bottom (else bottom to top)
  bool rightToLeft = false;   // pixels of a row stored right to left
};

// The header fields this reader uses, read in file order.
struct TgaHeader {
  unsigned idLength = 0;
  unsigned mapType = 0;
  unsigned imageType = 0;
  unsigned mapFirst = 0;
  unsigned mapLength = 0;
  unsigned mapEntryBits = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned pixelDepth = 0;
  unsigned descriptor = 0;
};

// Needs at least kTgaHeaderSize bytes. The reads and the skip add up to exactly 18 bytes, so their
// order and widths must not change.
TgaHeader ReadHeader(std::span<const std::uint8_t> bytes) {
  base::ByteReader in(bytes);
  TgaHeader h;
  h.idLength = in.ReadUint8();
  h.mapType = in.ReadUint8();
  h.imageType = in.ReadUint8();
  h.mapFirst = in.ReadUint16();
  h.mapLength = in.ReadUint16();
  h.mapEntryBits = in.ReadUint8();
  in.Skip(4);  // x and y origin
  h.width = in.ReadUint16();
  h.height = in.ReadUint16();
  h.pixelDepth = in.ReadUint8();
  h.descriptor = in.ReadUint8();
  return h;
}

std::optional<TgaLayout> ParseHeader(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kTgaHeaderSize) return std::nullopt;
  const TgaHeader header = ReadHeader(bytes);

  TgaLayout layout;
  layout.width = static_cast<int>(header.width);
  layout.height = static_cast<int>(header.height);
  if (layout.width == 0 || layout.height == 0) return std::nullopt;
  if (header.mapType > 1) return std::nullopt;
  layout.topRowFirst = (header.descriptor & kTopToBottom) != 0;
  layout.rightToLeft = (header.descriptor & kRightToLeft) != 0;

  // Entry sizes round up to whole bytes: 15-bit entries take (15 + 7) / 8 = 2 bytes each. The size
  // matters for true-colour files too, because their pixels start after any map they carry.
  const std::size_t mapBytes =
      header.mapType == 1 ? header.mapLength * ((header.mapEntryBits + 7) / 8) : 0;
  layout.mapOffset = kTgaHeaderSize + header.idLength;
  layout.pixelOffset = layout.mapOffset + mapBytes;

  if (header.imageType == kTrueColour) {
    if (header.pixelDepth != 32) return std::nullopt;
    layout.bytesPerPixel = 4;
  } else if (header.imageType == kColourMapped) {
    if (header.mapType != 1 || header.mapEntryBits != 24 || header.pixelDepth != 8)
      return std::nullopt;
    // Keeps ReadPalette inside its 256 slots: first 16 with length 240 passes, length 241 is
    // refused. Both fields are 16-bit, so the sum cannot wrap.
    if (header.mapLength == 0 || header.mapLength > 256 || header.mapFirst + header.mapLength > 256)
      return std::nullopt;
    layout.colourMapped = true;
    layout.mapFirst = static_cast<int>(header.mapFirst);
    layout.mapLength = static_cast<int>(header.mapLength);
    layout.bytesPerPixel = 1;
  } else {
    return std::nullopt;
  }
  // Widened before multiplying, since 65535 x 65535 does not fit in an int.
  layout.totalSize = layout.pixelOffset + static_cast<std::size_t>(layout.width) *
                                              static_cast<std::size_t>(layout.height) *
                                              layout.bytesPerPixel;
  return layout;
}

// Bytes 10 20 30 FF (hex) give 0xFF302010 whatever the host's byte order. The casts keep a high
// alpha byte from being shifted into the sign bit of an int.
std::uint32_t TrueColourPixel(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The colour map as opaque pixels, indexed by the pixel value itself.
std::vector<std::uint32_t> ReadPalette(std::span<const std::uint8_t> bytes, const TgaLayout& l) {
  // Slots outside the map stay 0, but ConvertPixels refuses such indices before looking them up.
  std::vector<std::uint32_t> palette(256, 0);
  for (int i = 0; i < l.mapLength; ++i) {
    const std::uint8_t* e = bytes.data() + l.mapOffset + static_cast<std::size_t>(i) * 3;
    palette[static_cast<std::size_t>(l.mapFirst + i)] =
        0xFF000000u | (static_cast<std::uint32_t>(e[2]) << 16) |
        (static_cast<std::uint32_t>(e[1]) << 8) | e[0];
  }
  return palette;
}

// Fills `out` top row first, left to right, from the rows of the file in the
// order its descriptor gives.
bool ConvertPixels(std::span<const std::uint8_t> bytes, const TgaLayout& l,
                   std::vector<std::uint32_t>& out) {
  // Relies on the caller for both bounds: `bytes` must hold totalSize bytes and `out` width x
  // height words.
  const std::size_t w = static_cast<std::size_t>(l.width);
  const std::size_t h = static_cast<std::size_t>(l.height);
  std::vector<std::uint32_t> palette;
  if (l.colourMapped) palette = ReadPalette(bytes, l);
  for (std::size_t r = 0; r < h; ++r) {
    // With three rows stored bottom first, output row 0 comes from stored row 2.
    const std::size_t stored = l.topRowFirst ? r : h - 1 - r;
    const std::uint8_t* fileRow = bytes.data() + l.pixelOffset + stored * w * l.bytesPerPixel;
    std::uint32_t* outRow = out.data() + r * w;
    for (std::size_t i = 0; i < w; ++i) {
      // The file is read forwards and only the destination is mirrored: in a row of four stored
      // right to left, the first pixel lands in column 3.
      const std::size_t column = l.rightToLeft ? w - 1 - i : i;
      if (!l.colourMapped) {
        outRow[column] = TrueColourPixel(fileRow + i * 4);
        continue;
      }
      const int index = fileRow[i];
      // Rows already converted stay in `out` on failure, which is why DecodeTga passes a local
      // vector.
      if (index < l.mapFirst || index >= l.mapFirst + l.mapLength) return false;
      outRow[column] = palette[static_cast<std::size_t>(index)];
    }
  }
  return true;
}

}  // namespace

// The first 18 bytes are enough. Zero cannot be mistaken for a size, as the smallest accepted file
// takes 22 bytes.
std::size_t TgaRequiredSize(std::span<const std::uint8_t> header) {
  const auto layout = ParseHeader(header);
  return layout ? layout->totalSize : 0;
}

bool DecodeTga(std::span<const std::uint8_t> bytes, TgaImage& image) {
  const auto layout = ParseHeader(bytes);
  // Checked before allocating, so a short file with huge dimensions costs no memory. Extra bytes
  // after the pixels are ignored.
  if (!layout || bytes.size() < layout->totalSize) return false;
  std::vector<std::uint32_t> pixels;
  try {
    pixels.resize(static_cast<std::size_t>(layout->width) *
                  static_cast<std::size_t>(layout->height));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (!ConvertPixels(bytes, *layout, pixels)) return false;
  // The caller's image is touched only from here on, once nothing can fail any more.
  image.width = layout->width;
  image.height = layout->height;
  image.pixels = std::move(pixels);
  return true;
}

bool ReadTgaFile(const std::string& path, TgaImage& image) {
  try {
    // A FIFO or device named like a skin file is refused, never waited on.
    const auto header = base::ReadRegularFile(path, kTgaHeaderSize);
    if (!header) return false;
    const std::size_t required = TgaRequiredSize(*header);
    if (required == 0) return false;
    // Reads no more than the file holds, whatever the header promises.
    const auto bytes = base::ReadRegularFile(path, required);
    // DecodeTga parses the header again from this second read, so layout and pixels come from the
    // same bytes even if the file changed in between.
    return bytes && bytes->size() >= required && DecodeTga(*bytes, image);
  } catch (const std::bad_alloc&) {
    return false;
  }
}

// Width and height must fit the 16-bit header fields, because the pixel loop uses the unnarrowed
// values.
std::vector<std::uint8_t> EncodeTga(int width, int height, std::span<const std::uint32_t> pixels) {
  base::VectorSink out;
  out.bytes.reserve(kTgaHeaderSize + pixels.size() * 4);
  out.WriteUint8(0);  // no image ID
  out.WriteUint8(0);  // no colour map
  out.WriteUint8(kTrueColour);
  // Five bytes: first index (2), length (2) and entry size (1). Zero length puts the pixels
  // straight after the header.
  for (int i = 0; i < 5; ++i) out.WriteUint8(0);  // colour map specification
  out.WriteUint16(0);                             // x origin
  out.WriteUint16(0);                             // y origin
  out.WriteUint16(static_cast<std::uint16_t>(width));
  out.WriteUint16(static_cast<std::uint16_t>(height));
  out.WriteUint8(32);
  out.WriteUint8(kAlphaBits8 | kTopToBottom);
  for (const std::uint32_t pixel : pixels.first(static_cast<std::size_t>(width) * height))
    out.WriteUint32(pixel);
  return std::move(out.bytes);
}

bool WriteTgaFile(const std::string& path, int width, int height,
                  std::span<const std::uint32_t> pixels) {
  const std::vector<std::uint8_t> bytes = EncodeTga(width, height, pixels);
  return base::SaveBytesAtomically(path, bytes.data(), bytes.size()) == base::SaveResult::Saved;
}

}  // namespace quavrel::toolkit
