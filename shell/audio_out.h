#pragma once
// The sound output: two buffers on the platform's sound device, each refilled
// by the Plinket mixer on the UI thread when the device hands it back, with a
// load check that stops the output when mixing cannot keep up.
//
// The format comes from the Settings the output was given; it is read at
// every Open, so a changed setting takes effect when the output is reopened.

#include <cstdint>

#include "engine/engine.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/sound_device.h"
#include "shell/settings.h"

namespace quavrel::shell {

// Durations are compared in a coarse unit of 65536 ticks of a 10 MHz counter
// (6.5536 ms): a time on `clock` converted to 10 MHz ticks (truncating), then
// shifted right by 16. Mixes shorter than the unit mostly measure 0, and two
// notices handled back to back (period 0, mix 0) do not count as overload.
std::int64_t CoarseTime(std::uint64_t ticks, std::uint64_t ticksPerSecond);

// True when a mix of `mix` coarse units in a period of `period` coarse units
// overloads the machine: mix / period > 0.99. A zero period with a non-zero
// mix counts as overloaded; 0 / 0 does not.
bool IsOverloaded(std::int64_t mix, std::int64_t period);

inline constexpr int kOverloadLimit = 5;  // overloaded buffers in a row that stop the output

class AudioOut {
 public:
  AudioOut(plinket::Engine& engine, platform::SoundDevice& device, platform::Dialogs& dialogs,
           const platform::MonotonicClock& clock, const Settings& settings)
      : engine_(engine), device_(device), dialogs_(dialogs), clock_(clock), settings_(settings) {}
  AudioOut(const AudioOut&) = delete;
  AudioOut& operator=(const AudioOut&) = delete;

  // Opens the device with the current settings (closing it first if open);
  // both buffers start out silent. Reports a failure with a message box.
  void Open();
  // Stops and closes the device. A notice still arriving afterwards is ignored.
  void Close();
  // The device handed buffer `index` back: mix into it, queue it, check the load.
  // Sets the audio tick in every case.
  void OnBufferDone(int index);

  // The engine's output stage rebuilt for the current subsong's channel count
  // (after that count changed), with the device closed meanwhile. With
  // `resetVoices` false the sounding notes are kept (a subsong was added).
  void ReinitEngineOutput(bool resetVoices = true);

  bool Running() const { return running_; }
  int OverloadCount() const { return overloadCount_; }
  std::uint64_t PreviousMixStart() const { return previousMixStart_; }
  bool AudioTick() const { return audioTick_; }
  void ClearAudioTick() { audioTick_ = false; }

 private:
  void MixInto(int index);
  void CheckLoad(std::uint64_t t0, std::uint64_t t1);
  void ReportOpenFailure(platform::SoundResult result);

  plinket::Engine& engine_;
  platform::SoundDevice& device_;
  platform::Dialogs& dialogs_;
  const platform::MonotonicClock& clock_;
  const Settings& settings_;
  bool running_ = false;            // a returned buffer is refilled and queued again
  int overloadCount_ = 0;           // overloaded buffers in a row, 0 .. kOverloadLimit - 1
  std::uint64_t previousMixStart_ = 0;  // clock time at the start of the previous mix
  bool audioTick_ = false;          // a buffer came back since the display last looked
};

}  // namespace quavrel::shell
