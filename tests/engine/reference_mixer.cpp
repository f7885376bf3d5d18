/*
 * Mixes the voices into 16-bit PCM in chunks that end at tick borders, running Tick between them.
 * Each chunk loads the channels into local setups, renders them through echo, amplification and
 * clamp, and stores them back before the tick. Echo lines, crossfade and clock live in the engine
 * and carry over between calls.
 */
#include "reference_mixer.h"

#include <algorithm>
#include <array>

#include "engine/mixer.h"

namespace plinket::test {
namespace {

struct Frame {
  int32_t dry[2] = {0, 0};
  int32_t wet[2] = {0, 0};
};

// Sums one frame over the channels, advancing each.
Frame SumChannels(std::array<ChannelSetup, kChannels>& setups, int n, bool stereo, bool interp) {
  Frame f;
  for (int c = 0; c < n; ++c) {
    ChannelSetup& ch = setups[c];
    int32_t s;
    if (ch.mode == ChannelSetup::Mode::Wave) {
      s = ReadWave(ch.data, ch.phase, interp);
      ch.phase = (ch.phase + ch.step) & ch.mask;
    } else if (ch.mode == ChannelSetup::Mode::Sample && ch.pos != -1) {
      s = ReadSample(ch, interp);
      AdvanceSample(ch);
    } else {
      continue;
    }
    // The shift rounds down, and does so per channel before the sum: 128 * -3 >> 8 is -2. Summing
    // first would change the low bits.
    f.dry[0] += ch.left * s >> 8;
    f.wet[0] += ch.sendLeft * s >> 8;
    if (stereo) {
      f.dry[1] += ch.right * s >> 8;
      f.wet[1] += ch.sendRight * s >> 8;
    }
  }
  return f;
}

void RenderFrames(Engine& e, std::array<ChannelSetup, kChannels>& setups, int frames,
                  int rate, bool stereo, bool interp, int16_t* out, bool writeEcho,
                  bool fade) {
  const Subsong& s = *e.CurrentSubsong();
  const int n = e.channelCount;
  const int sides = stereo ? 2 : 1;
  // A delay of 3000 becomes 750 at 11025 Hz, which keeps the echo time. A rate above 44100 would
  // make the inner division 0.
  int32_t length = s.delay / (44100 / rate);
  if (length == 0) length = 1;
  OutputStage& o = e.output;
  int16_t* echo[2] = {o.echoLeft.data(), o.echoRight.data()};
  for (int i = 0; i < frames; ++i) {
    Frame f = SumChannels(setups, n, stereo, interp);
    for (int side = 0; side < sides; ++side) {
      int32_t v = s.amplify * ((echo[side][o.echoIndex] + f.dry[side] / n) / 2) / 100;
      v = std::clamp(v, -32760, 32760);
      if (fade && o.crossfade < 100) {
        // The counter steps per value, not per frame, so a stereo fade lasts 50 frames. At 25 it
        // takes 75% old sound and 25% new.
        v = o.lookAhead[o.crossfade] * (100 - o.crossfade) / 100 + v * o.crossfade / 100;
        o.crossfade++;
      }
      if (out) *out++ = static_cast<int16_t>(v);
    }
    if (writeEcho)
      for (int side = 0; side < sides; ++side)
        echo[side][o.echoIndex] =
            static_cast<int16_t>((f.wet[side] / n + echo[side][o.echoIndex]) / 2);
    o.echoIndex = static_cast<uint16_t>((o.echoIndex + 1) % length);
  }
}

}  // namespace

void ReferenceMix(Engine& e, int16_t* buffer, int frames, int rate, int quality, int channels) {
  e.clock.endDetect = -1;
  const bool stereo = channels == 2, interp = quality < 3;
  const int d = 44100 / rate;
  std::array<ChannelSetup, kChannels> setups;
  int produced = 0;
  while (produced < frames) {
    int remaining = frames - produced, chunk = remaining;
    bool reloaded = false;
    // With 300 left and 1000 wanted, the chunk is 300 and a tick follows. If both are equal, the
    // counter stops at 0 and the next call opens with an empty chunk and the tick.
    if (e.clock.samplesLeftInTick < remaining) {
      chunk = e.clock.samplesLeftInTick;
      e.clock.samplesLeftInTick = e.clock.samplesPerTick / d;
      reloaded = true;
    } else {
      e.clock.samplesLeftInTick -= remaining;
    }
    for (int c = 0; c < e.channelCount; ++c) setups[c] = SetUpChannel(e, c, rate, stereo);
    RenderFrames(e, setups, chunk, rate, stereo, interp,
                 buffer ? buffer + produced * channels : nullptr, true, interp);
    for (int c = 0; c < e.channelCount; ++c) StoreBack(e, c, setups[c]);
    produced += chunk;
    if (!reloaded) continue;
    if (interp) {
      if (buffer) {
        // Renders how the old tick would have gone on, for the fade into the next. The copied
        // setups, unwritten echo and restored index leave the real playback state untouched.
        auto copy = setups;
        uint16_t index = e.output.echoIndex;
        RenderFrames(e, copy, 100, rate, stereo, interp, e.output.lookAhead.data(), false, false);
        e.output.echoIndex = index;
      }
      e.output.crossfade = 0;
    }
    e.clock.outputOffset = produced * channels;
    Tick(e);
  }
}

}  // namespace plinket::test
