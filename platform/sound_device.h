#pragma once
// The default sound output with two buffers played in turn.
//
// Open queues both buffers holding silence and starts playing. Whenever the
// device has played a buffer it hands it back with EventHandler::OnBufferDone
// (index) on the UI thread; the program fills Buffer(index) and calls
// Queue(index). A buffer not queued again in time is waited for while the
// device plays silence, so nothing is skipped or played twice.
//
// Where no sound card can be opened the device falls back to a silent output
// that keeps the same timing (IsSilent), so programs that follow playback on
// screen behave the same.

#include <cstdint>
#include <span>
#include <string>

namespace quavrel::platform {

// 16-bit signed samples, interleaved when stereo.
struct SoundFormat {
  int rate = 44100;           // frames per second
  int channels = 2;           // 1 or 2
  int framesPerBuffer = 2756;  // length of each of the two buffers
  friend bool operator==(const SoundFormat&, const SoundFormat&) = default;
};

enum class SoundResult {
  Ok,
  NoDevices,     // no output device exists (and no silent fallback could be had)
  NoSixteenBit,  // the device cannot play 16-bit samples
  OpenFailed,    // the device exists but could not be opened
  BadFormat,     // the format asked for is not one the device can be set to
};

class SoundDevice {
 public:
  static constexpr int kBufferCount = 2;

  virtual ~SoundDevice() = default;

  // Closes an open device first. On success both buffers are queued silent.
  virtual SoundResult Open(const SoundFormat& format) = 0;
  // Stops playback at once and frees the buffers; notices of the closed
  // session that are still under way are dropped. Harmless when closed.
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  virtual SoundFormat Format() const = 0;

  // The samples of a buffer that has been handed back and not queued again
  // (framesPerBuffer x channels); empty otherwise, or when closed.
  virtual std::span<std::int16_t> Buffer(int index) = 0;
  // Puts a handed-back buffer in line to be played. False if it was not handed back.
  virtual bool Queue(int index) = 0;

  // True when the output discards the sound (no sound card).
  virtual bool IsSilent() const = 0;
  // The name of the sound driver in use ("pulseaudio", "alsa", "dummy", ...),
  // empty when none is.
  virtual std::string DriverName() const = 0;
};

}  // namespace quavrel::platform
