/*
 * Plays 16-bit samples from two buffers that pass back and forth between SDL's audio thread and
 * the UI thread. Open picks a driver, and TryOpen starts the device with both buffers queued as
 * silence, so the first notices come without any action by the caller. OnAudio uses up a buffer
 * and PostNotice pushes an event; TakeNotices then hands the index to the caller, who refills
 * through Buffer and Queue. The queued flag says which side may touch the samples.
 */
#include "platform/desktop/sdl_sound_device.h"

#include <algorithm>
#include <cstring>

namespace quavrel::platform {

namespace {

constexpr const char* kSilentDriver = "dummy";

bool ValidFormat(const SoundFormat& format) {
  return format.rate >= 1000 && format.rate <= 192000 && (format.channels == 1 || format.channels == 2) &&
         format.framesPerBuffer > 0 && format.framesPerBuffer <= format.rate * 10;
}

}  // namespace

SdlSoundDevice::SdlSoundDevice(Uint32 noticeEventType, bool silentFallback)
    : noticeEventType_(noticeEventType), silentFallback_(silentFallback) {}

SdlSoundDevice::~SdlSoundDevice() {
  Close();
  StopDriver();
}

int SdlSoundDevice::CallbackFrames(int rate) {
  for (int ms = 1; ms <= 100; ++ms) {
    // At 48000 Hz, 5 ms is only 240 frames, so 6 ms and 288 are taken. At 1000 Hz even 100 ms
    // falls short of 256, which leaves 1024.
    const long long scaled = static_cast<long long>(rate) * ms;
    if (scaled % 1000 == 0 && scaled / 1000 >= 256) return static_cast<int>(scaled / 1000);
  }
  return 1024;
}

bool SdlSoundDevice::StartDriver(const char* name) {
  StopDriver();
  driverUp_ = SDL_AudioInit(name) == 0;
  return driverUp_;
}

void SdlSoundDevice::StopDriver() {
  if (driverUp_) SDL_AudioQuit();
  driverUp_ = false;
}

bool SdlSoundDevice::IsSilent() const {
  const char* driver = driverUp_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return driver != nullptr && std::strcmp(driver, kSilentDriver) == 0;
}

std::string SdlSoundDevice::DriverName() const {
  const char* driver = driverUp_ ? SDL_GetCurrentAudioDriver() : nullptr;
  return driver ? driver : "";
}

SoundResult SdlSoundDevice::Open(const SoundFormat& format) {
  Close();
  if (!ValidFormat(format)) return SoundResult::BadFormat;
  // The driver named by SDL_AUDIODRIVER, or SDL's first that works.
  if (!driverUp_) StartDriver(nullptr);
  SoundResult result = driverUp_ ? TryOpen(format) : SoundResult::NoDevices;
  // The silent driver replaces the first one and stays up, so later calls to Open use it directly.
  // If it cannot start either, the first failure is what gets returned.
  if (result != SoundResult::Ok && silentFallback_ && !IsSilent() &&
      StartDriver(kSilentDriver)) {
    result = TryOpen(format);
  }
  return result;
}

SoundResult SdlSoundDevice::TryOpen(const SoundFormat& format) {
  if (SDL_GetNumAudioDevices(0) == 0) return SoundResult::NoDevices;  // -1: cannot tell; try
  // Plain writes are enough here: the device is not open yet, so no audio thread is reading.
  for (int i = 0; i < kBufferCount; ++i) {
    playback_.samples[i].assign(static_cast<size_t>(format.framesPerBuffer) * format.channels, 0);
    playback_.queued[i].store(true);  // silence first
  }
  playback_.current.store(0);
  playback_.position = 0;
  playback_.doneMask.store(0);
  playback_.noticeWaiting.store(false);
  playback_.eventType = noticeEventType_;
  playback_.session = ++session_;

  SDL_AudioSpec want{};
  want.freq = format.rate;
  want.format = AUDIO_S16SYS;
  want.channels = static_cast<Uint8>(format.channels);
  // At most 19200 (100 ms at 192000 Hz), so the cast to 16 bits loses nothing.
  want.samples = static_cast<Uint16>(CallbackFrames(format.rate));
  want.callback = &SdlSoundDevice::OnAudio;
  want.userdata = &playback_;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) return SoundResult::OpenFailed;
  format_ = format;
  SDL_PauseAudioDevice(device_, 0);
  return SoundResult::Ok;
}

void SdlSoundDevice::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);  // waits for the audio thread to end
  device_ = 0;
  ++session_;  // notices already pushed belong to the closed session
  // Swapping with an empty vector frees the memory, which clear() would keep. It must come after
  // the device is closed, as OnAudio reads these samples.
  for (auto& samples : playback_.samples) std::vector<std::int16_t>().swap(samples);
}

std::span<std::int16_t> SdlSoundDevice::Buffer(int index) {
  if (device_ == 0 || index < 0 || index >= kBufferCount) return {};
  // Still queued means the audio thread may be reading it. The acquire pairs with the release in
  // OnAudio, so a cleared flag proves that reading is over.
  if (playback_.queued[index].load(std::memory_order_acquire)) return {};
  return playback_.samples[index];
}

bool SdlSoundDevice::Queue(int index) {
  if (device_ == 0 || index < 0 || index >= kBufferCount) return false;
  if (playback_.queued[index].load(std::memory_order_acquire)) return false;
  playback_.queued[index].store(true, std::memory_order_release);
  return true;
}

void SdlSoundDevice::OnAudio(void* user, Uint8* stream, int length) {
  Playback& p = *static_cast<Playback*>(user);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  size_t wanted = static_cast<size_t>(length) / sizeof(std::int16_t);
  while (wanted > 0) {
    const int index = p.current.load(std::memory_order_relaxed);
    if (!p.queued[index].load(std::memory_order_acquire)) {
      std::memset(out, 0, wanted * sizeof(std::int16_t));  // wait for it, playing silence
      break;
    }
    const std::vector<std::int16_t>& samples = p.samples[index];
    // A callback may span both buffers: with 882 samples wanted and 220 left in this one, the next
    // round takes 662 from the other, if it is queued.
    const size_t n = std::min(wanted, samples.size() - p.position);
    std::memcpy(out, samples.data() + p.position, n * sizeof(std::int16_t));
    out += n;
    wanted -= n;
    p.position += n;
    if (p.position == samples.size()) {
      p.position = 0;
      // The flag is cleared before the bit is set, so a handler told about this buffer finds that
      // Buffer already gives it out.
      p.queued[index].store(false, std::memory_order_release);
      p.doneMask.fetch_or(1u << index);
      p.current.store(1 - index, std::memory_order_relaxed);
    }
  }
  PostNotice(p);
}

// One notice event at a time; a notice that could not be pushed is tried
// again at the next callback.
void SdlSoundDevice::PostNotice(Playback& p) {
  if (p.doneMask.load() == 0 || p.noticeWaiting.exchange(true)) return;
  SDL_Event event{};
  event.type = p.eventType;
  event.user.code = static_cast<Sint32>(p.session);
  if (SDL_PushEvent(&event) != 1) p.noticeWaiting.store(false);
}

void SdlSoundDevice::TakeNotices(const SDL_UserEvent& event,
                                 const std::function<void(int)>& deliver) {
  if (device_ == 0 || static_cast<Uint32>(event.code) != session_) return;
  // Cleared before the mask is taken, so a buffer that ends between the two steps can post its own
  // notice at once. At worst that notice finds an empty mask and delivers nothing.
  playback_.noticeWaiting.store(false);
  const unsigned done = playback_.doneMask.exchange(0);
  // With both handed back, the one the audio thread now waits for went first.
  const int first = (done == 3u) ? playback_.current.load() : (done == 2u ? 1 : 0);
  const Uint32 session = session_;
  for (int i = 0, index = first; i < kBufferCount; ++i, index = 1 - index) {
    // The handler may close (or reopen) the device while handling the first.
    if ((done & (1u << index)) && device_ != 0 && session_ == session) deliver(index);
  }
}

}  // namespace quavrel::platform
