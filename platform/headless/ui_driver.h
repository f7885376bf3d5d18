#pragma once
// Drives a HeadlessPlatform the way a user would: pointer actions in window
// coordinates (exactly the coordinates the page layouts give) and screenshots.
//
//   HeadlessPlatform platform;
//   MainWindow program(platform);
//   UiDriver ui(platform);
//   ui.Click(230, 490);                  // press and release
//   ui.Press(310, 300); ui.DragTo(330, 320); ui.Release();
//   ui.Screenshot("start-page.png");

#include <string>

#include "platform/headless/headless_platform.h"

namespace quavrel::platform {

class UiDriver {
 public:
  explicit UiDriver(HeadlessPlatform& platform) : platform_(platform) {}

  // Moves the pointer without pressing (one move event, if it moved).
  void Hover(int x, int y);
  // Moves the pointer to (x, y), then presses the left button there.
  void Press(int x, int y);
  // Moves the pointer to (x, y) in `steps` equal moves (button state as is).
  // Coordinates are relative to the window where it is at each step, so a
  // window that follows the pointer sees the pointer move on the screen.
  void DragTo(int x, int y, int steps = 1);
  // Releases the left button where the pointer is.
  void Release();
  void Click(int x, int y);
  // Two presses and two releases, as a double click is delivered.
  void DoubleClick(int x, int y);

  Point Pointer() const { return platform_.window().Pointer(); }

  // Writes the window's picture as a PNG; pixels outside the shape are
  // transparent. False on an I/O error.
  bool Screenshot(const std::string& path) const;
  // Only the part `area` of the window (for instance the screen area).
  bool Screenshot(const std::string& path, const Rect& area) const;

 private:
  void Deliver(const Event& event);
  void MovePointer(int x, int y);

  HeadlessPlatform& platform_;
};

}  // namespace quavrel::platform
