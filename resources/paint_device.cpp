// The device body (a hand-held in moulded plastic, lit from the top left).
//
// The body is modelled as a height field over the outline: a rounded shell, a
// recessed glossy bezel around the screen, domed round buttons in sunken
// rings, a raised direction pad and a rubber antenna. Each pixel gets a
// material (albedo and gloss) and a normal from the height field, and is lit
// with a diffuse and a specular term; printed lettering goes on last.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "device_layout.h"
#include "skin_font.h"
#include "skin_painters.h"
#include "skin_parts.h"

namespace quavrel::skin {
namespace {

// ---- Geometry derived from the layout ------------------------------------

struct Circle {
  float x, y, r;
};

// A round button drawn over the hit rectangle of a hardware button.
Circle ButtonCircle(const HardwareButton& b) {
  const float w = static_cast<float>(b.x1 - b.x0), h = static_cast<float>(b.y1 - b.y0);
  return {(b.x0 + b.x1) * 0.5f, (b.y0 + b.y1) * 0.5f, std::min(w, h) * 0.5f - 1.0f};
}

// The hardware buttons come in the table's order: four round buttons, then
// the direction pad's centre, left, up, right and down.
constexpr int kRoundButtons = 4;
constexpr int kPadCentre = 4, kPadLeft = 5, kPadUp = 6, kPadRight = 7, kPadDown = 8;

// The direction pad: a cross through the arms' hit rectangles.
float SdPad(float px, float py) {
  const HardwareButton& up = kHardwareButtons[kPadUp];
  const HardwareButton& down = kHardwareButtons[kPadDown];
  const HardwareButton& left = kHardwareButtons[kPadLeft];
  const HardwareButton& right = kHardwareButtons[kPadRight];
  const float vertical = SdRoundRect(px, py, static_cast<float>(up.x0), static_cast<float>(up.y0),
                                     static_cast<float>(up.x1), static_cast<float>(down.y1) + 1, 4);
  const float horizontal = SdRoundRect(px, py, static_cast<float>(left.x0), static_cast<float>(left.y0) + 1,
                                       static_cast<float>(right.x1) + 1, static_cast<float>(right.y1) + 1, 4);
  return std::min(vertical, horizontal);
}

Circle PadCentre() {
  const HardwareButton& c = kHardwareButtons[kPadCentre];
  return {(c.x0 + c.x1) * 0.5f, (c.y0 + c.y1) * 0.5f, 7.5f};
}

// The bezel around the screen area, and the screen's own opening.
float SdBezel(float px, float py) {
  return SdRoundRect(px, py, kScreenX - 16.0f, kScreenY - 22.0f, kScreenX + kScreenW + 16.0f,
                     kScreenY + kScreenH + 30.0f, 16);
}
float SdScreenOpening(float px, float py) {
  return SdRoundRect(px, py, kScreenX - 2.0f, kScreenY - 2.0f, kScreenX + kScreenW + 2.0f, kScreenY + kScreenH + 2.0f, 3);
}

// The antenna is the part of the shell above a seam running from its left
// root to the right edge.
float SeamY(float px) { return 99.0f + (px - 258.0f) * 0.10f; }
bool InAntennaColumn(float px) { return px > 255.0f; }

// Speaker slots between the top buttons.
float SdSpeaker(float px, float py) {
  float best = 1e9f;
  for (int i = 0; i < 5; ++i) {
    const float y = 129.0f + 7.0f * i;
    const float half = (i == 0 || i == 4) ? 16.0f : 22.0f;
    best = std::min(best, SdRoundRect(px, py, 191 - half, y, 191 + half, y + 3.0f, 1.5f));
  }
  return best;
}

// ---- Distance to the outline --------------------------------------------

// Distances are only needed near the edge: the shell's profile is flat
// further in than this.
constexpr float kFarFromEdge = 24.0f;

// Distance from every pixel centre to the nearest outline edge, capped at
// kFarFromEdge. Each edge only visits the pixels within reach of it.
std::vector<float> OutlineDistances(int w, int h) {
  std::vector<float> distance(static_cast<size_t>(w) * h, kFarFromEdge);
  const int reach = static_cast<int>(kFarFromEdge) + 1;
  for (int i = 0; i < kOutlinePointCount; ++i) {
    const OutlinePoint a = kOutline[i], b = kOutline[(i + 1) % kOutlinePointCount];
    const int x0 = std::max(0, std::min(a.x, b.x) - reach), x1 = std::min(w - 1, std::max(a.x, b.x) + reach);
    const int y0 = std::max(0, std::min(a.y, b.y) - reach), y1 = std::min(h - 1, std::max(a.y, b.y) + reach);
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        float& d = distance[static_cast<size_t>(y) * w + x];
        d = std::min(d, SdSegment(x + 0.5f, y + 0.5f, static_cast<float>(a.x), static_cast<float>(a.y),
                                  static_cast<float>(b.x), static_cast<float>(b.y)));
      }
    }
  }
  return distance;
}

// A separable box blur, run twice: the outline steps in whole pixels, and the
// shading of the rounded edge should not show those steps.
void Soften(std::vector<float>& field, int w, int h, int radius) {
  std::vector<float> tmp(field.size());
  for (int pass = 0; pass < 2; ++pass) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += field[static_cast<size_t>(y) * w + std::clamp(x + k, 0, w - 1)];
        tmp[static_cast<size_t>(y) * w + x] = sum / (2 * radius + 1);
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += tmp[static_cast<size_t>(std::clamp(y + k, 0, h - 1)) * w + x];
        field[static_cast<size_t>(y) * w + x] = sum / (2 * radius + 1);
      }
  }
}

// ---- Materials -----------------------------------------------------------

struct Material {
  Rgba albedo;
  float gloss;      // strength of the specular highlight
  float shininess;  // its tightness
};

constexpr Material kShell{{0.70f, 0.73f, 0.78f, 1}, 0.22f, 18};
constexpr Material kBezel{{0.10f, 0.115f, 0.14f, 1}, 0.55f, 40};
constexpr Material kRubber{{0.16f, 0.18f, 0.21f, 1}, 0.10f, 10};
constexpr Material kButton{{0.30f, 0.40f, 0.60f, 1}, 0.55f, 30};
constexpr Material kPad{{0.19f, 0.21f, 0.25f, 1}, 0.40f, 24};
constexpr Material kHole{{0.05f, 0.06f, 0.07f, 1}, 0.0f, 10};

Material MixMaterial(const Material& a, const Material& b, float t) {
  return {Mix(a.albedo, b.albedo, t), a.gloss + (b.gloss - a.gloss) * t,
          a.shininess + (b.shininess - a.shininess) * t};
}

// Coverage of a shape with signed distance d (anti-aliased edge).
float Cover(float d) { return Clamp01(0.5f - d); }

// A smooth bump profile: 1 at the centre line, 0 beyond half-width w.
float Bump(float d, float w) {
  const float t = Clamp01(1 - std::fabs(d) / w);
  return t * t * (3 - 2 * t);
}

// ---- The height field and the material of every pixel ---------------------

struct BodyPixel {
  float height = 0;
  Material material = kShell;
};

// Shell profile: a rounded edge rising over the first pixels inside the outline.
float ShellHeight(float inside) {
  constexpr float kRadius = 15, kHeight = 9;
  const float t = Clamp01(inside / kRadius);
  return kHeight * std::sqrt(1 - (1 - t) * (1 - t));
}

void AddShell(BodyPixel& p, float px, float py, float inside) {
  // The front is gently convex, so the light falls off towards the right
  // and the bottom.
  const float bx = (px - 185.0f) / 190.0f, by = (py - 380.0f) / 330.0f;
  p.height = ShellHeight(inside) + 9.0f * (1 - bx * bx) + 6.0f * (1 - by * by);
  // The parting line of the two shell halves, a few pixels inside the edge.
  p.height -= 0.7f * Bump(inside - 6.5f, 1.2f);
  // Slightly lighter plastic towards the top.
  p.material.albedo = Scale(kShell.albedo, 1.04f - 0.06f * (py / kDeviceHeight));
  // The antenna: rubber above the seam, with grip ridges.
  if (InAntennaColumn(px)) {
    const float seam = py - SeamY(px);
    const float rubber = Smoothstep(1.0f, -1.0f, seam);
    if (rubber > 0) {
      p.material = MixMaterial(p.material, kRubber, rubber);
      const float ridge = 0.5f + 0.5f * std::cos((py - 20.0f) * 2.0f * 3.14159265f / 6.0f);
      p.height -= rubber * 0.7f * ridge * Smoothstep(92.0f, 80.0f, py) * Smoothstep(22.0f, 30.0f, py);
    }
    p.height -= 1.3f * Bump(seam, 1.3f);
  }
}

void AddBezel(BodyPixel& p, float px, float py) {
  const float d = SdBezel(px, py);
  // The bezel sits in a shallow step down with a soft chamfer.
  p.height -= 2.2f * Smoothstep(1.5f, -1.5f, d);
  p.material = MixMaterial(p.material, kBezel, Cover(d + 1.0f));
  // The screen opening: a small further recess with a lip.
  const float s = SdScreenOpening(px, py);
  p.height -= 1.0f * Smoothstep(0.8f, -0.8f, s);
  p.material = MixMaterial(p.material, kHole, Cover(s));
}

void AddRoundButton(BodyPixel& p, float px, float py, const Circle& c) {
  const float ring = SdCircle(px, py, c.x, c.y, c.r + 2.5f);
  if (ring > 2) return;
  p.height -= 1.6f * Smoothstep(1.0f, -1.0f, ring);  // the sunken ring
  const float d = SdCircle(px, py, c.x, c.y, c.r);
  if (d < 1) {
    const float t = Clamp01(-d / c.r);
    const float dome = 1.5f + 2.5f * std::sqrt(1 - (1 - t) * (1 - t));
    p.height += dome * Cover(d);
    p.material = MixMaterial(p.material, kButton, Cover(d));
  }
}

void AddPad(BodyPixel& p, float px, float py) {
  const float well = SdPad(px, py) - 2.5f;
  if (well > 2) return;
  p.height -= 1.4f * Smoothstep(1.0f, -1.0f, well);
  const float d = SdPad(px, py);
  if (d < 1) {
    const float edge = Clamp01(-d / 3.5f);
    p.height += (1.4f + 2.6f * std::sqrt(1 - (1 - edge) * (1 - edge))) * Cover(d);
    p.material = MixMaterial(p.material, kPad, Cover(d));
    // A shallow dish in the middle, and the centre button inside it.
    const Circle c = PadCentre();
    const float centre = SdCircle(px, py, c.x, c.y, c.r);
    p.height -= 0.9f * Smoothstep(1.0f, -1.0f, centre + 2.5f);
    p.height += 0.6f * Smoothstep(0.8f, -0.8f, centre);
  }
}

void AddSpeaker(BodyPixel& p, float px, float py) {
  const float d = SdSpeaker(px, py);
  if (d > 1) return;
  p.height -= 1.2f * Smoothstep(0.8f, -0.8f, d);
  p.material = MixMaterial(p.material, kHole, 0.85f * Cover(d));
}

BodyPixel ModelPixel(float px, float py, float inside) {
  BodyPixel p;
  AddShell(p, px, py, inside);
  AddBezel(p, px, py);
  AddSpeaker(p, px, py);
  for (int i = 0; i < kRoundButtons; ++i) AddRoundButton(p, px, py, ButtonCircle(kHardwareButtons[i]));
  AddPad(p, px, py);
  return p;
}

// ---- Lighting ------------------------------------------------------------

Rgba Light(const Material& m, float nx, float ny, float nz) {
  // Light from the top left, a little in front; the viewer straight ahead.
  constexpr float lx = -0.42f, ly = -0.62f, lz = 0.66f;
  const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
  float hx = lx, hy = ly, hz = lz + 1.0f;
  const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  hx /= hl;
  hy /= hl;
  hz /= hl;
  const float spec = m.gloss * std::pow(std::max(0.0f, nx * hx + ny * hy + nz * hz), m.shininess);
  const float k = 0.42f + 0.72f * diffuse;
  return {m.albedo.r * k + spec, m.albedo.g * k + spec, m.albedo.b * k + spec, 1};
}

// ---- Printing and lights on top of the lit body --------------------------

void DrawCentredText(Canvas& canvas, float cx, int y, std::string_view text, Rgba c) {
  DrawText(canvas, static_cast<int>(std::lround(cx - TextWidth(text) / 2.0f)), y, text, c);
}

void PrintLettering(Canvas& canvas) {
  // Brand on the bezel below the screen.
  constexpr std::string_view kBrand = "QUAVREL";
  const int brandX = kScreenX + (kScreenW - TitleWidth(kBrand)) / 2;
  DrawTitle(canvas, brandX, kScreenY + kScreenH + 10, kBrand, Hex(0xA9B4C6));
  // Little labels under the buttons, printed in dark grey.
  const Rgba ink = Hex(0x4A5468, 0.9f);
  for (int i = 0; i < kRoundButtons; ++i) {
    const Circle c = ButtonCircle(kHardwareButtons[i]);
    DrawCentredText(canvas, c.x, static_cast<int>(c.y + c.r + 6), "PLAY", ink);
  }
  const Circle pad = PadCentre();
  DrawCentredText(canvas, pad.x, kHardwareButtons[kPadDown].y1 + 6, "- NOTE +", ink);
}

// Arrows embossed on the pad's arms.
void PrintPadArrows(Canvas& canvas) {
  const Rgba mark = Hex(0x8A94A8, 0.9f);
  const auto centreOf = [](const HardwareButton& b, float& x, float& y) {
    x = (b.x0 + b.x1) * 0.5f;
    y = (b.y0 + b.y1) * 0.5f;
  };
  float x, y;
  centreOf(kHardwareButtons[kPadUp], x, y);
  canvas.FillShapeColour([=](float px, float py) { return SdConvexPolygon(px, py, {{x - 4, y}, {x + 4, y}, {x, y - 5}}); }, mark);
  centreOf(kHardwareButtons[kPadDown], x, y);
  canvas.FillShapeColour([=](float px, float py) { return SdConvexPolygon(px, py, {{x - 4, y - 2}, {x + 4, y - 2}, {x, y + 3}}); }, mark);
  centreOf(kHardwareButtons[kPadLeft], x, y);
  canvas.FillShapeColour([=](float px, float py) { return SdConvexPolygon(px, py, {{x, y - 4}, {x, y + 4}, {x - 5, y}}); }, mark);
  centreOf(kHardwareButtons[kPadRight], x, y);
  canvas.FillShapeColour([=](float px, float py) { return SdConvexPolygon(px, py, {{x - 1, y - 4}, {x - 1, y + 4}, {x + 4, y}}); }, mark);
}

// The power lamp, left of the top-left button.
void PaintPowerLamp(Canvas& canvas) {
  const float cx = 72, cy = 145;
  canvas.FillShape([=](float px, float py) { return SdCircle(px, py, cx, cy, 6.5f); },
                   [=](int x, int y, float) {
                     const float r = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                     return Hex(colour::kLedGreen, 0.35f * Clamp01((6.5f - r) / 4.0f));
                   });
  canvas.FillShapeColour([=](float px, float py) { return SdCircle(px, py, cx, cy, 2.6f); }, Hex(0x1A2A1E));
  canvas.FillShape([=](float px, float py) { return SdCircle(px, py, cx, cy, 2.0f); },
                   [=](int x, int y, float) {
                     const float r = std::hypot(x + 0.5f - cx + 0.6f, y + 0.5f - cy + 0.6f) / 2.2f;
                     return Mix(Hex(0xE6FFE8), Hex(0x2ED24A), Clamp01(r));
                   });
}

}  // namespace

void PaintDevice(Canvas& canvas, int /*variant*/) {
  const int w = canvas.width(), h = canvas.height();
  std::vector<float> distance = OutlineDistances(w, h);
  // Pixels just outside the outline get the body too, so that no
  // rasterisation of the window shape can show a seam of background.
  std::vector<bool> shown(distance.size());
  std::vector<float> depth(distance.size());  // signed: positive inside
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      const bool inside = OutlineContains(x, y);
      shown[i] = inside || distance[i] <= 1.5f;
      depth[i] = inside ? distance[i] : -distance[i];
    }
  }
  // The outermost pixel ring is darker: the shell turns away from the viewer
  // there, and a dark rim hides the steps of the window's outline.
  std::vector<float> rim(distance.size());
  for (size_t i = 0; i < rim.size(); ++i) rim[i] = Smoothstep(1.6f, -0.4f, depth[i]);
  Soften(depth, w, h, 2);
  std::vector<BodyPixel> model(distance.size());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      if (shown[i]) model[i] = ModelPixel(x + 0.5f, y + 0.5f, std::max(0.0f, depth[i]));
    }
  const auto heightAt = [&](int x, int y) {
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    return model[static_cast<size_t>(y) * w + x].height;
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * w + x;
      if (!shown[i]) continue;
      const float dx = (heightAt(x + 1, y) - heightAt(x - 1, y)) * 0.5f;
      const float dy = (heightAt(x, y + 1) - heightAt(x, y - 1)) * 0.5f;
      const float len = std::sqrt(dx * dx + dy * dy + 1);
      const Rgba lit = Light(model[i].material, -dx / len, -dy / len, 1 / len);
      canvas.Set(x, y, Mix(lit, Hex(0x2E343F), 0.6f * rim[i]));
    }
  }
  PrintPadArrows(canvas);
  PrintLettering(canvas);
  PaintPowerLamp(canvas);
}

}  // namespace quavrel::skin
