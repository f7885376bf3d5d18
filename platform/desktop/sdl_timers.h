#pragma once
// Timers on SDL's timer thread. Each tick pushes one event to the UI thread's
// queue; while a tick of a timer is waiting there, later ticks of it are
// dropped, so a busy UI thread sees one tick rather than a burst.

#include <SDL.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/timers.h"

namespace quavrel::platform {

class SdlTimers final : public Timers {
 public:
  explicit SdlTimers(Uint32 tickEventType);
  ~SdlTimers() override;
  SdlTimers(const SdlTimers&) = delete;
  SdlTimers& operator=(const SdlTimers&) = delete;

  bool Start(int id, int periodMs) override;
  void Kill(int id) override;
  int Period(int id) const override;

  // The timer id of a tick event, or nothing for a tick of a timer that has
  // been killed or restarted since.
  std::optional<int> AcceptTick(const SDL_UserEvent& event);

 private:
  // One run of one timer. Tickets stay allocated until the timer thread has
  // ended, since SDL may still be inside the callback of a removed timer.
  struct Ticket {
    Uint32 eventType;
    int id;
    int periodMs;
    SDL_TimerID sdlId = 0;
    std::atomic<bool> tickWaiting{false};
  };
  static Uint32 OnTick(Uint32 interval, void* param);

  Uint32 tickEventType_;
  bool ready_;
  std::map<int, Ticket*> running_;
  std::vector<std::unique_ptr<Ticket>> tickets_;
};

}  // namespace quavrel::platform
