/*
 * Replaces Xlib's fatal error handler with one that prints the first ten errors and returns, so
 * the process carries on; later errors are dropped silently.
 */
#include "platform/desktop/x11_errors.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace quavrel::platform {

namespace {

int LogXError(Display* display, XErrorEvent* error) {
  static int reported = 0;
  if (reported++ < 10) {
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error ignored: %s (request %d, resource 0x%lx)\n", text, error->request_code,
                 error->resourceid);
  }
  return 0;
}

}  // namespace

void LogInsteadOfExitingOnXErrors() { XSetErrorHandler(&LogXError); }

}  // namespace quavrel::platform
