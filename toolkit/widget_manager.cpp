/*
 * Owns the widget list, turns pointer input into widget actions and owner events, and repaints
 * what changed. A pointer entry subtracts the origin, finds a widget or reuses the captured one,
 * passes the action through the filter to that widget, reports to the owner's callback and ends
 * with a partial redraw. Filter, widget and callback may each rebuild the page, so serial numbers
 * are checked between those steps before a pointer is used again. Init comes first: until then the
 * pointer entries and Redraw return at once.
 */
#include "widget_manager.h"

#include <algorithm>

#include "basic_widgets.h"

namespace quavrel::toolkit {

WidgetManager::~WidgetManager() {
  // Widgets release their images into the cache, so they go first.
  RemoveWidgets(-1, -1);
}

void WidgetManager::Init(DisplayDevice* device, int originX, int originY, int width,
                         int height, std::uint32_t backgroundColour, WidgetCallback callback) {
  // The old page goes while the cache still has its previous device. The rectangles this marks
  // dirty are wiped further down.
  RemoveWidgets(-1, -1);
  device_ = device;
  images_.SetDevice(device);
  // Without a device a plain Surface serves as canvas, so Paint still draws but presents nothing.
  canvas_ = device ? device->CreateSurface() : std::make_unique<Surface>();
  originX_ = originX;
  originY_ = originY;
  width_ = width;
  height_ = height;
  callback_ = std::move(callback);
  captured_ = nullptr;
  filter_ = nullptr;
  hitLow_ = -1;
  hitHigh_ = -1;
  dirty_ = Rect{};
  AddPanel(kBackgroundId, 0, 0, width, height, backgroundColour);
  font_ = BitmapFont{};  // no image: text stays undrawn until SetFont
  active_ = true;
}

void WidgetManager::SetFont(const Surface* image, int glyphWidth, int glyphHeight, int spacing,
                            int firstChar, int endChar) {
  font_ = BitmapFont{image, glyphWidth, glyphHeight, spacing, firstChar, endChar};
}

void WidgetManager::SetHitRange(int low, int high) {
  hitLow_ = low;
  hitHigh_ = high;
}

void WidgetManager::Notify(ControlId id, WidgetEventKind kind, int x, int y) {
  if (callback_) callback_(id, kind, x, y);
}

void WidgetManager::SetProperty(ControlId id, Property number, std::intptr_t value) {
  // Indexing with a fresh size() each round stays valid if a widget adds others while taking the
  // property; a range-for iterator would dangle after a reallocation.
  for (std::size_t i = 0; i < widgets_.size(); ++i)
    if (widgets_[i]->Id() == id) widgets_[i]->SetProperty(number, value);
}

std::intptr_t WidgetManager::GetProperty(ControlId id, Property number) const {
  const Widget* widget = FindWidget(id);
  return widget ? widget->GetProperty(number) : 0;
}

void WidgetManager::RemoveWidgets(int first, int last) {
  // Both bounds are inclusive, unlike the hit range, whose upper bound is exclusive: (100, 109)
  // takes ten ids, (100, -1) takes 100 and above.
  const auto doomed = [first, last](ControlId id) {
    return first == -1 || (id >= first && (last == -1 || id <= last));
  };
  // Doomed widgets are moved aside and destroyed last, so no destructor runs while widgets_ is
  // half rebuilt. The kept ones stay in order, which painting and hit-testing depend on.
  std::vector<std::unique_ptr<Widget>> removed;
  std::vector<std::unique_ptr<Widget>> kept;
  kept.reserve(widgets_.size());
  for (auto& widget : widgets_) (doomed(widget->Id()) ? removed : kept).push_back(std::move(widget));
  widgets_ = std::move(kept);
  for (const auto& widget : removed) {
    Invalidate(widget->Bounds());
    // These are plain pointers into the list and would dangle once the widget is destroyed.
    if (captured_ == widget.get()) captured_ = nullptr;
    if (filter_ == widget.get()) filter_ = nullptr;
  }
  // The list is consistent again, so a destructor may call back into the manager.
  removed.clear();
}

void WidgetManager::MoveWidget(ControlId id, int x, int y) {
  for (auto& widget : widgets_)
    if (widget->Id() == id) widget->MoveTo(x, y);
}

void WidgetManager::InvalidateWidget(ControlId id) {
  for (auto& widget : widgets_)
    if (widget->Id() == id) widget->MakeDirty();
}

void WidgetManager::Invalidate(const Rect& rectangle) { dirty_ = dirty_.Union(rectangle); }

void WidgetManager::Redraw(bool full) {
  if (!active_) return;
  if (full) dirty_ = Rect{0, 0, width_, height_};
  if (dirty_.Empty()) return;
  // Widgets may lie partly outside the area (an upward pop-up, say); only the area
  // itself is ever painted and presented.
  const Rect area = dirty_.Intersection(Rect{0, 0, width_, height_});
  if (!area.Empty()) Paint(area);
  dirty_ = Rect{};
}

void WidgetManager::Paint(const Rect& area) {
  if (!canvas_->Create(area.Width(), area.Height())) return;
  for (std::size_t i = 0; i < widgets_.size(); ++i) {
    Widget& widget = *widgets_[i];
    // The canvas covers just the area, so widgets get its top-left corner as the offset to draw
    // against.
    if (widget.Bounds().Intersects(area)) widget.Draw(*canvas_, area.left, area.top);
  }
  if (device_)
    device_->Present(*canvas_, 0, 0, originX_ + area.left, originY_ + area.top, area.Width(),
                     area.Height());
}

Widget* WidgetManager::FindWidget(ControlId id) const {
  for (const auto& widget : widgets_)
    if (widget->Id() == id) return widget.get();
  return nullptr;
}

bool WidgetManager::Contains(std::uint64_t serial) const {
  return std::any_of(widgets_.begin(), widgets_.end(),
                     [serial](const auto& widget) { return widget->Serial() == serial; });
}

Widget* WidgetManager::HitTest(int x, int y, bool pressing) const {
  // Later widgets lie on top, so the loop runs to the end and the last match wins.
  Widget* hit = nullptr;
  for (const auto& widget : widgets_) {
    // Disabled widgets are skipped for presses only. One that is disabled while held down can
    // still be found on release.
    if (pressing && widget->GetProperty(Property::Enabled) == 0) continue;
    if (hitLow_ != -1 && (widget->Id() < hitLow_ || widget->Id() >= hitHigh_)) continue;
    // Strict on all four sides: the outermost pixels of a widget do not react.
    const std::int64_t left = widget->X(), top = widget->Y();
    // With X 10 and width 72, x reacts from 11 to 81. The 64-bit edges keep the sum from
    // overflowing.
    if (x > left && x < left + widget->Width() && y > top && y < top + widget->Height())
      hit = widget.get();
  }
  return hit;
}

bool WidgetManager::Deliver(Widget& widget, PointerAction action, int x, int y) {
  // Read before the filter runs, because the filter may remove the widget and leave the reference
  // dangling. A widget gone by then is skipped, yet the result is still true: false means a veto,
  // and NotifyIfPresent does its own check.
  const std::uint64_t serial = widget.Serial();
  if (filter_ && !filter_->Accepts(widget.Id(), action, x, y)) return false;
  if (Contains(serial)) widget.HandlePointer(action, x, y);
  return true;
}

void WidgetManager::NotifyIfPresent(std::uint64_t serial, ControlId id, WidgetEventKind kind,
                                    int x, int y) {
  // The owner's handler of an earlier event may have rebuilt the page.
  if (Contains(serial)) Notify(id, kind, x, y);
}

void WidgetManager::MouseDown(int x, int y) {
  if (!active_) return;
  x -= originX_;
  y -= originY_;
  if (captured_) {  // its release was lost
    // The lost widget gets a Leave but the owner hears no Release. Capture ends even if the filter
    // vetoes.
    Widget* lost = captured_;
    Deliver(*lost, PointerAction::Leave, x, y);
    captured_ = nullptr;
  }
  if (Widget* hit = HitTest(x, y, true)) {
    // Captured before delivery, so that RemoveWidgets can clear the pointer if a handler removes
    // the widget.
    captured_ = hit;
    const std::uint64_t serial = hit->Serial();
    const ControlId id = hit->Id();
    if (Deliver(*hit, PointerAction::Down, x, y))
      NotifyIfPresent(serial, id, WidgetEventKind::Press, x, y);
  }
  Redraw(false);
}

void WidgetManager::MouseUp(int x, int y) {
  if (!active_ || captured_ == nullptr) return;
  x -= originX_;
  y -= originY_;
  Widget* widget = captured_;
  // Serial and id are copied now, since the widget may no longer exist when the owner is notified.
  const std::uint64_t serial = widget->Serial();
  const ControlId id = widget->Id();
  // A release over the widget gives Click, then Release; anywhere else, or under another widget,
  // it gives Release alone.
  if (HitTest(x, y, false) == widget) {
    if (Deliver(*widget, PointerAction::Up, x, y)) {
      NotifyIfPresent(serial, id, WidgetEventKind::Click, x, y);
      NotifyIfPresent(serial, id, WidgetEventKind::Release, x, y);
    }
  } else if (Deliver(*widget, PointerAction::Leave, x, y)) {
    NotifyIfPresent(serial, id, WidgetEventKind::Release, x, y);
  }
  captured_ = nullptr;
  Redraw(false);
}

void WidgetManager::MouseMove(int x, int y) {
  if (!active_ || captured_ == nullptr) return;
  x -= originX_;
  y -= originY_;
  // The captured widget receives moves wherever the pointer is, so a drag may leave its bounds.
  Widget* widget = captured_;
  const std::uint64_t serial = widget->Serial();
  const ControlId id = widget->Id();
  if (Deliver(*widget, PointerAction::Move, x, y))
    NotifyIfPresent(serial, id, WidgetEventKind::Drag, x, y);
  Redraw(false);
}

void WidgetManager::DrawText(Surface& surface, int x, int y, int width, int height,
                             const char* text, int alpha, std::uint32_t colour) const {
  // The qualifier selects the free function; the bare name would find this member instead.
  toolkit::DrawText(surface, font_, x, y, width, height, text, alpha, colour);
}

}  // namespace quavrel::toolkit
