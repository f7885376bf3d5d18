#pragma once
// Xlib's default error handler ends the process. Some X errors are harmless
// races beyond the program's reach: SDL wakes its event loop by sending an
// event to the window from a second connection, and when the window is
// destroyed meanwhile (at exit) the server answers BadWindow, which Xlib
// reports when SDL closes that connection. Ending there would skip whatever
// the program still does at exit (saving its settings), so such errors are
// written to standard error instead.

namespace quavrel::platform {

// Installs that handler for every X connection of the process.
void LogInsteadOfExitingOnXErrors();

}  // namespace quavrel::platform
