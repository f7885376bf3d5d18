/*
 * Turns the events it overrides into short text entries and appends each to a public log before
 * calling the matching reaction, so the log keeps arrival order even when a reaction writes to it
 * or causes further events. Releases and paints have no reaction. Tests compare the whole log or
 * count entries by their beginning.
 */
#pragma once
// An EventHandler that writes down what reaches it, with optional reactions.

#include <functional>
#include <string>
#include <vector>

#include "platform/event_handler.h"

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
    // Searching backwards from position 0 can match only at the start, so "down" counts "down
    // 70,200", and "timer 1" would also count "timer 1234".
    for (const std::string& entry : log) n += entry.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

 private:
  void Write(const char* what, int x, int y) {
    log.push_back(std::string(what) + " " + std::to_string(x) + "," + std::to_string(y));
  }
};

}  // namespace quavrel::platform::testing
