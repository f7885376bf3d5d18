#pragma once
// The palette and the building blocks the skin pictures share, so that every
// button, display and lamp comes from the same family.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "skin_canvas.h"

namespace quavrel::skin {

// Palette (0xRRGGBB).
namespace colour {
// Slate-blue controls.
inline constexpr std::uint32_t kSlateTop = 0x506A9A;
inline constexpr std::uint32_t kSlateBottom = 0x354B73;
inline constexpr std::uint32_t kSlateLight = 0x97ADD6;
inline constexpr std::uint32_t kSlateShadow = 0x1F2B45;
inline constexpr std::uint32_t kSlatePressedTop = 0x161F33;
inline constexpr std::uint32_t kSlatePressedBottom = 0x22304C;
inline constexpr std::uint32_t kOutline = 0x141C2C;
// Near-black LCD panels.
inline constexpr std::uint32_t kLcd = 0x0B1017;
inline constexpr std::uint32_t kLcdGrid = 0x16202C;
inline constexpr std::uint32_t kLcdAxis = 0x22344A;
inline constexpr std::uint32_t kLcdRim = 0x8E9AB0;   // light lower-right edge of a recess
inline constexpr std::uint32_t kLcdRimDark = 0x3A4558;
// Light page and light controls.
inline constexpr std::uint32_t kPage = 0xD4DAE2;
inline constexpr std::uint32_t kKeyTop = 0xF2F5F9;
inline constexpr std::uint32_t kKeyBottom = 0xC9D1DD;
inline constexpr std::uint32_t kRow = 0xE2E9F4;
inline constexpr std::uint32_t kRowSelected = 0xA9C4F0;
// Accents.
inline constexpr std::uint32_t kAccent = 0x3F7FE8;
inline constexpr std::uint32_t kAccentLight = 0x7FB2FF;
inline constexpr std::uint32_t kInk = 0x24304A;  // dark lettering on light parts
inline constexpr std::uint32_t kLedGreen = 0x5BFF6A;
}  // namespace colour

// Every push-button face is 16 pixels high; the image below it stays clear
// (the pages lay buttons, boxes and displays in a 16-pixel grid).
inline constexpr int kFaceHeight = 16;

// A slate-blue button face covering pixels (x, y) .. (x + w - 1, y + h - 1).
// Pressed: darker, sunken and with its contents one pixel lower and to the right.
void PaintSlateFace(Canvas& canvas, int x, int y, int w, int h, bool pressed, float radius = 3.0f);

// A light key face (keyboard keys, list rows), same bevel family.
void PaintKeyFace(Canvas& canvas, int x, int y, int w, int h, bool pressed);

// A recessed near-black LCD panel with a faint dot grid, covering the rectangle.
void PaintLcdPanel(Canvas& canvas, int x, int y, int w, int h, float radius = 2.0f);

// Draws a faint line of the LCD grid; vertical when w == 1.
void LcdLine(Canvas& canvas, int x, int y, int w, int h, std::uint32_t rgb, float alpha);

// A pixel-art picture: each character of a row picks a colour from the key
// list ('.' and characters without a colour stay transparent).
using PixelKey = std::initializer_list<std::pair<char, Rgba>>;
void DrawPixelMap(Canvas& canvas, int x, int y, std::initializer_list<std::string_view> rows,
                  PixelKey key);

// A small filled triangle pointing down (or up), w pixels wide at its base.
void DrawTriangle(Canvas& canvas, int x, int y, int w, bool pointingDown, Rgba c);

}  // namespace quavrel::skin
