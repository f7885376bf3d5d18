#pragma once
// What a dialog's own loop needs from the desktop platform.

#include <string>

namespace quavrel::platform {

class EventDispatcher;

class ModalHost {
 public:
  virtual ~ModalHost() = default;
  virtual EventDispatcher& Dispatcher() = 0;
  // Handles the events that arrive within `timeoutMs`.
  virtual void PumpEvents(int timeoutMs) = 0;
  // True when an open dialog should give up: the program is quitting or the
  // window was asked to close.
  virtual bool ShouldCancelDialogs() const = 0;
  // The X11 id of the program's window (decimal), empty off X11.
  virtual std::string ParentWindowId() const = 0;
};

}  // namespace quavrel::platform
