/*
 * Opens the sound device in the format the settings give and keeps it fed: each buffer that comes
 * back goes through OnBufferDone to MixInto, which fills and queues it, and then to CheckLoad,
 * which compares the mixing time with the time since the previous mix began. The running_ flag
 * gates this path, so buffers returned after Close are not refilled. A long enough run of
 * overloaded buffers closes the device and tells the user. ReinitEngineOutput closes and reopens
 * the device around a rebuild of the engine's output stage.
 */
#include "shell/audio_out.h"

#include <cmath>
#include <mutex>

#include "engine/engine.h"
#include "engine/mixer.h"

namespace quavrel::shell {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;
using platform::SoundResult;

constexpr std::uint64_t kReferenceCounterHz = 10'000'000;
constexpr int kCoarseShift = 16;

const MessageRequest kNoDevices{"", "There are no audio devices on your system",
                                MessageIcon::None, MessageButtons::Ok};
const MessageRequest kNoSixteenBit{"", "Your audio device does not support 16 bit",
                                   MessageIcon::None, MessageButtons::Ok};
const MessageRequest kOpenFailed{"Notification", "Could not open the audio device!",
                                 MessageIcon::None, MessageButtons::Ok};
const MessageRequest kOverloaded{
    "IMPORTANT",
    "Playback has stopped.\n It took too much processor power to play this song.\n"
    "Please use a lower quality setting (e.g mono or lower frequency)",
    MessageIcon::None, MessageButtons::Ok};

}  // namespace

std::int64_t CoarseTime(std::uint64_t ticks, std::uint64_t ticksPerSecond) {
  // With no usable clock rate every time becomes 0, so CheckLoad sees 0 / 0 and never reports an
  // overload.
  if (ticksPerSecond == 0) return 0;
  // The product needs 128 bits: on a nanosecond counter, ticks * 10,000,000 outgrows 64 bits after
  // about 31 minutes.
  const unsigned __int128 referenceTicks =
      static_cast<unsigned __int128>(ticks) * kReferenceCounterHz / ticksPerSecond;
  return static_cast<std::int64_t>(referenceTicks >> kCoarseShift);
}

bool IsOverloaded(std::int64_t mix, std::int64_t period) {
  // With periods of up to 100 units this means mix >= period: 99 / 100 passes, 1 / 1 does not.
  const double ratio = static_cast<double>(mix) / static_cast<double>(period);
  return ratio > 0.99;  // false for NaN (0 / 0); +inf for a zero period
}

void AudioOut::Open() {
  if (device_.IsOpen()) Close();
  const platform::SoundFormat format{settings_.frequency, settings_.channels,
                                     settings_.FramesPerBuffer()};
  const SoundResult result = device_.Open(format);
  if (result != SoundResult::Ok) return ReportOpenFailure(result);
  // Set only on success, so after a failed open OnBufferDone mixes nothing.
  running_ = true;
}

void AudioOut::ReportOpenFailure(SoundResult result) {
  switch (result) {
    case SoundResult::NoDevices: dialogs_.ShowMessage(kNoDevices); break;
    case SoundResult::NoSixteenBit: dialogs_.ShowMessage(kNoSixteenBit); break;
    default: dialogs_.ShowMessage(kOpenFailed); break;
  }
}

void AudioOut::Close() {
  running_ = false;
  device_.Close();
}

void AudioOut::OnBufferDone(int index) {
  if (running_) MixInto(index);
  audioTick_ = true;
}

void AudioOut::MixInto(int index) {
  const std::span<std::int16_t> samples = device_.Buffer(index);
  const int channels = device_.Format().channels;
  if (samples.empty() || channels < 1) return;  // not a buffer of this session
  const auto frames = static_cast<int>(samples.size()) / channels;
  const std::uint64_t t0 = clock_.Now();
  plinket::Mix(engine_, samples.data(), frames, device_.Format().rate, settings_.quality + 1, channels);
  const std::uint64_t t1 = clock_.Now();
  // Queued before the load check, because CheckLoad may close the device.
  device_.Queue(index);
  CheckLoad(t0, t1);
  // Stored last, since CheckLoad still needs the start of the mix before this one.
  previousMixStart_ = t0;
}

void AudioOut::CheckLoad(std::uint64_t t0, std::uint64_t t1) {
  const std::uint64_t hz = clock_.TicksPerSecond();
  const std::int64_t start = CoarseTime(t0, hz);
  // Both ends are truncated before subtracting, so even a tiny mix counts as 1 if it crosses a
  // unit boundary: at 10 MHz, ticks 65535 to 65537 give 1 - 0.
  const std::int64_t mix = CoarseTime(t1, hz) - start;
  const std::int64_t period = start - CoarseTime(previousMixStart_, hz);
  if (!IsOverloaded(mix, period)) {
    // One buffer in time clears the whole run; only consecutive overloads add up.
    overloadCount_ = 0;
  } else if (overloadCount_ < kOverloadLimit - 1) {
    ++overloadCount_;
  } else {
    // Reached with the count at 4, on the fifth overload in a row. The device is closed and the
    // count cleared before the message box, so a buffer returned while it shows is not mixed.
    Close();
    overloadCount_ = 0;
    dialogs_.ShowMessage(kOverloaded);
  }
}

void AudioOut::ReinitEngineOutput(bool resetVoices) {
  plinket::Engine& engine = engine_;
  {
    std::lock_guard lock(engine.lock);
    Close();
    plinket::ReleaseOutputStage(engine);
    const plinket::Subsong* subsong = engine.CurrentSubsong();
    // The count must be set before InitOutputStage rebuilds the stage; without a current subsong
    // it is 0.
    plinket::SetActiveChannelCount(engine, subsong ? subsong->channelCount : 0);
    if (resetVoices) plinket::ResetVoices(engine);
    plinket::InitOutputStage(engine);
  }
  // Outside the lock, so a failure message box does not appear while the engine is locked.
  Open();
}

}  // namespace quavrel::shell
