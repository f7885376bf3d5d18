#pragma once
// A user's session on the instrument page: the start page left, the page opened
// from the menu bar's instrument tab, and the gestures its controls take.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/engine.h"
#include "shell/preview_binding.h"
#include "shell_session.h"
#include "toolkit/widget.h"

namespace quavrel::shell::testing {

class InstrumentPageSession : public ShellSession {
 protected:
  void SetUp() override {
    ShellSession::SetUp();
    PressStart();
    OpenInstrumentPage();
  }

  void OpenInstrumentPage() { ClickWidget(115, 0, 15, 24); }

  plinket::Instrument& Instrument(int number) { return engine->song.instruments.at(number - 1); }
  plinket::Instrument& Current() { return Instrument(window->Shared().currentInstrument); }
  int Count() const { return static_cast<int>(engine->song.instruments.size()); }
  toolkit::Widget& Widget(ControlId id) {
    toolkit::Widget* w = window->Widgets().FindWidget(id);
    if (!w) throw std::runtime_error("no widget " + std::to_string(id));
    return *w;
  }
  int Value(ControlId id) {
    return static_cast<int>(window->Widgets().GetProperty(id, toolkit::Property::Value));
  }

  // Presses at (x, y) of the screen, drags by (dx, dy) and lets go.
  void Drag(int x, int y, int dx, int dy) {
    const platform::Point p = OnScreen(x, y);
    ui.Press(p.x, p.y);
    ui.DragTo(p.x + dx, p.y + dy);
    ui.Release();
  }

  // Turns the 40 x 40 knob at (x, y) to `value` of 0..255 as a user does: the
  // pointer pressed on the knob and moved to a point at the angle of that value
  // (straight up is the middle of the range, level with the middle on the left
  // the minimum and on the right the maximum). The point is the first one found
  // within reach (inside the window) that gives exactly `value`.
  void TurnKnob(int x, int y, int value) {
    const platform::Point middle = OnScreen(x + 20, y + 20);
    ui.Press(middle.x, middle.y);
    for (int reach = 60; reach >= 20; --reach) {
      for (int along = -reach; along <= reach; ++along) {
        // The four sides of the square at this reach.
        for (const auto& [dx, dy] : {std::pair{along, -reach}, std::pair{along, reach},
                                    std::pair{-reach, along}, std::pair{reach, along}}) {
          const int px = middle.x + dx, py = middle.y + dy;
          if (px < 0 || py < 0 || px >= 369 || py >= 680) continue;
          if (KnobValue(dx, dy) != value) continue;
          ui.DragTo(px, py);
          ui.Release();
          return;
        }
      }
    }
    ADD_FAILURE() << "no pointer position turns the knob to " << value;
    ui.Release();
  }

  // The value a 0..255 knob takes with the pointer at (dx, dy) from its middle.
  static int KnobValue(int dx, int dy) {
    const double length = std::sqrt(double(dx) * dx + double(dy) * dy);
    const double angle = std::acos((-dy * 20.0) / (length * 20.0));
    const float delta = static_cast<float>(angle * 255 * (1 / std::numbers::pi));
    const int value = static_cast<int>(dx > 0 ? 127 + delta : 127 - delta);
    return std::clamp(value, 0, 255);
  }

  // Plays the preview note with the lower left round button of the device.
  void PressHardwareButton() { ui.Click(119, 596); }

  // White as the views plot (blending at full alpha may round a step down).
  static bool NearWhite(std::uint32_t pixel) {
    return (pixel >> 16 & 0xFF) >= 0xF0 && (pixel >> 8 & 0xFF) >= 0xF0 && (pixel & 0xFF) >= 0xF0;
  }

  // True when the 64 x 64 wave view at (x, y) of the screen shows `wave`: a
  // white point in each of its 42 plot columns where that wave puts it.
  bool ViewShows(int x, int y, const plinket::Wave& wave) {
    constexpr int kPlotX = 7, kPlotY = 4, kPlotWidth = 42, kPlotHeight = 48;
    const int step = 256 * 256 / kPlotWidth;
    for (int i = 0; i < kPlotWidth; ++i) {
      const int s = wave[static_cast<size_t>((i * step) >> 8)];
      const int row = (s + 32768) * kPlotHeight / 65536;
      if (!NearWhite(ScreenPixel(x + kPlotX + i, y + kPlotY + row))) return false;
    }
    return true;
  }
};

}  // namespace quavrel::shell::testing
