#pragma once
// What the program (the shell's main window) receives from the platform.
//
// Every call arrives on the UI thread, one at a time: from Platform::Run, or
// from the loop a modal dialog runs while it is open. Mouse positions are in
// window (client) coordinates; they may lie outside the window while the mouse
// is captured.

namespace quavrel::platform {

class EventHandler {
 public:
  virtual ~EventHandler() = default;

  // The left button went down over the window's shape. A double click arrives
  // as a second press. Other buttons are not reported.
  virtual void OnMouseDown(int x, int y) { (void)x, (void)y; }
  // The pointer moved: over the shape, or anywhere while the mouse is captured.
  virtual void OnMouseMove(int x, int y) { (void)x, (void)y; }
  // The left button went up after a press that was reported.
  virtual void OnMouseUp(int x, int y) { (void)x, (void)y; }

  // The window was uncovered. The platform has already shown the last body and
  // presented pixels again; the handler may present fresh ones.
  virtual void OnPaint() {}

  // A tick of a timer started with Timers::Start.
  virtual void OnTimer(int id) { (void)id; }

  // The sound device has played buffer `index` and hands it back: fill
  // SoundDevice::Buffer(index) and Queue(index) it again.
  virtual void OnBufferDone(int index) { (void)index; }

  // The desktop asked the window to close, or the process got SIGTERM/SIGINT.
  // Call Platform::Quit to end Run; ignoring it keeps the program running.
  // A close asked for while a dialog is open cancels the dialog and arrives
  // from the event loop once the code that opened the dialog has returned.
  virtual void OnClose() {}
};

}  // namespace quavrel::platform
