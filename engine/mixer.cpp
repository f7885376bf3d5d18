// The mixer.
//
// A mix call is cut into chunks at tick boundaries. Within a chunk every channel has fixed
// gains and step, so the chunk is rendered in blocks: each channel adds its whole block of
// frames into int32 accumulators (dry left/right, echo-send left/right), then one pass
// turns the sums into output with echo, amplification, clipping and the de-click
// crossfade. Every product is shifted before it is added, so the sums are the same in any
// order: this gives exactly the bits of a frame-by-frame loop over all channels. The
// loops over a block are in mixer_kernels.inc; this file cuts the work into the pieces
// they take (sample runs between loop points, echo runs between wraps).
#include "engine/mixer.h"

#include "engine/mixer_kernels.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace plinket {
namespace {

using kernels::Gains;
using kernels::kBlock;
using kernels::MixerKernels;
using kernels::Sums;

// Everything fixed for one mix call.
struct MixJob {
  Engine& e;
  const MixerKernels& k;
  const kernels::WrappedWave* waves;  // per channel, of the chunk's wave voices
  int n;               // active channels, 1..16
  bool stereo;
  bool interpolate;    // qualities 1 and 2
  int32_t amplify;
  int32_t echoLength;
};

// One frame's value added to the sums (mono: the right gains are 0).
void AddFrame(Sums& sums, int f, const Gains& g, int32_t value) {
  sums.dryLeft[f] += (g.left * value) >> 8;
  sums.dryRight[f] += (g.right * value) >> 8;
  sums.wetLeft[f] += (g.sendLeft * value) >> 8;
  sums.wetRight[f] += (g.sendRight * value) >> 8;
}

// A wave voice's wave as the block loop reads it, copied once per chunk.
void WrapWave(const int16_t* wave, kernels::WrappedWave& w) {
  std::memcpy(w.point, wave, sizeof(int16_t) * kWavePoints);
  w.point[kWavePoints] = wave[0];
}

// A wave voice (w: its wave, wrapped): every frame reads the point at its phase and the
// next point of the full 256-point wave (whatever the played length), point 0 after the
// last; then phase = (phase + step) AND mask. For a mask of low bits only (every length of
// 2^k points) frame f's phase is (phase + f * step) AND mask, which the block loop
// computes; other masks (lengths only a file can hold) and a phase beyond the mask (the
// length was just shortened) take frames one by one.
void AccumulateWave(const MixJob& job, ChannelSetup& ch, const kernels::WrappedWave& w, int n,
                    const Gains& g, bool send, Sums& sums) {
  const uint32_t mask = ch.mask;
  const bool lowBits = (mask & (mask + 1)) == 0;
  int f = 0;
  for (; f < n && (!lowBits || ch.phase > mask); ++f) {
    AddFrame(sums, f, g, ReadWave(ch.data, ch.phase, job.interpolate));
    ch.phase = (ch.phase + ch.step) & mask;
  }
  if (f == n) return;
  job.k.addWave[job.stereo][job.interpolate][send](w, ch.phase, ch.step, mask, f, n - f, g, sums);
  ch.phase = (ch.phase + static_cast<uint32_t>(n - f) * ch.step) & mask;
}

// How many frames a sample voice can play from its position without reaching a loop
// point or reading the frame after its data, so that they need no checks.
int FramesWithoutChecks(const ChannelSetup& ch, int wanted) {
  const auto step = static_cast<int32_t>(ch.step);
  if (step == 0) return 0;
  const int32_t readLimit = (ch.frames - 1) * 256;  // below it, frame i + 1 exists
  int64_t k;
  if (!ch.backward) {
    int32_t limit = std::min(ch.end, readLimit);
    if (ch.pos >= limit) return 0;
    k = (static_cast<int64_t>(limit) - ch.pos - 1) / step;
  } else {
    if (ch.pos >= readLimit || ch.pos <= ch.loopStart) return 0;
    k = (static_cast<int64_t>(ch.pos) - ch.loopStart - 1) / step;
  }
  return static_cast<int>(std::min<int64_t>(k, wanted));
}

// A sample voice: runs between loop points through the block loop, the frames at loop
// points one by one with reads clamped to the data (ReadSample). An ended voice adds
// nothing.
void AccumulateSample(const MixJob& job, ChannelSetup& ch, int n, const Gains& g, bool send,
                      Sums& sums) {
  const auto addRun = job.k.addSampleRun[job.stereo][job.interpolate][send];
  int f = 0;
  while (f < n && ch.pos != -1) {
    int k = FramesWithoutChecks(ch, n - f);
    if (k == 0) {
      AddFrame(sums, f++, g, ReadSample(ch, job.interpolate));
      AdvanceSample(ch);
      continue;
    }
    const auto step = static_cast<int32_t>(ch.step);
    addRun(ch.data, ch.pos, ch.backward ? -step : step, f, k, g, sums);
    ch.pos += (ch.backward ? -step : step) * k;
    f += k;
  }
}

void AccumulateAll(const MixJob& job, std::array<ChannelSetup, kChannels>& ch, int n, Sums& sums) {
  for (int c = 0; c < job.n; ++c) {
    const Gains g{ch[c].left, ch[c].right, ch[c].sendLeft, ch[c].sendRight};
    const bool send = g.sendLeft != 0 || g.sendRight != 0;
    if (ch[c].mode == ChannelSetup::Mode::Wave)
      AccumulateWave(job, ch[c], job.waves[c], n, g, send, sums);
    else if (ch[c].mode == ChannelSetup::Mode::Sample)
      AccumulateSample(job, ch[c], n, g, send, sums);
  }
}

// Where an output pass writes and what it may change.
struct OutputTarget {
  int16_t* out;     // null: nothing written
  bool writeEcho;   // false for the de-click look-ahead
  bool crossfade;   // apply the de-click crossfade (qualities 1 and 2)
};

// The de-click crossfade of the next `count` output values (stereo: left, right, ...),
// while it lasts.
void CrossFade(OutputStage& o, int16_t* value, int count) {
  for (int i = 0; i < count && o.crossfade < kDeClickFrames; ++i) {
    int32_t k = o.crossfade++;
    value[i] = static_cast<int16_t>(o.lookAhead[k] * (kDeClickFrames - k) / kDeClickFrames +
                                    value[i] * k / kDeClickFrames);
  }
}

// The sums of n frames -> output, echo feedback and echo index, in runs that end where
// the echo index wraps and where a crossfade ends.
void OutputPass(const MixJob& job, const Sums& sums, int n, OutputTarget target) {
  OutputStage& o = job.e.output;
  const int sides = job.stereo ? 2 : 1;
  const auto length = static_cast<uint32_t>(job.echoLength);
  // An all-zero echo that nothing is sent to stays all zero: reading it is enough.
  const bool writeEcho = target.writeEcho && !o.echoSilent;
  const auto run = job.k.outputRun[job.stereo][writeEcho][job.n - 1];
  int16_t scratch[2 * kBlock];
  int16_t* out = target.out ? target.out : scratch;
  uint32_t index = o.echoIndex;
  for (int f = 0; f < n;) {
    // An index past the echo's end (the delay was shortened) plays one frame and wraps.
    int m = index < length ? std::min(n - f, static_cast<int>(length - index)) : 1;
    const bool fading = target.crossfade && o.crossfade < kDeClickFrames;
    if (fading) m = std::min(m, (kDeClickFrames - o.crossfade + sides - 1) / sides);
    run(sums, f, m, job.amplify, o.echoLeft.data() + index, o.echoRight.data() + index,
        out + f * sides);
    if (fading) CrossFade(o, out + f * sides, m * sides);
    f += m;
    index = index < length ? index + static_cast<uint32_t>(m) : (index + 1) % length;
    if (index == length) index = 0;
  }
  o.echoIndex = static_cast<uint16_t>(index);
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
    OutputPass(job, sums, m, target);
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
  std::array<ChannelSetup, kChannels> ch;
  std::array<kernels::WrappedWave, kChannels> waves;
  MixJob job{e, kernels::ActiveMixerKernels(), waves.data(), e.channelCount, channels == 2,
             quality < 3, 0, 1};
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
      if (ch[c].mode == ChannelSetup::Mode::Wave) WrapWave(ch[c].data, waves[c]);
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
