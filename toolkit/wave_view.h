#pragma once
// A plot of signed 8- or 16-bit points (not owned) over a background image, with up
// to three marker lines. Editable views let the mouse draw into the points (and into
// a mirror buffer); read-only views report the point under a press as Pick.
//
// The plot samples the data by a fixed-point step, one pixel per column, so large
// sample values are drawn low in the plot. With no data, no points or an empty plot
// rectangle, the view draws only its background and ignores drawing strokes.

#include <cstdint>
#include <string_view>

#include "image_cache.h"
#include "widget.h"

namespace quavrel::toolkit {

class WaveView final : public Widget {
 public:
  static constexpr std::uint32_t kMarkerColours[3] = {0x00FFFF, 0xFFFF00, 0xFF0000};

  WaveView(WidgetManager& m, ControlId id, int x, int y, int w, int h, int plotX, int plotY,
           int plotWidth, int plotHeight, int sampleFormat, int pointCount, int bias, void* data,
           std::string_view backgroundImage);

  void HandlePointer(PointerAction action, int x, int y) override;
  void Draw(Surface& surface, int originX, int originY) override;

  // What the view shows, and where it mirrors strokes (for inspection).
  const void* ShownData() const { return data_; }
  const void* MirrorBuffer() const { return mirrorData_; }

 protected:
  std::intptr_t ReadProperty(Property number) const override;
  void WriteProperty(Property number, std::intptr_t value) override;

 private:
  bool EightBit() const { return sampleFormat_ == 1; }
  bool CanPlot() const { return data_ != nullptr && pointCount_ > 0 && plotWidth_ > 0; }
  // Points per plot column in 1/256 point.
  std::int64_t Step() const { return static_cast<std::int64_t>(pointCount_) * 256 / plotWidth_; }
  std::int64_t Sample(std::int64_t index) const;
  // Row of the plot at which the sample `s` is drawn.
  std::int64_t RowOf(std::int64_t s) const;
  // The inverse of RowOf in 1/256 sample: the value a stroke through plot row `row` stores.
  std::int64_t ValueOfRow(std::int64_t row) const;
  void Store(void* buffer, std::int64_t index, std::int64_t value) const;
  void DrawMarkers(Surface& surface, int left, int top) const;
  void DrawWave(Surface& surface, int left, int top) const;
  // Draws a stroke from the last point to the pointer into the data.
  void StrokeTo(int pointerX, int pointerY, bool startStroke);
  void PickAt(int pointerX);

  bool pressed_ = false;
  std::uint32_t colour_ = 0;
  int plotX_;
  int plotY_;
  int plotWidth_;
  int plotHeight_;
  int sampleFormat_;
  int pointCount_;
  int bias_;
  void* data_;
  void* mirrorData_ = nullptr;
  int lastX_ = 0;
  int lastY_ = 0;
  bool editable_ = true;
  int markers_[3] = {-1, -1, -1};
  SkinImage background_;
};

}  // namespace quavrel::toolkit
