/*
 * Runs periodic timers whose callback, on SDL's timer thread, pushes an event carrying its ticket.
 * The UI thread passes that event to AcceptTick, which clears the ticket's waiting flag so that
 * the next tick can be queued. The flag is the one field both threads change; the callback never
 * touches the map of running timers.
 */
#include "platform/desktop/sdl_timers.h"

namespace quavrel::platform {

SdlTimers::SdlTimers(Uint32 tickEventType)
    : tickEventType_(tickEventType), ready_(SDL_InitSubSystem(SDL_INIT_TIMER) == 0) {}

SdlTimers::~SdlTimers() {
  for (const auto& [id, ticket] : running_) SDL_RemoveTimer(ticket->sdlId);
  running_.clear();
  // Ends the timer thread (this is the only user of the timer subsystem), so
  // no callback can touch a ticket once they are freed.
  if (ready_) SDL_QuitSubSystem(SDL_INIT_TIMER);
}

Uint32 SdlTimers::OnTick(Uint32 interval, void* param) {
  auto* ticket = static_cast<Ticket*>(param);
  if (!ticket->tickWaiting.exchange(true)) {
    SDL_Event event{};
    event.type = ticket->eventType;
    event.user.code = ticket->id;
    event.user.data1 = ticket;
    if (SDL_PushEvent(&event) != 1) ticket->tickWaiting.store(false);
  }
  // Returning the interval keeps the timer repeating; zero would end it.
  return interval;
}

bool SdlTimers::Start(int id, int periodMs) {
  Kill(id);
  if (periodMs <= 0 || !ready_) return false;
  auto ticket = std::make_unique<Ticket>();
  ticket->eventType = tickEventType_;
  ticket->id = id;
  ticket->periodMs = periodMs;
  // The fields the callback reads are set before this call, since a tick may fire before it
  // returns.
  ticket->sdlId = SDL_AddTimer(static_cast<Uint32>(periodMs), &SdlTimers::OnTick, ticket.get());
  if (ticket->sdlId == 0) return false;
  running_[id] = ticket.get();
  tickets_.push_back(std::move(ticket));
  return true;
}

void SdlTimers::Kill(int id) {
  const auto it = running_.find(id);
  if (it == running_.end()) return;
  SDL_RemoveTimer(it->second->sdlId);
  running_.erase(it);
}

int SdlTimers::Period(int id) const {
  const auto it = running_.find(id);
  return it == running_.end() ? 0 : it->second->periodMs;
}

std::optional<int> SdlTimers::AcceptTick(const SDL_UserEvent& event) {
  auto* ticket = static_cast<Ticket*>(event.data1);
  const auto it = running_.find(event.code);
  // The id alone is not enough: after a restart it maps to a new ticket, and a tick queued by the
  // old run must be refused.
  if (it == running_.end() || it->second != ticket) return std::nullopt;
  ticket->tickWaiting.store(false);
  return ticket->id;
}

}  // namespace quavrel::platform
