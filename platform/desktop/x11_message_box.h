#pragma once
// A plain message box drawn with Xlib and its core font, for when zenity is
// missing. (SDL's own message box is no help there: on X11 it runs zenity too.)
// It runs on the UI thread: the caller's pump keeps the program's events
// flowing between the box's own.

#include <functional>

#include "platform/dialogs.h"

namespace quavrel::platform {

// Shows the box until a button, Return (Yes/OK), Escape or the window's close
// (No/OK) answers it. `pump` is called between looks at the box's events and
// returns false when the box should give up (the box then answers No/OK).
// Failed when no X display can be opened.
MessageAnswer ShowX11MessageBox(const MessageRequest& request, const std::function<bool()>& pump);

}  // namespace quavrel::platform
