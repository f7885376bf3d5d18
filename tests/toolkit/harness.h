#pragma once
// Test harness for the toolkit: a display device that keeps what was presented, TGA
// files written by the tests themselves, and a widget manager whose events are logged.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "widget_manager.h"

namespace quavrel::toolkit::testing {

// Keeps every presented rectangle in a window-sized frame, like the real window.
class RecordingDevice : public DisplayDevice {
 public:
  static constexpr std::uint32_t kUnpainted = 0xDEADBEEF;
  RecordingDevice(int width = 400, int height = 600);
  void Present(const Surface& surface, int sourceX, int sourceY, int x, int y, int width,
               int height) override;
  std::uint32_t At(int x, int y) const;

  int frameWidth;
  int frameHeight;
  std::vector<std::uint32_t> frame;
  std::vector<Rect> presented;  // destination rectangles, in order
};

// Bytes of an uncompressed 32-bit TGA holding `pixels` (top row first) stored
// bottom row first, the format's default origin.
std::vector<std::uint8_t> TgaBytes(int width, int height, const std::vector<std::uint32_t>& pixels);
std::vector<std::uint8_t> SolidTga(int width, int height, std::uint32_t pixel);

// A fresh folder for a test's image files, removed afterwards.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  // Writes the bytes and returns the file's full path.
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
  std::string PathOf(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// What a blit of one source pixel with opacity `alpha` leaves on `destination`.
inline std::uint32_t Blitted(std::uint32_t source, std::uint32_t destination, int alpha = 255) {
  return blend::Mix(source, destination,
                    blend::BlitWeight(source >> 24, static_cast<std::uint32_t>(alpha)));
}
// The background panel's pixel (0xFFFFFF filled, so alpha 0).
inline constexpr std::uint32_t kBackground = 0x00FFFFFF;

// A test font: 96 glyph cells 8 pixels apart whose 5 x 5 glyph pixels all carry the
// alpha byte c for character c, so a painted pixel tells which glyph drew it.
Surface MakeCodedFont();
// The pixel a coded glyph of character c leaves on `background` in `colour`.
std::uint32_t CodedGlyphPixel(int c, std::uint32_t background, std::uint32_t colour,
                              int alpha = 255);

// A 240 x 320 manager at (70, 200) of a recording device, with the coded font and a
// log of every event its owner received. Pointer helpers take manager coordinates.
struct ManagerHarness {
  static constexpr int kOriginX = 70;
  static constexpr int kOriginY = 200;

  ManagerHarness();
  void Press(int x, int y) { manager.MouseDown(x + kOriginX, y + kOriginY); }
  void Move(int x, int y) { manager.MouseMove(x + kOriginX, y + kOriginY); }
  void Release(int x, int y) { manager.MouseUp(x + kOriginX, y + kOriginY); }
  void Click(int x, int y) {
    Press(x, y);
    Release(x, y);
  }
  // The presented pixel at manager coordinates.
  std::uint32_t Screen(int x, int y) const { return device.At(x + kOriginX, y + kOriginY); }
  std::vector<WidgetEventKind> KindsOf(ControlId id) const;
  // Writes a width x height image of one pixel value and returns its name.
  std::string SolidImage(const std::string& name, int width, int height, std::uint32_t pixel) {
    return folder.Write(name, SolidTga(width, height, pixel));
  }

  TempFolder folder;
  RecordingDevice device;
  Surface font;
  WidgetManager manager;
  std::vector<WidgetEvent> events;
  // Runs after each event is logged, as the owner's dispatcher would.
  std::function<void(const WidgetEvent&)> onEvent;
};

}  // namespace quavrel::toolkit::testing
