#pragma once
// Delivers platform events to the EventHandler, with the rules every
// implementation shares:
//  - a press counts only over the window's shape; a release only after a
//    reported press; a move over the shape, or anywhere while captured;
//  - while a modal dialog is open, pointer events are dropped, timer ticks,
//    buffer-done notices and repaints go through, and a close is held back:
//    when the outermost dialog ends it is handed to the platform's loop, so it
//    arrives after the code that opened the dialog has finished.

#include <functional>

#include "platform/event_handler.h"

namespace quavrel::platform {

class Window;

enum class EventKind { MouseDown, MouseMove, MouseUp, Paint, Timer, BufferDone, Close };

struct Event {
  EventKind kind;
  int x = 0;   // pointer events: window coordinates
  int y = 0;
  int id = 0;  // Timer: the timer id; BufferDone: the buffer index
};

class EventDispatcher {
 public:
  explicit EventDispatcher(const Window& window) : window_(window) {}

  void SetHandler(EventHandler* handler) { handler_ = handler; }
  EventHandler* Handler() const { return handler_; }

  // How the platform's loop takes a close held back by a dialog, to dispatch
  // it later as a Close event.
  void SetDeferredClose(std::function<void()> post) { postClose_ = std::move(post); }

  void Dispatch(const Event& event);

  // Modal dialogs bracket their loop with these (nesting is allowed).
  void BeginModal();
  void EndModal();
  bool InModal() const { return modalDepth_ > 0; }

  // True while a close is waiting for the open dialogs to end; a dialog loop
  // takes this as its cue to cancel.
  bool ClosePending() const { return closePending_; }

  bool ButtonHeld() const { return buttonHeld_; }

 private:
  bool Accept(const Event& event);  // applies the pointer rules above

  const Window& window_;
  EventHandler* handler_ = nullptr;
  std::function<void()> postClose_;
  int modalDepth_ = 0;
  bool closePending_ = false;
  bool buttonHeld_ = false;
};

// Keeps the dispatcher in modal mode for the lifetime of the scope.
class ModalScope {
 public:
  explicit ModalScope(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {
    dispatcher_.BeginModal();
  }
  ~ModalScope() { dispatcher_.EndModal(); }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  EventDispatcher& dispatcher_;
};

}  // namespace quavrel::platform
