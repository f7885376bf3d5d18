#include <X11/Xlib.h>

namespace quavrel::platform {
namespace {

bool errorSeen = false;

}  // namespace

bool ProvokeXError() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  // Chained in front of the handler in place, to see that the error came.
  static XErrorHandler installed = nullptr;
  installed = XSetErrorHandler([](Display* d, XErrorEvent* e) {
    errorSeen = true;
    return installed ? installed(d, e) : 0;
  });
  XDestroyWindow(display, 0x1);  // no such window
  XSync(display, False);
  XSetErrorHandler(installed);
  XCloseDisplay(display);
  return errorSeen;
}

}  // namespace quavrel::platform
