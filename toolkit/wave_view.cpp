/*
 * Maps between sample points and plot pixels in both directions. Drawing picks one point per
 * column and turns it into a row through Sample and RowOf; a stroke turns rows into values through
 * ValueOfRow and writes them with Store. Both use Step, whose 1/256-point units keep the column
 * positions fractional without floating point. The points stay in the caller's buffer, so that
 * buffer must stay alive and hold at least pointCount_ points of the chosen width while the view
 * can draw or be edited.
 */
#include "wave_view.h"

#include <utility>

#include "widget_manager.h"

namespace quavrel::toolkit {

WaveView::WaveView(WidgetManager& m, ControlId id, int x, int y, int w, int h, int plotX,
                   int plotY, int plotWidth, int plotHeight, int sampleFormat, int pointCount,
                   int bias, void* data, std::string_view backgroundImage)
    : Widget(m, id, x, y, w, h),
      plotX_(plotX),
      plotY_(plotY),
      plotWidth_(plotWidth),
      plotHeight_(plotHeight),
      sampleFormat_(sampleFormat),
      pointCount_(pointCount),
      bias_(bias),
      data_(data),
      background_(m.Images(), backgroundImage) {}

// Does no bounds check. Callers derive the index from a column below plotWidth_ times Step(),
// which keeps it below pointCount_.
std::int64_t WaveView::Sample(std::int64_t index) const {
  if (EightBit()) return static_cast<const std::int8_t*>(data_)[index];
  return static_cast<const std::int16_t*>(data_)[index];
}

// The bias moves signed samples to a range starting at 0. With 8 bits, bias 128 and height 100,
// -128 gives row 0, 0 gives row 50 and 127 gives row 99. The result is not clamped to the plot.
std::int64_t WaveView::RowOf(std::int64_t s) const {
  return (s + bias_) * plotHeight_ / (EightBit() ? 256 : 65536);
}

// The extra factor of 256 keeps fractions for the slope of a stroke. With 8 bits, bias 128 and
// height 100, row 30 gives 19660 - 32768 = -13108, about -51.2 samples. plotHeight_ must not be 0,
// which StrokeTo checks first.
std::int64_t WaveView::ValueOfRow(std::int64_t row) const {
  const std::int64_t scale = EightBit() ? 65536 : 16777216;
  return row * scale / plotHeight_ - static_cast<std::int64_t>(bias_) * 256;
}

// The shift rounds down: -13108 becomes -52, which RowOf would show at row 29 for bias 128 and
// height 100. Adding 1 stores -51, which shows at row 30, where it was drawn.
void WaveView::Store(void* buffer, std::int64_t index, std::int64_t value) const {
  // +1 and +256 make up for the truncation of the display mapping, so a stroke shows
  // where it was drawn. Values wrap to the sample width.
  if (EightBit())
    static_cast<std::int8_t*>(buffer)[index] = static_cast<std::int8_t>((value >> 8) + 1);
  else
    static_cast<std::int16_t*>(buffer)[index] = static_cast<std::int16_t>((value >> 8) + 256);
}

void WaveView::Draw(Surface& surface, int originX, int originY) {
  BlitImage(surface, background_.Image(), originX, originY);
  const int left = LeftIn(originX) + plotX_;
  const int top = TopIn(originY) + plotY_;
  DrawMarkers(surface, left, top);
  DrawWave(surface, left, top);
}

// Needs a point count but no data, so markers can appear without a wave. A marker of -1 is off;
// marker 256 of 512 points in a plot 200 wide stands at column 100.
void WaveView::DrawMarkers(Surface& surface, int left, int top) const {
  if (pointCount_ <= 0) return;
  for (int k = 0; k < 3; ++k) {
    if (markers_[k] == -1) continue;
    const std::int64_t mx = static_cast<std::int64_t>(markers_[k]) * plotWidth_ / pointCount_;
    for (int j = 0; j <= plotHeight_; ++j)
      surface.Plot(static_cast<int>(left + mx), top + j, kMarkerColours[k], Alpha());
  }
}

void WaveView::DrawWave(Surface& surface, int left, int top) const {
  if (!CanPlot()) return;
  const std::int64_t step = Step();
  for (int i = 0; i < plotWidth_; ++i) {
    // For 512 points in 200 columns the step is 655, so column 199 reads point 130345 >> 8 = 509.
    // Points between the columns are skipped; with fewer points than columns, neighbours repeat a
    // point.
    const std::int64_t row = RowOf(Sample((i * step) >> 8));
    surface.Plot(left + i, static_cast<int>(top + row), colour_, Alpha());
  }
}

void WaveView::HandlePointer(PointerAction action, int x, int y) {
  switch (action) {
    case PointerAction::Down:
      pressed_ = true;
      if (editable_)
        StrokeTo(x, y, true);
      else
        PickAt(x);  // last: the owner may rebuild the page
      break;
    case PointerAction::Move:
      if (pressed_ && editable_) StrokeTo(x, y, false);
      break;
    // Leaving ends the stroke as a release does, so later moves draw nothing until the next Down.
    case PointerAction::Leave:
    case PointerAction::Up:
      pressed_ = false;
      break;
  }
}

void WaveView::PickAt(int pointerX) {
  const std::int64_t px = static_cast<std::int64_t>(pointerX) - X() - plotX_;
  // The upper check also covers a plot width of 0, which would otherwise reach the division below.
  if (px < 0 || px >= plotWidth_) return;
  const auto index = static_cast<int>(px * pointCount_ / plotWidth_);
  Manager().Notify(Id(), WidgetEventKind::Pick, index, 0);
}

// Joins the previous and current pointer columns with a straight line, so a fast drag leaves no
// gaps. Pointers outside the plot are clamped to its edge and keep drawing there. The first call
// of a stroke starts and ends at the same column.
void WaveView::StrokeTo(int pointerX, int pointerY, bool startStroke) {
  if (!CanPlot() || plotHeight_ <= 0) return;
  const std::int64_t step = Step();
  if (step == 0) return;  // fewer points than 1/256 of the columns: nothing to write
  const int px = ClampTo(pointerX - X() - plotX_, 0, plotWidth_ - 1);
  const int py = ClampTo(pointerY - Y() - plotY_, 0, plotHeight_ - 1);
  if (startStroke) {
    lastX_ = px;
    lastY_ = py;
  }
  int x0 = lastX_, y0 = lastY_, x1 = px, y1 = py;
  // The write loop runs left to right, so a leftward stroke swaps its ends, rows included.
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const std::int64_t first = step * x0;
  // The range covers the whole of the last column. At step 655, columns 10 to 12 span 6550 to 8514
  // and write points 25 to 32. A step of 0 would make the length 0 and the slope a division by
  // zero.
  const std::int64_t last = (x1 + 1) * step - 1;
  const std::int64_t startValue = ValueOfRow(y0);
  const std::int64_t slope = ((ValueOfRow(y1) - startValue) * 256) / (last - first + 1);
  std::int64_t v = startValue;
  for (std::int64_t p = first; p <= last; p += 256) {
    Store(data_, p >> 8, v);
    if (mirrorData_) Store(mirrorData_, p >> 8, v);
    v += slope;
  }
  // Saves the pointer position, not the possibly swapped x1 and y1, so a leftward drag continues
  // from its newest end.
  lastX_ = px;
  lastY_ = py;
  MakeDirty();
}

std::intptr_t WaveView::ReadProperty(Property number) const {
  return number == Property::Colour ? colour_ : 0;
}

// Buffer and point count are set separately and unchecked, so when changing to a shorter buffer,
// set both before the next draw or stroke.
void WaveView::WriteProperty(Property number, std::intptr_t value) {
  const int word = static_cast<int>(value);
  switch (number) {
    case Property::Colour: colour_ = static_cast<std::uint32_t>(value); break;
    case Property::Data: data_ = reinterpret_cast<void*>(value); break;
    case Property::MirrorData: mirrorData_ = reinterpret_cast<void*>(value); break;
    case Property::PointCount: pointCount_ = word; break;
    case Property::Editable: editable_ = value != 0; break;
    case Property::Marker1: markers_[0] = word; break;
    case Property::Marker2: markers_[1] = word; break;
    case Property::Marker3: markers_[2] = word; break;
    default: break;
  }
}

}  // namespace quavrel::toolkit
