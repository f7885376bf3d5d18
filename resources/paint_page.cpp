// The page background, the logo and the page titles.

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "skin_font.h"
#include "skin_painters.h"
#include "skin_parts.h"

namespace quavrel::skin {
namespace {

// A repeatable pseudo-random value in 0..1 for a pixel (texture grain).
float Grain(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFF) / 65535.0f;
}

// Title text in the bold face: an engraved look (a light edge below) with a
// slate-to-ink gradient, and a fine accent line under it.
void DrawEngravedTitle(Canvas& canvas, int x, int y, std::string_view text, int scale) {
  const int height = kTitleGlyphHeight * scale;
  ForEachTitlePixel(text, scale, [&](int px, int py) { canvas.Blend(x + px, y + py + 1, Hex(0xFFFFFF, 0.85f)); });
  ForEachTitlePixel(text, scale, [&](int px, int py) {
    const float t = static_cast<float>(py) / (height - 1);
    canvas.Blend(x + px, y + py, Mix(Hex(0x3B5486), Hex(0x18223A), t));
  });
}

void DrawAccentLine(Canvas& canvas, int x, int y, int w) {
  for (int i = 0; i < w; ++i) {
    const float t = static_cast<float>(i) / (w - 1);
    const float fade = Clamp01(std::min(t, 1 - t) * 6);
    canvas.Blend(x + i, y, Hex(colour::kAccent, 0.9f * fade));
  }
}

struct TitleSpec {
  std::string_view text;
  int textY;  // top of the letters in the picture (the letters sit at y 26 on the page)
};

TitleSpec TitleFor(int variant) {
  switch (variant) {
    case kTitlePatternEditor: return {"PATTERN EDITOR", 11};
    case kTitleSequencer: return {"SEQUENCER", 11};
    case kTitleSoundBank: return {"SOUND BANK", 11};
    case kTitleWaveBank: return {"WAVE BANK", 4};
    case kTitleWaveEdit: return {"WAVE EDITOR", 6};
    case kTitleWaveFx: return {"WAVE FX", 11};
    case kTitleSample: return {"SAMPLE", 11};
    default: return {"", 0};
  }
}

}  // namespace

void PaintBack(Canvas& canvas, int /*variant*/) {
  const int w = canvas.width(), h = canvas.height();
  for (int y = 0; y < h; ++y) {
    const Rgba row = Mix(Hex(0xDDE2E9), Hex(0xCBD2DC), static_cast<float>(y) / (h - 1));
    for (int x = 0; x < w; ++x) {
      // Fine grain plus a faint diagonal weave, like matt moulded plastic.
      const float grain = (Grain(x, y, 17) - 0.5f) * 0.035f;
      const float weave = ((x + y) % 4 == 0) ? 0.012f : 0.0f;
      canvas.Set(x, y, Scale(row, 1.0f + grain + weave));
    }
  }
}

void PaintTitle(Canvas& canvas, int variant) {
  const TitleSpec spec = TitleFor(variant);
  const int width = TitleWidth(spec.text);
  const int x = (canvas.width() - width) / 2;
  DrawEngravedTitle(canvas, x, spec.textY, spec.text, 1);
  DrawAccentLine(canvas, x - 4, spec.textY + kTitleGlyphHeight + 1, width + 8);
}

void PaintLogo(Canvas& canvas, int /*variant*/) {
  const int w = canvas.width(), h = canvas.height();
  constexpr std::string_view kName = "QUAVREL";
  constexpr float kScale = 2.3f;
  const float nameWidth = (kName.size() * kTitleAdvance - 1) * kScale;
  const float nameX = std::floor((w - nameWidth) / 2), nameY = 2;
  // A sine sweep behind the name, fading at both ends.
  for (int x = 0; x < w; ++x) {
    const float t = static_cast<float>(x) / (w - 1);
    const float fade = Clamp01(std::min(t, 1 - t) * 5);
    const float y = 13.5f + 9.0f * std::sin(t * 3 * 2 * std::numbers::pi_v<float>) * (0.3f + 0.7f * fade);
    for (int j = 0; j < h; ++j) {
      const float d = std::fabs(j + 0.5f - y);
      canvas.Blend(x, j, Hex(colour::kAccentLight, 0.55f * fade * Clamp01(1.2f - d)));
    }
  }
  // The name, smoothly enlarged: a soft shadow, a dark rim, then a glossy
  // blue face whose upper half catches the light.
  const float textHeight = kTitleGlyphHeight * kScale;
  std::vector<float> cover(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) cover[static_cast<size_t>(y) * w + x] = SmoothTitleCoverage(kName, kScale, x - nameX, y - nameY);
  const auto coverAt = [&](int x, int y) {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : cover[static_cast<size_t>(y) * w + x];
  };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      canvas.Blend(x, y, Hex(0x0A1428, 0.35f * coverAt(x - 1, y - 2)));
      float rim = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) rim = std::max(rim, coverAt(x + dx, y + dy));
      canvas.Blend(x, y, Hex(0x12203E, rim));
      const float t = Clamp01((y + 0.5f - nameY) / textHeight);
      Rgba face = t < 0.5f ? Mix(Hex(0xCFE4FF), Hex(0x7DB0FF), t * 2) : Mix(Hex(0x3F7FE8), Hex(0x1E4A9E), (t - 0.5f) * 2);
      canvas.Blend(x, y, face, coverAt(x, y));
    }
  }
  // The tagline between two fine rules.
  constexpr std::string_view kTagline = "CHIP MUSIC TRACKER";
  const int tagWidth = TextWidth(kTagline);
  const int tagX = (w - tagWidth) / 2, tagY = 31;
  DrawText(canvas, tagX, tagY, kTagline, Hex(0x34466C));
  DrawAccentLine(canvas, tagX - 44, tagY + 2, 38);
  DrawAccentLine(canvas, tagX + tagWidth + 6, tagY + 2, 38);
}

}  // namespace quavrel::skin
