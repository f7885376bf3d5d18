#pragma once
// The services a program gets from the platform, and its event loop.
//
// A desktop program (see desktop_platform.h):
//
//   auto platform = CreateDesktopPlatform({}, &error);
//   MyWindow program(*platform);          // implements EventHandler
//   platform->SetHandler(&program);
//   program.Start();                      // SetShape, SetBody, Open sound, Start timers...
//   return platform->Run();               // until program calls Quit (e.g. in OnClose)
//
// Tests use HeadlessPlatform (headless_platform.h) with the same interfaces.

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/event_handler.h"
#include "platform/sound_device.h"
#include "platform/timers.h"
#include "platform/window.h"

namespace quavrel::platform {

class Platform {
 public:
  virtual ~Platform() = default;

  virtual Window& window() = 0;
  virtual Timers& timers() = 0;
  virtual SoundDevice& sound() = 0;
  virtual Dialogs& dialogs() = 0;
  virtual MonotonicClock& clock() = 0;

  // The receiver of every event, also of those handled inside a dialog's loop.
  // Events that arrive while no handler is set are dropped.
  virtual void SetHandler(EventHandler* handler) = 0;

  // Handles events until Quit is called; returns 0.
  virtual int Run() = 0;
  // Makes Run return once the current event has been handled; an open dialog
  // is cancelled.
  virtual void Quit() = 0;
};

}  // namespace quavrel::platform
