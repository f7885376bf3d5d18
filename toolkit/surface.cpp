#include "surface.h"

#include <algorithm>
#include <new>

#include "tga.h"

namespace quavrel::toolkit {
namespace {

// A copy rectangle after clipping, all fields in 64 bits so that no sum of
// coordinates a caller passes can overflow.
struct Span2D {
  std::int64_t sourceX, sourceY, x, y, width, height;
};

// Clips one axis of a copy: `position` must stay within 0 .. limit, and the other
// side's coordinate `partner` advances with it.
bool ClipAxis(std::int64_t& position, std::int64_t& partner, std::int64_t& length,
              std::int64_t limit) {
  if (position < 0) {
    partner -= position;
    length += position;
    position = 0;
  }
  length = std::min(length, limit - position);
  return length > 0;
}

// Limits the rectangle to the destination (width W, height H): a part left of or
// above the destination advances the source by the same amount.
bool ClipToDestination(Span2D& r, std::int64_t W, std::int64_t H) {
  return ClipAxis(r.x, r.sourceX, r.width, W) && ClipAxis(r.y, r.sourceY, r.height, H);
}

// Limits the rectangle further to the pixels the source really has, so a source
// smaller than the requested rectangle (or an empty one) is never read outside.
bool ClipToSource(Span2D& r, std::int64_t sourceWidth, std::int64_t sourceHeight) {
  return ClipAxis(r.sourceX, r.x, r.width, sourceWidth) &&
         ClipAxis(r.sourceY, r.y, r.height, sourceHeight);
}

bool ClipCopy(Span2D& r, const Surface& destination, const Surface& source) {
  return ClipToDestination(r, destination.Width(), destination.Height()) &&
         ClipToSource(r, source.Width(), source.Height());
}

// Runs `blendRow(destinationRow, sourceRow, count)` over every row of a clipped copy.
template <typename RowFunction>
void ForEachRow(Surface& destination, const Surface& source, const Span2D& r,
                RowFunction blendRow) {
  const std::size_t count = static_cast<std::size_t>(r.width);
  for (std::int64_t row = 0; row < r.height; ++row) {
    std::uint32_t* d = destination.Pixels() + (r.y + row) * destination.Width() + r.x;
    const std::uint32_t* s = source.Pixels() + (r.sourceY + row) * source.Width() + r.sourceX;
    blendRow(d, s, count);
  }
}

}  // namespace

bool Surface::Create(int width, int height) {
  if (width <= 0 || height <= 0) {
    Clear();
    return false;
  }
  width_ = 0;
  height_ = 0;
  try {  // assign keeps the capacity, so a reused Surface allocates nothing

    pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                   0xFFFFFFFFu);
  } catch (const std::bad_alloc&) {
    Clear();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

bool Surface::Load(const std::string& fileName) {
  TgaImage image;
  if (!ReadTgaFile(fileName, image)) {
    Clear();
    return false;
  }
  Adopt(image.width, image.height, std::move(image.pixels));
  return true;
}

bool Surface::LoadFromMemory(std::span<const std::uint8_t> bytes) {
  TgaImage image;
  if (!DecodeTga(bytes, image)) {
    Clear();
    return false;
  }
  Adopt(image.width, image.height, std::move(image.pixels));
  return true;
}

void Surface::Clear() {
  pixels_.clear();
  pixels_.shrink_to_fit();
  width_ = 0;
  height_ = 0;
}

void Surface::Adopt(int width, int height, std::vector<std::uint32_t> pixels) {
  width_ = width;
  height_ = height;
  pixels_ = std::move(pixels);
}

void Surface::FillRect(int x, int y, int width, int height, std::uint32_t colour) {
  Span2D r{0, 0, x, y, width, height};
  if (!ClipToDestination(r, width_, height_)) return;
  for (std::int64_t row = 0; row < r.height; ++row) {
    std::uint32_t* d = pixels_.data() + (r.y + row) * width_ + r.x;
    std::fill(d, d + r.width, colour);
  }
}

void Surface::Blit(const Surface& source, int sourceX, int sourceY, int x, int y, int width,
                   int height, int alpha) {
  Span2D r{sourceX, sourceY, x, y, width, height};
  if (!ClipCopy(r, *this, source)) return;
  const std::uint32_t opacity = static_cast<std::uint32_t>(blend::ClampAlpha(alpha));
  if (opacity == 255) {
    ForEachRow(*this, source, r, [](std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) d[i] = blend::Mix(s[i], d[i], s[i] >> 24);
    });
  } else {
    ForEachRow(*this, source, r,
               [opacity](std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
                 for (std::size_t i = 0; i < n; ++i)
                   d[i] = blend::Mix(s[i], d[i], blend::BlitWeight(s[i] >> 24, opacity));
               });
  }
}

void Surface::BlitTinted(const Surface& source, int sourceX, int sourceY, int x, int y,
                         int width, int height, int alpha, std::uint32_t colour) {
  Span2D r{sourceX, sourceY, x, y, width, height};
  if (!ClipCopy(r, *this, source)) return;
  const std::uint32_t opacity = static_cast<std::uint32_t>(blend::ClampAlpha(alpha));
  ForEachRow(*this, source, r,
             [opacity, colour](std::uint32_t* d, const std::uint32_t* s, std::size_t n) {
               for (std::size_t i = 0; i < n; ++i)
                 d[i] = blend::Mix(colour, d[i], blend::TintWeight(s[i] >> 24, opacity));
             });
}

void Surface::Plot(int x, int y, std::uint32_t colour, int alpha) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  std::uint32_t& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
  d = blend::Mix(colour, d, static_cast<std::uint32_t>(blend::ClampAlpha(alpha)));
}

}  // namespace quavrel::toolkit
