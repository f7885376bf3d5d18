/*
 * Lets the toolkit tests check painted pixels and widget events without a real window or
 * ready-made image files. What a manager presents is copied into the device's frame, where a test
 * reads it back in window coordinates. Images are built in memory as TGA bytes and written to a
 * folder that lives as long as its owner. The harness constructor ties these together: it first
 * builds the coded font, then gives the manager the device, an event logger and that font.
 */
#include "harness.h"

#include "tga.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace quavrel::toolkit::testing {

RecordingDevice::RecordingDevice(int width, int height)
    : frameWidth(width), frameHeight(height),
      frame(static_cast<std::size_t>(width) * height, kUnpainted) {}

// Logs the rectangle before clipping, so `presented` also shows parts that fall outside the frame.
// Pixels are copied unblended, and only the destination is bounds-checked here.
void RecordingDevice::Present(const Surface& surface, int sourceX, int sourceY, int x, int y,
                              int width, int height) {
  presented.push_back(Rect::FromSize(x, y, width, height));
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      const int fx = x + col, fy = y + row;
      if (fx < 0 || fy < 0 || fx >= frameWidth || fy >= frameHeight) continue;
      frame[static_cast<std::size_t>(fy) * frameWidth + fx] =
          surface.Pixel(sourceX + col, sourceY + row);
    }
  }
}

std::uint32_t RecordingDevice::At(int x, int y) const {
  return frame[static_cast<std::size_t>(y) * frameWidth + x];
}

std::vector<std::uint8_t> TgaBytes(int width, int height,
                                   const std::vector<std::uint32_t>& pixels) {
  std::vector<std::uint8_t> bytes(kTgaHeaderSize, 0);
  bytes[2] = 2;  // true colour
  bytes[12] = static_cast<std::uint8_t>(width);
  bytes[13] = static_cast<std::uint8_t>(width >> 8);
  bytes[14] = static_cast<std::uint8_t>(height);
  bytes[15] = static_cast<std::uint8_t>(height >> 8);
  bytes[16] = 32;
  bytes[17] = 8;  // 8 alpha bits, bottom-left origin
  // Rows go out last to first to match the bottom-left origin set above. Shifting from 0 up stores
  // blue first: 0x11223344 becomes 44 33 22 11.
  for (int row = height - 1; row >= 0; --row)
    for (int col = 0; col < width; ++col)
      for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<std::uint8_t>(pixels[static_cast<std::size_t>(row) * width + col] >> shift));
  return bytes;
}

std::vector<std::uint8_t> SolidTga(int width, int height, std::uint32_t pixel) {
  return TgaBytes(width, height,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, pixel));
}

TempFolder::TempFolder() {
  // Seeded once per process, so later folders continue the sequence instead of restarting it.
  static std::mt19937_64 random{std::random_device{}()};
  path_ = std::filesystem::temp_directory_path() /
          ("quavrel_toolkit_test_" + std::to_string(random()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code, remove_all reports a failed deletion there instead of throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name,
                              const std::vector<std::uint8_t>& bytes) const {
  const std::string path = PathOf(name);
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // A failed open also leaves the stream failed, so this one check covers a missing subfolder too.
  if (!file) throw std::runtime_error("cannot write " + path);
  return path;
}

Surface MakeCodedFont() {
  const int width = 8 * 96, height = 5;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0x00FFFFFF);
  for (int c = 32; c < 128; ++c)
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 5; ++col)
        pixels[static_cast<std::size_t>(row) * width + 8 * (c - 32) + col] =
            (static_cast<std::uint32_t>(c) << 24) | 0x123456;
  Surface font;
  font.Adopt(width, height, std::move(pixels));
  return font;
}

// Uses the toolkit's own blend functions, so a mismatch points to the wrong glyph, position or
// colour rather than to rounding.
std::uint32_t CodedGlyphPixel(int c, std::uint32_t background, std::uint32_t colour, int alpha) {
  return blend::Mix(colour, background,
                    blend::TintWeight(static_cast<std::uint32_t>(c), static_cast<std::uint32_t>(alpha)));
}

ManagerHarness::ManagerHarness() : font(MakeCodedFont()) {
  // The manager keeps working with this harness through `this`, so the object must stay where it
  // was built. Each event is logged before `onEvent` runs, so a handler finds it already in
  // `events`.
  manager.Init(&device, kOriginX, kOriginY, 240, 320, 0xFFFFFF,
               [this](ControlId id, WidgetEventKind kind, int x, int y) {
                 events.push_back(WidgetEvent{id, kind, x, y});
                 if (onEvent) onEvent(events.back());
               });
  // These numbers must agree with MakeCodedFont: 5 glyph columns plus 3 blank ones give its
  // 8-pixel step.
  manager.SetFont(&font, 5, 5, 3, 32, 128);
}

std::vector<WidgetEventKind> ManagerHarness::KindsOf(ControlId id) const {
  std::vector<WidgetEventKind> kinds;
  for (const WidgetEvent& e : events)
    if (e.controlId == id) kinds.push_back(e.kind);
  return kinds;
}

}  // namespace quavrel::toolkit::testing
