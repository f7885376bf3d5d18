#pragma once
// The sound device on SDL2 audio. SDL's audio thread plays the two buffers in
// turn; when one is used up it is marked handed back and a notice goes to the
// UI thread, which refills it and marks it queued (atomic flags with
// release/acquire, so buffer memory is never shared while being written).
// A buffer that is not queued when its turn comes is waited for with silence.

#include <SDL.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "platform/sound_device.h"

namespace quavrel::platform {

class SdlSoundDevice final : public SoundDevice {
 public:
  SdlSoundDevice(Uint32 noticeEventType, bool silentFallback);
  ~SdlSoundDevice() override;
  SdlSoundDevice(const SdlSoundDevice&) = delete;
  SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

  SoundResult Open(const SoundFormat& format) override;
  void Close() override;
  bool IsOpen() const override { return device_ != 0; }
  SoundFormat Format() const override { return format_; }
  std::span<std::int16_t> Buffer(int index) override;
  bool Queue(int index) override;
  bool IsSilent() const override;
  std::string DriverName() const override;

  // Calls `deliver` with the index of every buffer handed back since the last
  // notice, oldest first. Notices of an earlier (closed) session do nothing.
  void TakeNotices(const SDL_UserEvent& event, const std::function<void(int)>& deliver);

  // SDL's callback length for `rate`: a whole number of milliseconds where
  // possible (441 frames at 44100, 22050 and 11025 Hz), so that drivers which
  // pace themselves in milliseconds (dummy, disk) keep exact time.
  static int CallbackFrames(int rate);

 private:
  // What the audio thread shares with the UI thread.
  struct Playback {
    std::vector<std::int16_t> samples[kBufferCount];
    std::atomic<bool> queued[kBufferCount];
    std::atomic<int> current{0};       // the buffer being played or waited for
    size_t position = 0;               // audio thread only
    std::atomic<unsigned> doneMask{0};  // buffers handed back, not yet noticed
    std::atomic<bool> noticeWaiting{false};
    Uint32 eventType = 0;
    Uint32 session = 0;
  };
  static void OnAudio(void* user, Uint8* stream, int length);
  static void PostNotice(Playback& playback);

  bool StartDriver(const char* name);
  void StopDriver();
  SoundResult TryOpen(const SoundFormat& format);

  Uint32 noticeEventType_;
  bool silentFallback_;
  bool driverUp_ = false;
  SDL_AudioDeviceID device_ = 0;
  Uint32 session_ = 0;
  SoundFormat format_{};
  Playback playback_;
};

}  // namespace quavrel::platform
