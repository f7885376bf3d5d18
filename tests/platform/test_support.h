#pragma once
// Helpers of the platform tests: a handler that writes down what reaches it,
// running a platform's loop for a while, and a window drag done the way the
// shell does it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace quavrel::platform::testing {

class RecordingHandler : public EventHandler {
 public:
  std::vector<std::string> log;
  std::function<void(int, int)> onDown;
  std::function<void(int, int)> onMove;
  std::function<void(int)> onTimer;
  std::function<void(int)> onBufferDone;
  std::function<void()> onClose;

  void OnMouseDown(int x, int y) override {
    Write("down", x, y);
    if (onDown) onDown(x, y);
  }
  void OnMouseMove(int x, int y) override {
    Write("move", x, y);
    if (onMove) onMove(x, y);
  }
  void OnMouseUp(int x, int y) override { Write("up", x, y); }
  void OnPaint() override { log.push_back("paint"); }
  void OnTimer(int id) override {
    log.push_back("timer " + std::to_string(id));
    if (onTimer) onTimer(id);
  }
  void OnBufferDone(int index) override {
    log.push_back("buffer " + std::to_string(index));
    if (onBufferDone) onBufferDone(index);
  }
  void OnClose() override {
    log.push_back("close");
    if (onClose) onClose();
  }

  int Count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& entry : log) n += entry.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

 private:
  void Write(const char* what, int x, int y) {
    log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

// Runs the platform's event loop for about `ms` milliseconds (timer 9999).
inline void RunFor(Platform& platform, RecordingHandler& handler, int ms) {
  constexpr int kStopTimer = 9999;
  auto previous = handler.onTimer;
  handler.onTimer = [&platform, previous](int id) {
    if (id == kStopTimer) {
      platform.timers().Kill(kStopTimer);
      platform.Quit();
    } else if (previous) {
      previous(id);
    }
  };
  platform.timers().Start(kStopTimer, ms);
  platform.Run();
  handler.onTimer = previous;
}

// Runs the loop in short steps until `done` holds or about `timeoutMs` have
// passed; returns whether it holds. Tests on a real X server wait this way for
// what they caused, so that a busy machine only makes them slower.
inline bool RunUntil(Platform& platform, RecordingHandler& handler,
                     const std::function<bool()>& done, int timeoutMs = 5000) {
  for (int waited = 0; !done(); waited += 20) {
    if (waited >= timeoutMs) return false;
    RunFor(platform, handler, 20);
  }
  return true;
}

// A press starts a window drag (the pointer keeps its grip on the client
// position it pressed, mouse captured); each move puts the window under the
// pointer's screen position at that grip.
inline void DragWindowOnPress(Window& window, RecordingHandler& handler) {
  // The grip is the press's client position, taken from the event itself, so a press
  // that is handled late (a busy machine) still drags by the pointer's whole travel.
  auto grip = std::make_shared<std::optional<Point>>();
  handler.onDown = [&window, grip](int x, int y) {
    *grip = Point{x, y};
    window.CaptureMouse(true);
  };
  handler.onMove = [&window, grip](int, int) {
    const std::optional<Point> now = window.PointerOnScreen();
    if (!*grip || !now) return;
    window.MoveTo({now->x - (*grip)->x, now->y - (*grip)->y});
  };
}

}  // namespace quavrel::platform::testing
