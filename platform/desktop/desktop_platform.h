#pragma once
// The platform on a Linux desktop: SDL2 for the window, input, timers and
// sound, X11 for the pointer during window drags, zenity for dialogs.
//
// Known to work on X11 (also Xvfb). With SDL_VIDEODRIVER=dummy the window is
// plain and invisible but presents, timers and sound timing still work; every
// dialog then fails (DialogStatus::Failed / MessageAnswer::Failed).

#include <memory>
#include <string>

#include "platform/platform.h"

namespace quavrel::platform {

struct DesktopOptions {
  std::string title = "Quavrel";  // the window's title, also of untitled dialogs
  int width = 369;
  int height = 680;
  // Without a usable sound card, open SDL's silent "dummy" output instead
  // (same timing). When false, Open reports the failure.
  bool silentSoundFallback = true;
};

// Starts SDL and opens the window. Returns null, with the reason in *error,
// when no window can be had (no display). Only one may exist at a time.
std::unique_ptr<Platform> CreateDesktopPlatform(const DesktopOptions& options, std::string* error);

}  // namespace quavrel::platform
