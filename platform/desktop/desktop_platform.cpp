#include "platform/desktop/desktop_platform.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <optional>

#include "platform/desktop/modal_host.h"
#include "platform/desktop/sdl_sound_device.h"
#include "platform/desktop/sdl_timers.h"
#include "platform/desktop/sdl_window.h"
#include "platform/desktop/x11_errors.h"
#include "platform/desktop/x11_message_box.h"
#include "platform/desktop/zenity_dialogs.h"
#include "platform/event_dispatcher.h"

namespace quavrel::platform {

namespace {

constexpr int kCapturePollMs = 10;

std::atomic<bool> platformExists{false};

// SDL itself, started before and ended after everything else.
struct SdlSession {
  SdlSession() = default;
  ~SdlSession() { SDL_Quit(); }
};

struct EventTypes {
  Uint32 timerTick;
  Uint32 soundNotice;
};

void SetHints() {
  // The window surface must stay a plain X image: a texture framebuffer (or
  // a renderer) makes SDL recreate the X window and lose its shape.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A close request of the window arrives once, as a window event; SDL_QUIT
  // then means a signal.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
}

// Video drivers that show a window on the user's desktop.
bool ShowsWindows(const char* driver) {
  return driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);
}

// Starts SDL's video. When no desktop answers (DISPLAY unset, or its X server
// refusing the connection for a moment), SDL quietly falls back to its
// offscreen driver and the program would run with no window at all; that is
// retried a few times and then refused. A driver the user asked for by name
// (SDL_VIDEODRIVER, as tests do with "dummy") is always taken.
bool StartSdlOnADesktop(std::string* error) {
  constexpr int kAttempts = 3;
  constexpr Uint32 kRetryDelayMs = 200;
  const char* requested = SDL_getenv("SDL_VIDEODRIVER");
  for (int attempt = 1;; ++attempt) {
    SetHints();  // SDL_Quit clears them
    // Before SDL_Init: SDL's own handler passes errors on to the one it found,
    // and puts that one back when it closes its connections.
    LogInsteadOfExitingOnXErrors();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      if (error) *error = std::string("Could not start SDL: ") + SDL_GetError();
      return false;
    }
    if ((requested && *requested) || ShowsWindows(SDL_GetCurrentVideoDriver())) return true;
    SDL_Quit();
    if (attempt == kAttempts) {
      if (error) *error = "No desktop to open the window on (is DISPLAY set, and does its X server answer?)";
      return false;
    }
    SDL_Delay(kRetryDelayMs);
  }
}

class DesktopPlatform final : public Platform, private ModalHost {
 public:
  DesktopPlatform(const DesktopOptions& options, EventTypes types, std::unique_ptr<SdlWindow> window)
      : types_(types),
        window_(std::move(window)),
        dispatcher_(*window_),
        timers_(types.timerTick),
        sound_(types.soundNotice, options.silentSoundFallback),
        dialogs_(*this, &ShowX11MessageBox, options.title) {
    SDL_StopTextInput();  // the window takes no keyboard input
    dispatcher_.SetDeferredClose([] {
      SDL_Event close{};
      close.type = SDL_QUIT;
      SDL_PushEvent(&close);
    });
  }
  ~DesktopPlatform() override { platformExists.store(false); }

  Window& window() override { return *window_; }
  Timers& timers() override { return timers_; }
  SoundDevice& sound() override { return sound_; }
  Dialogs& dialogs() override { return dialogs_; }
  MonotonicClock& clock() override { return clock_; }
  void SetHandler(EventHandler* handler) override { dispatcher_.SetHandler(handler); }

  int Run() override {
    while (!quit_) PumpEvents(window_->MouseCaptured() ? kCapturePollMs : -1);
    quit_ = false;
    return 0;
  }
  void Quit() override { quit_ = true; }

 private:
  // ---- ModalHost ----
  EventDispatcher& Dispatcher() override { return dispatcher_; }
  // Waits up to timeoutMs (-1: for ever) for events and handles all that came.
  void PumpEvents(int timeoutMs) override {
    SDL_Event event;
    if (timeoutMs >= 0 && window_->MouseCaptured()) timeoutMs = std::min(timeoutMs, kCapturePollMs);
    if (SDL_WaitEventTimeout(&event, timeoutMs)) {
      Handle(event);
      while (SDL_PollEvent(&event)) Handle(event);
    }
    ReportCapturedPointer();
  }
  bool ShouldCancelDialogs() const override { return quit_ || dispatcher_.ClosePending(); }
  std::string ParentWindowId() const override { return window_->NativeId(); }

  void ReportCapturedPointer();

  // ---- translation of SDL events ----
  void Handle(const SDL_Event& event);
  void HandlePointer(const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  bool NextIsMotion();

  EventTypes types_;
  SdlSession session_;  // destroyed after every SDL object below: SDL_Quit runs last
  std::unique_ptr<SdlWindow> window_;
  EventDispatcher dispatcher_;
  SdlTimers timers_;
  SdlSoundDevice sound_;
  ZenityDialogs dialogs_;
  SteadyClock clock_;
  bool quit_ = false;
  std::optional<Point> lastCapturedPointer_;
};

// SDL drops a move that lands on the window-relative spot of the last one,
// which is what happens when the window has just been moved under the pointer
// by the same amount (a steady window drag). While the mouse is captured the
// pointer is therefore also watched directly, and such moves are reported.
void DesktopPlatform::ReportCapturedPointer() {
  if (!window_->MouseCaptured()) {
    lastCapturedPointer_.reset();
    return;
  }
  const std::optional<Point> pointer = window_->PointerOnScreen();
  if (!pointer || pointer == lastCapturedPointer_) return;
  const bool first = !lastCapturedPointer_;
  lastCapturedPointer_ = pointer;
  if (first) return;  // capture just began: the pointer has not moved yet
  const Point at = window_->Position();
  dispatcher_.Dispatch({EventKind::MouseMove, pointer->x - at.x, pointer->y - at.y});
}

bool DesktopPlatform::NextIsMotion() {
  SDL_Event next;
  return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
         next.type == SDL_MOUSEMOTION;
}

void DesktopPlatform::HandlePointer(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // Only the latest of a run of moves matters (as window systems coalesce them).
      if (event.motion.windowID != window_->SdlId() || NextIsMotion()) return;
      dispatcher_.Dispatch({EventKind::MouseMove, event.motion.x, event.motion.y});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
      if (event.button.windowID != window_->SdlId() || event.button.button != SDL_BUTTON_LEFT) return;
      const Point at = window_->PointerInWindow().value_or(Point{event.button.x, event.button.y});
      dispatcher_.Dispatch({event.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp,
                            at.x, at.y});
      break;
    }
  }
}

void DesktopPlatform::HandleWindowEvent(const SDL_WindowEvent& event) {
  if (event.windowID != window_->SdlId()) return;
  if (event.event == SDL_WINDOWEVENT_EXPOSED) {
    window_->ShowFrame();
    dispatcher_.Dispatch({EventKind::Paint});
  } else if (event.event == SDL_WINDOWEVENT_CLOSE) {
    dispatcher_.Dispatch({EventKind::Close});
  }
}

void DesktopPlatform::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandlePointer(event);
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return;
    case SDL_QUIT:  // SIGTERM or SIGINT
      dispatcher_.Dispatch({EventKind::Close});
      return;
    default:
      break;  // keys and text are ignored: the window takes no keyboard input
  }
  if (event.type == types_.timerTick) {
    if (const auto id = timers_.AcceptTick(event.user)) dispatcher_.Dispatch({EventKind::Timer, 0, 0, *id});
  } else if (event.type == types_.soundNotice) {
    sound_.TakeNotices(event.user, [this](int index) {
      dispatcher_.Dispatch({EventKind::BufferDone, 0, 0, index});
    });
  }
}

}  // namespace

std::unique_ptr<Platform> CreateDesktopPlatform(const DesktopOptions& options, std::string* error) {
  if (platformExists.exchange(true)) {
    if (error) *error = "A desktop platform exists already";
    return nullptr;
  }
  if (!StartSdlOnADesktop(error)) {
    platformExists.store(false);
    return nullptr;
  }
  const Uint32 first = SDL_RegisterEvents(2);
  auto window = first == static_cast<Uint32>(-1)
                    ? nullptr
                    : SdlWindow::Create(options.title, options.width, options.height, error);
  if (!window) {
    if (error && error->empty()) *error = "Could not register events";
    SDL_Quit();
    platformExists.store(false);
    return nullptr;
  }
  return std::make_unique<DesktopPlatform>(options, EventTypes{first, first + 1},
                                           std::move(window));
}

}  // namespace quavrel::platform
