#pragma once
// Periodic timers identified by the caller's ids; ticks reach
// EventHandler::OnTimer on the UI thread. A late UI thread gets one tick, not
// a burst: ticks of one timer never pile up.

namespace quavrel::platform {

class Timers {
 public:
  virtual ~Timers() = default;

  // Starts timer `id` with the given period, replacing a running timer of the
  // same id. A period of 0 or less starts nothing and returns false.
  virtual bool Start(int id, int periodMs) = 0;
  // Stops timer `id`; no tick of it arrives afterwards. Unknown ids are ignored.
  virtual void Kill(int id) = 0;
  // The period of running timer `id`, or 0 when it is not running.
  virtual int Period(int id) const = 0;
};

}  // namespace quavrel::platform
