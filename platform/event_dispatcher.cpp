/*
 * Filters events by modal depth, window shape and button state, then passes what is left to the
 * handler. BeginModal and EndModal move the depth these rules read, and a close that comes in
 * between is kept as a flag until the depth is back to zero.
 */
#include "platform/event_dispatcher.h"

#include "platform/window.h"

namespace quavrel::platform {

bool EventDispatcher::Accept(const Event& event) {
  switch (event.kind) {
    case EventKind::MouseDown:
      if (modalDepth_ > 0 || !window_.IsInside(event.x, event.y)) return false;
      buttonHeld_ = true;
      return true;
    case EventKind::MouseUp:
      if (modalDepth_ > 0 || !buttonHeld_) return false;
      buttonHeld_ = false;
      return true;
    case EventKind::MouseMove:
      return modalDepth_ == 0 && (window_.MouseCaptured() || window_.IsInside(event.x, event.y));
    default:
      return true;
  }
}

void EventDispatcher::Dispatch(const Event& event) {
  if (event.kind == EventKind::Close && modalDepth_ > 0) {
    closePending_ = true;
    return;
  }
  // Accept goes first, so buttonHeld_ follows presses and releases even while no handler is set.
  if (!Accept(event) || handler_ == nullptr) return;
  switch (event.kind) {
    case EventKind::MouseDown: handler_->OnMouseDown(event.x, event.y); break;
    case EventKind::MouseMove: handler_->OnMouseMove(event.x, event.y); break;
    case EventKind::MouseUp: handler_->OnMouseUp(event.x, event.y); break;
    case EventKind::Paint: handler_->OnPaint(); break;
    case EventKind::Timer: handler_->OnTimer(event.id); break;
    case EventKind::BufferDone: handler_->OnBufferDone(event.id); break;
    case EventKind::Close: handler_->OnClose(); break;
  }
}

void EventDispatcher::BeginModal() {
  ++modalDepth_;
  buttonHeld_ = false;  // the release of a press made before the dialog is not ours
}

void EventDispatcher::EndModal() {
  if (modalDepth_ > 0) --modalDepth_;
  // With two nested dialogs the depth goes 2, 1, 0 and only the last step posts; several closes
  // held back give one post.
  if (modalDepth_ == 0 && closePending_) {
    closePending_ = false;
    if (postClose_) postClose_();
  }
}

}  // namespace quavrel::platform
