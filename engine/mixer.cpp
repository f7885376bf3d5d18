// The mixer.
//
// A mix call is cut into chunks at tick boundaries. Within a chunk every channel has fixed
// gains and step, so the chunk is rendered in blocks: each channel adds its whole block of
// frames into int32 accumulators (dry left/right, echo-send left/right), then one pass
// turns the sums into output with echo, amplification, clipping and the de-click
// crossfade. Every product is shifted before it is added, so the sums are the same in any
// order: this gives exactly the bits of a frame-by-frame loop over all channels, with
// tight branch-free loops per channel.
#include "engine/mixer.h"

#include "engine/mixer_kernels.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace plinket {
namespace {

using kernels::kBlock;
using kernels::Points;
using kernels::Sums;

constexpr int32_t kClip = 32760;

// Everything fixed for one mix call.
struct MixJob {
  Engine& e;
  int n;               // active channels, 1..16
  bool stereo;
  bool interpolate;    // qualities 1 and 2
  int32_t amplify;
  int32_t echoLength;
};

void AccumulateAll(const MixJob& job, std::array<ChannelSetup, kChannels>& ch, int n, Sums& sums) {
  Points pt;
  for (int c = 0; c < job.n; ++c) {
    if (job.stereo)
      job.interpolate ? kernels::AccumulateChannel<true, true>(ch[c], n, sums, pt)
                      : kernels::AccumulateChannel<true, false>(ch[c], n, sums, pt);
    else
      job.interpolate ? kernels::AccumulateChannel<false, true>(ch[c], n, sums, pt)
                      : kernels::AccumulateChannel<false, false>(ch[c], n, sums, pt);
  }
}

// Dry sum and echo -> output value: amplify * ((echo + dry / N) / 2) / 100, clipped.
template <int N>
inline int32_t OutputValue(int32_t amplify, int32_t echo, int32_t dry) {
  return std::clamp(amplify * ((echo + dry / N) / 2) / 100, -kClip, kClip);
}

// Echo feedback: the wet sum joins the echo at half level.
template <int N>
inline int16_t EchoFeedback(int32_t wet, int32_t echo) {
  return static_cast<int16_t>((wet / N + echo) / 2);
}

// Where an output pass writes and what it may change.
struct OutputTarget {
  int16_t* out;     // null: nothing written
  bool writeEcho;   // false for the de-click look-ahead
  bool crossfade;   // apply the de-click crossfade (qualities 1 and 2)
};

// The de-click crossfade of the output values of one frame.
template <bool Stereo>
inline void CrossFade(OutputStage& o, int32_t (&value)[2]) {
  for (int side = 0; side < (Stereo ? 2 : 1) && o.crossfade < kDeClickFrames; ++side) {
    int32_t k = o.crossfade++;
    value[side] = o.lookAhead[k] * (kDeClickFrames - k) / kDeClickFrames +
                  value[side] * k / kDeClickFrames;
  }
}

// The sums of n frames -> output, echo feedback and echo index. N is the active channel
// count, a constant here so that the divisions by it become multiplications.
template <bool Stereo, int N>
void OutputPass(const MixJob& job, const Sums& sums, int n, OutputTarget target) {
  OutputStage& o = job.e.output;
  int16_t* echoL = o.echoLeft.data();
  int16_t* echoR = o.echoRight.data();
  uint32_t index = o.echoIndex;
  const uint32_t length = static_cast<uint32_t>(job.echoLength);
  const int32_t amplify = job.amplify;
  const bool silent = o.echoSilent;  // all-zero echo and no sends: it stays all zero
  int16_t* out = target.out;
  for (int f = 0; f < n; ++f) {
    int32_t value[2];
    int32_t echo[2] = {silent ? 0 : echoL[index], Stereo && !silent ? echoR[index] : 0};
    value[0] = OutputValue<N>(amplify, echo[0], sums.dryLeft[f]);
    if constexpr (Stereo) value[1] = OutputValue<N>(amplify, echo[1], sums.dryRight[f]);
    if (target.crossfade && o.crossfade < kDeClickFrames) CrossFade<Stereo>(o, value);
    if (out) {
      *out++ = static_cast<int16_t>(value[0]);
      if constexpr (Stereo) *out++ = static_cast<int16_t>(value[1]);
    }
    if (target.writeEcho && !silent) {
      echoL[index] = EchoFeedback<N>(sums.wetLeft[f], echo[0]);
      if constexpr (Stereo) echoR[index] = EchoFeedback<N>(sums.wetRight[f], echo[1]);
    }
    index = index + 1 < length ? index + 1 : (index + 1) % length;
  }
  o.echoIndex = static_cast<uint16_t>(index);
}

using OutputPassFn = void (*)(const MixJob&, const Sums&, int, OutputTarget);

template <bool Stereo, int... N>
constexpr std::array<OutputPassFn, sizeof...(N)> OutputPasses(std::integer_sequence<int, N...>) {
  return {&OutputPass<Stereo, N + 1>...};
}

void RunOutputPass(const MixJob& job, const Sums& sums, int n, OutputTarget target) {
  static constexpr auto stereo = OutputPasses<true>(std::make_integer_sequence<int, kChannels>());
  static constexpr auto mono = OutputPasses<false>(std::make_integer_sequence<int, kChannels>());
  (job.stereo ? stereo : mono)[static_cast<size_t>(job.n - 1)](job, sums, n, target);
}

// Renders n frames of the channels `ch` (advancing their phases and positions).
void RenderFrames(const MixJob& job, std::array<ChannelSetup, kChannels>& ch, int n,
                  OutputTarget target) {
  Sums sums;
  for (int done = 0; done < n; done += kBlock) {
    int m = std::min(kBlock, n - done);
    std::memset(sums.dryLeft, 0, sizeof(int32_t) * m);
    std::memset(sums.dryRight, 0, sizeof(int32_t) * m);
    std::memset(sums.wetLeft, 0, sizeof(int32_t) * m);
    std::memset(sums.wetRight, 0, sizeof(int32_t) * m);
    AccumulateAll(job, ch, m, sums);
    RunOutputPass(job, sums, m, target);
    if (target.out) target.out += m * (job.stereo ? 2 : 1);
  }
}

// Renders the next 100 frames with the parameters of the tick that is ending into the
// de-click buffer, leaving voices and echo as they were.
void LookAhead(const MixJob& job, const std::array<ChannelSetup, kChannels>& ch) {
  auto copy = ch;
  uint16_t index = job.e.output.echoIndex;
  RenderFrames(job, copy, kDeClickFrames, {job.e.output.lookAhead.data(), false, false});
  job.e.output.echoIndex = index;
}

void FillSilence(int16_t* buffer, int frames, int channels) {
  if (buffer) std::fill_n(buffer, static_cast<size_t>(frames) * channels, int16_t{0});
}

}  // namespace

bool ValidMixArguments(int frames, int rate, int quality, int channels) {
  return frames >= 0 && (rate == 44100 || rate == 22050 || rate == 11025) && quality >= 1 &&
         quality <= 3 && (channels == 1 || channels == 2);
}

uint32_t PhaseStep(int32_t pitch, int rate) {
  return static_cast<uint32_t>(static_cast<int64_t>(pitch) * 256 / rate) & 0xFFFF;
}

int32_t MixerGain(int32_t volume) { return std::clamp((volume + 10000) / 39, -256, 256); }

PanGains PanGain(int32_t pan) {
  if (pan > 0) return {256 - pan, 256};
  if (pan < 0) return {256, 256 + pan};
  return {256, 256};
}

int32_t EchoLength(uint16_t delay, int rate) { return std::max(delay / (44100 / rate), 1); }

int32_t ReadWave(const int16_t* w, uint32_t phase, bool interpolate) {
  if (!interpolate) return w[phase >> 8];
  auto frac = static_cast<int32_t>(phase & 255);
  return ((w[phase >> 8] * (255 - frac)) >> 8) + ((w[((phase + 256) & 0xFFFF) >> 8] * frac) >> 8);
}

int32_t ReadSample(const ChannelSetup& ch, bool interpolate) {
  if (ch.pos < 0) return 0;
  const int32_t last = ch.frames - 1;
  int32_t i = std::min(ch.pos >> 8, last);
  if (!interpolate) return ch.data[i];
  int32_t next = std::min((ch.pos + 256) >> 8, last);  // never past the data
  int32_t f = ch.pos & 255;
  return ((ch.data[i] * (255 - f)) >> 8) + ((ch.data[next] * f) >> 8);
}

void AdvanceSample(ChannelSetup& ch) {
  if (ch.pos < 0) return;
  const int32_t before = ch.pos;
  const auto step = static_cast<int32_t>(ch.step);
  if (ch.backward) {
    ch.pos -= step;
    if (ch.pos <= ch.loopStart) {
      ch.pos = before;
      ch.backward = false;
    }
    return;
  }
  ch.pos += step;
  if (ch.pos < ch.end) return;
  if (!ch.loop) {
    ch.pos = -1;
  } else if (ch.bidi) {
    ch.pos = before;
    ch.backward = true;
  } else {
    ch.pos = ch.pos + ch.loopStart - ch.end;  // jump back, keeping the overshoot
    if (ch.pos >= ch.end) {
      // A loop shorter than one step: wrap into it instead of drifting past the data.
      int32_t length = ch.end - ch.loopStart;
      ch.pos = length > 0 ? ch.loopStart + (ch.pos - ch.loopStart) % length : ch.loopStart;
    }
  }
}

ChannelSetup SetUpChannel(Engine& e, int c, int rate, bool stereo) {
  Voice& v = e.voices[static_cast<size_t>(c)];
  const Instrument* ins = e.InstrumentOf(v);
  ChannelSetup ch;
  if (ins && v.sample) {
    ch.mode = ChannelSetup::Mode::Sample;
    ch.data = v.sample;
    ch.frames = v.sampleFrames;
    ch.pos = v.samplePos;
    ch.loopStart = v.sampleLoopStart;
    ch.end = v.sampleEnd;
    ch.loop = v.sampleLoop != 0;
    ch.bidi = v.sampleBidi != 0;
    ch.backward = v.sampleBackward != 0;
  } else if (ins) {
    ch.mode = ChannelSetup::Mode::Wave;
    ch.data = v.waves[static_cast<size_t>(std::clamp<int>(ins->wave, 0, kWaves - 1))].data();
    ch.phase = v.wavePhase;
    ch.mask = static_cast<uint32_t>(ins->waveLength * 256 - 1) & 0xFFFF;
  }
  if (v.pitch < 10) v.pitch = 10;
  ch.step = PhaseStep(v.pitch, rate);
  int32_t gain = MixerGain(v.volume);
  int32_t send = e.CurrentSubsong()->echoSend[static_cast<size_t>(c)];
  if (stereo) {
    PanGains pan = PanGain(v.pan);
    ch.left = pan.left * gain >> 8;
    ch.right = gain * pan.right >> 8;
    ch.sendLeft = ch.left * send >> 8;
    ch.sendRight = send * ch.right >> 8;
  } else {
    ch.left = gain;
    ch.sendLeft = gain * send >> 8;
  }
  return ch;
}

void StoreBack(Engine& e, int c, const ChannelSetup& ch) {
  Voice& v = e.voices[static_cast<size_t>(c)];
  if (ch.mode == ChannelSetup::Mode::Wave) v.wavePhase = static_cast<uint16_t>(ch.phase);
  if (ch.mode == ChannelSetup::Mode::Sample) {
    v.samplePos = ch.pos;
    v.sampleBackward = ch.backward ? 1 : 0;
  }
}

void Render(Engine& e, int16_t* buffer, int frames, int rate, int quality, int channels) {
  const Subsong* s = e.CurrentSubsong();
  if (!s || !e.output.Ready() || e.channelCount == 0) {
    FillSilence(buffer, frames, channels);
    return;
  }
  const int d = 44100 / rate;
  MixJob job{e, e.channelCount, channels == 2, quality < 3, 0, 1};
  std::array<ChannelSetup, kChannels> ch;
  int produced = 0;
  while (produced < frames) {
    int remaining = frames - produced;
    int chunk = remaining;
    bool tickEnds = e.clock.samplesLeftInTick < remaining;
    if (tickEnds) {
      chunk = e.clock.samplesLeftInTick;
      e.clock.samplesLeftInTick = e.clock.samplesPerTick / d;
    } else {
      e.clock.samplesLeftInTick -= remaining;
    }
    // The subsong's echo and amplify settings may change at any tick.
    s = e.CurrentSubsong();
    job.amplify = s->amplify;
    job.echoLength = EchoLength(s->delay, rate);
    for (int c = 0; c < job.n; ++c) {
      ch[c] = SetUpChannel(e, c, rate, job.stereo);
      if (ch[c].sendLeft != 0 || ch[c].sendRight != 0) e.output.echoSilent = false;
    }
    int16_t* out = buffer ? buffer + static_cast<size_t>(produced) * channels : nullptr;
    RenderFrames(job, ch, chunk, {out, true, job.interpolate});
    for (int c = 0; c < job.n; ++c) StoreBack(e, c, ch[c]);
    produced += chunk;
    if (!tickEnds) continue;
    if (job.interpolate) {
      if (buffer) LookAhead(job, ch);
      e.output.crossfade = 0;
    }
    e.clock.outputOffset = produced * channels;
    Tick(e);
  }
}

bool Mix(Engine& e, int16_t* buffer, int frames, int rate, int quality, int channels) {
  std::unique_lock guard(e.lock, std::defer_lock);
  if (!ValidMixArguments(frames, rate, quality, channels) ||
      !guard.try_lock_for(std::chrono::milliseconds(10))) {
    e.mixEndDetect = -1;  // the clock belongs to whoever holds the lock
    return false;
  }
  e.clock.endDetect = -1;
  Render(e, buffer, frames, rate, quality, channels);
  e.mixWasItALoop = e.clock.wasItALoop;
  e.mixEndDetect = e.clock.endDetect;
  return true;
}

}  // namespace plinket
