// Buttons, check boxes, toggles, combo boxes and their rows, slider tracks,
// knobs and lamps: the slate-blue control family.

#include <cmath>
#include <numbers>

#include "skin_font.h"
#include "skin_painters.h"
#include "skin_parts.h"

namespace quavrel::skin {
namespace {

// Face widths of the push buttons; the pages place them on these widths
// ([-][display][+] groups tile exactly).
constexpr int kButton16Face = 16;
constexpr int kButton32Face = 36;
constexpr int kButton64Face = 64;
// The pop-up rows of combo boxes are 64 wide: the pop-up's scroll track lies
// right beside them at x + 64.
constexpr int kComboFace = 64;
// The closed box takes the whole 72-pixel width of the widget: its caption is
// drawn from x 6, and the longest ("PC VERSION", ten glyphs 6 pixels apart)
// ends at x 64, so the text well reaches x 64 and the drop-down mark lies to
// its right, beside the text line rather than under it.
constexpr int kComboBoxFace = 72;
constexpr int kComboWellEnd = 65;  // first column right of the text well
constexpr int kComboMarkX = 65;    // the drop-down mark: 5 x 3 pixels
constexpr int kComboMarkY = 7;

void PaintButton(Canvas& canvas, int faceWidth, int variant) {
  const bool pressed = variant == kPressed;
  if (!pressed) {
    // A soft shadow under the raised button.
    canvas.FillShape([=](float px, float py) { return SdRoundRect(px, py, 1, 2, faceWidth + 0.5f, kFaceHeight + 1.0f, 3); },
                     [](int, int, float) { return Hex(0x0A1020, 0.22f); });
  }
  PaintSlateFace(canvas, 0, 0, faceWidth, kFaceHeight, pressed);
}

// Angle in degrees clockwise from straight up to a unit vector (x right, y down).
void AngleVector(double degrees, float& dx, float& dy) {
  const double radians = degrees * std::numbers::pi / 180.0;
  dx = static_cast<float>(std::sin(radians));
  dy = static_cast<float>(-std::cos(radians));
}

// Angle of the point (dx, dy) from straight up, clockwise, in -180..180 degrees.
float AngleOf(float dx, float dy) {
  return static_cast<float>(std::atan2(dx, -dy) * 180.0 / std::numbers::pi);
}

}  // namespace

void PaintButton16(Canvas& canvas, int variant) { PaintButton(canvas, kButton16Face, variant); }
void PaintButton32(Canvas& canvas, int variant) { PaintButton(canvas, kButton32Face, variant); }
void PaintButton64(Canvas& canvas, int variant) { PaintButton(canvas, kButton64Face, variant); }

void PaintDigitKey(Canvas& canvas, int variant) {
  PaintKeyFace(canvas, 0, 0, 16, 16, variant == kPressed);
}

void PaintSliderThumb(Canvas& canvas, int variant) {
  const bool pressed = variant == kPressed;
  const float cx = 10, cy = 10, r = 7.5f;
  canvas.FillShape([=](float px, float py) { return SdCircle(px, py, cx + 0.6f, cy + 1.2f, r); },
                   [](int, int, float) { return Hex(0x0A1020, 0.25f); });
  const BevelStyle style =
      pressed ? Bevel(colour::kSlatePressedTop, colour::kSlatePressedBottom, colour::kSlateShadow, 0x4A6190, colour::kOutline, 1.2f)
              : Bevel(colour::kSlateTop, colour::kSlateBottom, colour::kSlateLight, colour::kSlateShadow, colour::kOutline, 1.2f);
  PaintBevel(canvas, [=](float px, float py) { return SdCircle(px, py, cx, cy, r); }, style, cy - r, cy + r);
  // Grip: a lit dot while held, a dimple otherwise.
  const Rgba grip = pressed ? Hex(colour::kAccentLight) : Hex(0x1C2740);
  canvas.FillShapeColour([=](float px, float py) { return SdCircle(px, py, cx, cy, 2.0f); }, grip);
  if (!pressed)
    canvas.FillShapeColour([=](float px, float py) { return SdCircle(px, py, cx + 0.5f, cy + 0.8f, 1.2f); },
                           Hex(0x7F95C0, 0.6f));
}

void PaintCheckBox(Canvas& canvas, int variant) {
  const bool pressed = variant == kUncheckedDown || variant == kCheckedDown;
  const bool checked = variant == kCheckedUp || variant == kCheckedDown;
  if (!pressed)
    canvas.FillShape([](float px, float py) { return SdRoundRect(px, py, 5.5f, 6.5f, 19.5f, 20, 3); },
                     [](int, int, float) { return Hex(0x0A1020, 0.22f); });
  PaintSlateFace(canvas, 5, 5, 14, 14, pressed);
  const int o = pressed ? 1 : 0;  // contents move with the pressed face
  // The well.
  canvas.FillShapeColour([=](float px, float py) { return SdRoundRect(px, py, 8.0f + o, 8.0f + o, 16.0f + o, 16.0f + o, 1.5f); },
                         Hex(0x0B1017));
  canvas.BlendRect(8 + o, 15 + o, 8, 1, Hex(0x8090B0, 0.35f));
  if (!checked) return;
  // A lit check mark: glow, then the mark itself.
  const Rgba mark = pressed ? Hex(0x5FD86C) : Hex(0x8CFF98);
  const float ax = 9.3f + o, ay = 12.0f + o, bx = 11.6f + o, by = 14.4f + o, cx = 15.6f + o, cy = 8.6f + o;
  const auto tick = [=](float px, float py) {
    return std::min(SdSegment(px, py, ax, ay, bx, by), SdSegment(px, py, bx, by, cx, cy));
  };
  canvas.FillShape([&](float px, float py) { return tick(px, py) - 2.2f; },
                   [](int, int, float d) { return Hex(0x5BFF6A, 0.18f * Clamp01(-d)); });
  canvas.FillShapeColour([&](float px, float py) { return tick(px, py) - 0.85f; }, mark);
}

void PaintShowHide(Canvas& canvas, int variant) {
  const bool pressed = variant == kShowDown || variant == kHideDown;
  const bool show = variant == kShowUp || variant == kShowDown;
  PaintSlateFace(canvas, 0, 0, 64, 16, pressed);
  const int o = pressed ? 1 : 0;
  const Rgba text = Hex(0xFFFFFF);
  // SHOW or HIDE with a disclosure arrow: down to open the subsong settings, up to close them.
  const char* caption = show ? "SHOW" : "HIDE";
  const int textX = 64 - 8 - TextWidth(caption) - 9;
  DrawText(canvas, textX + o, 6 + o, caption, text);
  DrawTriangle(canvas, 50 + o, show ? 7 + o : 6 + o, 7, show, Hex(colour::kAccentLight));
  // A small panel glyph on the left: the settings block.
  for (int i = 0; i < 3; ++i) canvas.BlendRect(7 + o, 5 + 2 * i + o, 7, 1, Hex(0xFFFFFF, i == 0 ? 0.9f : 0.55f));
}

void PaintComboBox(Canvas& canvas, int /*variant*/) {
  // The soft shadow falls one pixel right and is cut by the picture's edge.
  canvas.FillShape([](float px, float py) { return SdRoundRect(px, py, 1, 2, kComboBoxFace + 0.5f, kFaceHeight + 1.0f, 3); },
                   [](int, int, float) { return Hex(0x0A1020, 0.22f); });
  PaintSlateFace(canvas, 0, 0, kComboBoxFace, kFaceHeight, false);
  // The chosen item shows in a darker well, which tells a list from a button.
  canvas.FillShapeColour([](float px, float py) { return SdRoundRect(px, py, 3, 3, kComboWellEnd, 13, 1.5f); },
                         Hex(0x121A2B, 0.55f));
  canvas.BlendRect(3, 12, kComboWellEnd - 4, 1, Hex(colour::kSlateLight, 0.25f));
  DrawTriangle(canvas, kComboMarkX, kComboMarkY, 5, true, Hex(colour::kAccentLight));
}

namespace {

// A light pop-up row of width w: rows stack 16 pixels apart.
void PaintRow(Canvas& canvas, int w, bool pressed) {
  const Rgba face = pressed ? Hex(colour::kRowSelected) : Hex(colour::kRow);
  canvas.FillRect(0, 0, w, kFaceHeight, face);
  canvas.FillRect(0, 0, w, 1, pressed ? Hex(0x7FA0DA) : Hex(0xF8FAFD));
  canvas.FillRect(0, kFaceHeight - 1, w, 1, Hex(0x9AA8C0));
  canvas.FillRect(0, 0, 1, kFaceHeight, Hex(0x56657F));
  canvas.FillRect(w - 1, 0, 1, kFaceHeight, Hex(0x56657F));
  if (pressed) {
    // Selection marker on the left edge.
    canvas.FillRect(1, 1, 2, kFaceHeight - 2, Hex(colour::kAccent));
  }
}

}  // namespace

void PaintComboRow(Canvas& canvas, int variant) { PaintRow(canvas, kComboFace, variant == kPressed); }
void PaintMenuRow(Canvas& canvas, int variant) { PaintRow(canvas, canvas.width(), variant == kPressed); }

void PaintTrack(Canvas& canvas, int variant) {
  const bool vertical = variant == kTrackUpper || variant == kTrackMiddle || variant == kTrackLower;
  // Along the track, a piece either runs through (0..16) or ends in a rounded
  // cap: the thumb's centre reaches 10 pixels into the end pieces.
  float start = -4, end = 20;
  if (variant == kTrackUpper || variant == kTrackLeft) start = 5;
  if (variant == kTrackLower || variant == kTrackRight) end = 15.5f;
  // Across it, the rail is centred on the thumb's centre line (10).
  const auto rail = [=](float along, float across) {
    return SdRoundRect(along, across, start, 6.5f, end, 13.5f, 3.5f);
  };
  const auto groove = [=](float along, float across) {
    return SdRoundRect(along, across, start + 2.5f, 9.0f, end - 2.5f, 11.0f, 1.0f);
  };
  const auto oriented = [vertical](auto sdf) {
    return [=](float px, float py) { return vertical ? sdf(py, px) : sdf(px, py); };
  };
  BevelStyle plate = Bevel(0xBCC6D6, 0xAEB9CB, 0xF4F7FB, 0x7D8AA2, 0x6E7C96);
  plate.outline.a = 0.9f;
  PaintBevel(canvas, oriented(rail), plate, 6, 14);
  canvas.FillShapeColour(oriented(groove), Hex(0x2A3550));
}

void PaintKnob(Canvas& canvas, int frame) {
  const float cx = 20, cy = 19;
  const float angle = static_cast<float>(KnobAngleDegrees(frame));
  // Value arc: the travelled part lit in the accent colour.
  canvas.FillShape(
      [=](float px, float py) {
        const float a = AngleOf(px - cx, py - cy);
        const float ring = std::fabs(std::hypot(px - cx, py - cy) - 14.5f) - 1.1f;
        return a >= -135.5f && a <= 135.5f ? ring : 1.0f;
      },
      [=](int x, int y, float) {
        const float a = AngleOf(x + 0.5f - cx, y + 0.5f - cy);
        return a <= angle + 0.5f ? Hex(colour::kAccent) : Hex(0xA7B2C4);
      });
  // Scale dots every 27 degrees.
  for (int i = 0; i <= 10; ++i) {
    float dx, dy;
    AngleVector(-135.0 + 27.0 * i, dx, dy);
    const float tx = cx + dx * 18, ty = cy + dy * 18;
    const float size = (i == 0 || i == 5 || i == 10) ? 1.0f : 0.7f;
    canvas.FillShapeColour([=](float px, float py) { return SdCircle(px, py, tx, ty, size); }, Hex(0x4B566C));
  }
  // The cap, with its shadow.
  canvas.FillShape([=](float px, float py) { return SdCircle(px, py, cx + 0.8f, cy + 1.5f, 11.0f); },
                   [](int, int, float) { return Hex(0x0A1020, 0.28f); });
  BevelStyle cap = Bevel(0x5A75A8, 0x2E4166, 0xA9BDE2, 0x1A2439, colour::kOutline, 1.5f);
  PaintBevel(canvas, [=](float px, float py) { return SdCircle(px, py, cx, cy, 11.0f); }, cap, cy - 11, cy + 11);
  canvas.FillShape([=](float px, float py) { return SdCircle(px, py, cx, cy, 7.5f); },
                   [=](int, int y, float) { return Mix(Hex(0x3A5080), Hex(0x4D679A), Clamp01((y - cy + 8) / 16)); });
  // The indicator.
  float dx, dy;
  AngleVector(angle, dx, dy);
  const float ax = cx + dx * 3.5f, ay = cy + dy * 3.5f, bx = cx + dx * 9.5f, by = cy + dy * 9.5f;
  canvas.FillShapeColour([=](float px, float py) { return SdSegment(px, py, ax, ay, bx, by) - 1.1f; }, Hex(0xFFFFFF));
}

void PaintLamp(Canvas& canvas, int on) {
  const float cx = 12, cy = 12;
  if (on)  // glow around the lit lamp
    canvas.FillShape([=](float px, float py) { return SdCircle(px, py, cx, cy, 11.5f); },
                     [=](int x, int y, float) {
                       const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                       return Hex(colour::kLedGreen, 0.45f * Clamp01((11.5f - r) / 6.0f));
                     });
  BevelStyle ring = Bevel(colour::kSlateTop, colour::kSlateBottom, colour::kSlateLight, colour::kSlateShadow, colour::kOutline, 1.2f);
  PaintBevel(canvas, [=](float px, float py) { return SdCircle(px, py, cx, cy, 7.5f); }, ring, cy - 8, cy + 8);
  canvas.FillShape([=](float px, float py) { return SdCircle(px, py, cx, cy, 5.0f); },
                   [=](int x, int y, float) {
                     const float r = std::hypot(x + 0.5f - cx + 1.2f, y + 0.5f - cy + 1.2f) / 6.0f;
                     return on ? Mix(Hex(0xE4FFE6), Hex(0x25C23A), Clamp01(r))
                               : Mix(Hex(0x3B4D42), Hex(0x141D18), Clamp01(r));
                   });
  // The lens's specular highlight.
  canvas.FillShapeColour([=](float px, float py) { return SdCircle(px, py, cx - 1.8f, cy - 1.8f, 1.3f); },
                         Hex(0xFFFFFF, on ? 0.85f : 0.35f));
}

}  // namespace quavrel::skin
