// The mixer: turns the voices into 16-bit PCM, with echo, amplification, clipping and
// the de-click crossfade at tick boundaries.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"

namespace plinket {

// True for the formats the mixer renders: rate 44100, 22050 or 11025, quality 1..3
// (1 and 2 interpolate and de-click, 3 reads the nearest point), channels 1 (mono) or
// 2 (interleaved stereo), frames >= 0.
bool ValidMixArguments(int frames, int rate, int quality, int channels);

// Renders `frames` frames into `buffer` (null: nothing is written, time still advances),
// running Tick() at every tick boundary. Tries the engine lock for 10 ms; under it, sets
// clock.endDetect to -1, renders, and reports endDetect and wasItALoop in e.mixEndDetect
// and e.mixWasItALoop. Returns false, leaving buffer and clock untouched and reporting
// endDetect -1, when the arguments are invalid or the lock was not obtained.
bool Mix(Engine& e, int16_t* buffer, int frames, int rate, int quality, int channels);

// Mix without the lock and without resetting endDetect, for callers that hold the lock.
// The arguments must be valid. Fills silence when the engine has no song or no echo
// buffers, or when no channel is active.
void Render(Engine& e, int16_t* buffer, int frames, int rate, int quality, int channels);

// ---- The fixed-point conversions of a channel's parameters --------------------------------

// Wave phase step per output sample, in 1/256 point, held in 16 bits: (pitch * 256) / rate.
uint32_t PhaseStep(int32_t pitch, int rate);
// Mixer gain of a voice volume: (volume + 10000) / 39, capped at 256. A volume below
// -10000 (an instrument volume below 0, only from a file) gives a negative gain that
// inverts the voice; it stops at -256 so that the sums cannot overflow.
int32_t MixerGain(int32_t volume);
struct PanGains {
  int32_t left, right;
};
// Pan -256..255 -> side gains 0..256.
PanGains PanGain(int32_t pan);
// Echo length in output samples: delay / (44100 / rate), at least 1.
int32_t EchoLength(uint16_t delay, int rate);

// ---- Per-chunk channel state (exposed for tests) -------------------------------------------

struct ChannelSetup {
  enum class Mode : uint8_t { Silent, Wave, Sample };
  Mode mode = Mode::Silent;
  const int16_t* data = nullptr;
  uint32_t phase = 0, step = 0, mask = 0;  // wave mode, 16-bit values; step also for samples
  int32_t pos = 0, loopStart = 0, end = 0, frames = 0;  // sample mode, 1/256 frame
  bool loop = false, bidi = false, backward = false;
  int32_t left = 0, right = 0;           // stereo side gains; mono: left is the gain
  int32_t sendLeft = 0, sendRight = 0;   // echo sends; mono: sendLeft
};

// Derives channel c's setup for a chunk at `rate` (raises a voice pitch below 10 to 10).
ChannelSetup SetUpChannel(Engine& e, int c, int rate, bool stereo);
// Stores a rendered setup's wave phase and sample position back into voice c.
void StoreBack(Engine& e, int c, const ChannelSetup& ch);

// One frame of a sample voice: the value read at the current position, then the
// position advanced (one-shot end, forward loop or ping-pong). Returns 0 once ended.
int32_t ReadSample(const ChannelSetup& ch, bool interpolate);
void AdvanceSample(ChannelSetup& ch);
// The value of a wave at an 8.8 phase.
int32_t ReadWave(const int16_t* wave, uint32_t phase, bool interpolate);

}  // namespace plinket
