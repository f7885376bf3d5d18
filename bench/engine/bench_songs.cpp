/*
 * Builds songs whose load on the engine is fixed by a few arguments. Each builder starts from
 * LoopingSong, adds instruments, then gives every channel a pattern of its own with a note on
 * every row. The sample and wave songs share envelopes, notes and echo settings, so they differ in
 * the sound source alone; the effect songs share WaveInstrument and differ in how their units are
 * chained. Notes, kinds and parameters come from plain arithmetic on row, channel and unit, so the
 * same arguments give the same song.
 */
#include "bench_songs.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/presets.h"

namespace plinket::bench {
namespace {

// A few thousand frames of a harmonic tone that loops cleanly after `frames`.
std::vector<int16_t> LoopTone(int frames, int harmonics) {
  std::vector<int16_t> pcm(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    double v = 0;
    // Harmonic h makes 8 * h whole cycles in `frames`, so the end of the buffer meets its start.
    // With the most harmonics used here, 6, the sum stays below 2.45, and 12000 * 2.45 = 29400
    // fits in 16 bits.
    for (int h = 1; h <= harmonics; ++h) v += std::sin(2 * M_PI * h * 8.0 * i / frames) / h;
    pcm[static_cast<size_t>(i)] = static_cast<int16_t>(12000 * v);
  }
  return pcm;
}

// A new song whose one subsong plays `channels` channels at 125 BPM and loops forever,
// without instruments.
Subsong& LoopingSong(Engine& e, int channels) {
  NewSong(e);
  InstallDefaultArpeggios(e.song);
  // The patterns name instruments 1 to 4, which relies on the builders adding theirs to an empty
  // list.
  e.song.instruments.clear();
  // Builders hold this reference while they add patterns and instruments, so it relies on those
  // calls leaving the subsongs where they are.
  Subsong& s = e.song.subsongs[0];
  s.bpm = 125;
  s.channelCount = static_cast<int16_t>(channels);
  s.endPosition = 1;
  s.loopSong = 1;
  return s;
}

}  // namespace

namespace {

// An instrument with the benchmark songs' fading volume and swinging pan.
Instrument EnvelopedInstrument(const std::string& name) {
  Instrument ins = DefaultInstrument(name);
  // The envelope fields hold a wave's index plus one: 2 goes with waves[1] and 4 with waves[3].
  ins.volEnvWave = 2;
  ins.waves[1] = PresetWaves()[kSaw];  // a fading note
  ins.volEnvSpeed = 2;
  ins.volEnvLoop = 255;
  ins.panEnvWave = 4;
  ins.waves[3] = PresetWaves()[kSine];
  return ins;
}

// Channel c plays the four instruments in turn, a note on every row.
void FourInstrumentPatterns(Engine& e, Subsong& s, int channels) {
  for (int c = 0; c < channels; ++c) {
    int p = AddPattern(e, "CH" + std::to_string(c));
    // Notes stay within 80 to 95 and instruments within 1 to 4. Row 1 of channel 2 gets note 80 +
    // 11 = 91 on instrument 1 + 3 = 4.
    for (int r = 0; r < kPatternRows; ++r)
      e.song.patterns[static_cast<size_t>(p)].rows[r] =
          NoteRow(80 + (r * 5 + c * 3) % 16, 1 + (r + c) % 4);
    s.orderLists[c][0] = {static_cast<int16_t>(p), 64};
  }
}

// The delay is set either way, so the songs with and without echo differ only in their sends.
Subsong& EchoSong(Engine& e, int channels, bool echo) {
  Subsong& s = LoopingSong(e, channels);
  s.delay = 12000;
  for (int c = 0; c < channels; ++c) s.echoSend[c] = echo ? 90 : 0;
  return s;
}

}  // namespace

void BuildSampleSong(Engine& e, int channels, bool echo) {
  Subsong& s = EchoSong(e, channels, echo);
  for (int i = 0; i < 4; ++i) {
    Instrument ins = EnvelopedInstrument("LOOP" + std::to_string(i));
    ins.sampleLoop = 1;
    ins.sampleLoopStart = 1000;
    // Must equal the frame count passed to LoopTone below: 4000, 4500, 5000 and 5500.
    ins.sampleEnd = 4000 + 500 * i;
    int index = AddInstrument(e, ins);
    SetSampleData(e, index, LoopTone(4000 + 500 * i, 3 + i));
  }
  FourInstrumentPatterns(e, s, channels);
}

void BuildWaveSong(Engine& e, int channels, bool echo) {
  Subsong& s = EchoSong(e, channels, echo);
  constexpr int kTimbres[] = {kSaw, kSine, kSquare, kTriangle};
  for (int i = 0; i < 4; ++i) {
    Instrument ins = EnvelopedInstrument("WAVE" + std::to_string(i));
    // Unlike the envelope fields, `wave` is the index itself. The timbre goes in slot 8 because
    // slots 1 and 3 already hold the envelopes.
    ins.wave = 8;
    ins.waves[8] = PresetWaves()[kTimbres[i]];
    AddInstrument(e, ins);
  }
  FourInstrumentPatterns(e, s, channels);
}

namespace {

// A wave instrument whose waves are the preset waves in turn, playing wave 8.
Instrument WaveInstrument(const std::string& name) {
  Instrument ins = DefaultInstrument(name);
  // Every slot is filled, wrapping round the presets, so a unit may read whichever wave it names.
  for (int k = 0; k < kWaves; ++k) ins.waves[k] = PresetWaves()[k % kPresetWaves];
  ins.waves[1] = PresetWaves()[kSaw];
  ins.wave = 8;
  return ins;
}

// Channel c plays instrument `index` on every row.
void NoteOnEveryRow(Engine& e, Subsong& s, int c, int index) {
  int p = AddPattern(e, "CH" + std::to_string(c));
  // Notes stay within 84 to 107: row 3 of channel 1 gives 84 + 26 % 24 = 86. Pattern rows count
  // instruments from 1, hence index + 1.
  for (int r = 0; r < kPatternRows; ++r)
    e.song.patterns[static_cast<size_t>(p)].rows[r] = NoteRow(84 + (r * 7 + c * 5) % 24, index + 1);
  s.orderLists[c][0] = {static_cast<int16_t>(p), 64};
}

// An oscillator on wave `wave` - 1 driving param1 (target 0) or param2 (target 1).
WaveFx Oscillated(WaveFx fx, int wave, int speed, int target = 0) {
  // `fx` is a copy, so a call can be wrapped round WaveFxUnit without touching another unit.
  fx.oscWave = wave;
  fx.oscSpeed = speed;
  fx.oscTarget = static_cast<uint8_t>(target);
  return fx;
}

// Four instruments as a chip tune uses them; each unit reads what the one before wrote.
std::array<std::array<WaveFx, kFxUnits>, 4> MusicalUnits() {
  // The numbers after the kind are the destination wave and then the sources: this unit mixes
  // waves 8 and 5 into wave 9, which padFilter then reads.
  WaveFx padMix = WaveFxUnit(FxKind::WaveMix, 9, 8, 5);
  padMix.fxSpeed = 1;
  WaveFx padFilter = Oscillated(WaveFxUnit(FxKind::Lowpass, 8, 9), 7, 1);
  padFilter.param2 = 60;
  WaveFx padClip = WaveFxUnit(FxKind::Clipper, 8, 8);
  padClip.param1 = 20;
  WaveFx bassFilter = Oscillated(WaveFxUnit(FxKind::Lowpass, 9, 10), 7, 3);
  bassFilter.param2 = 150;
  WaveFx bassDrive = WaveFxUnit(FxKind::Distortion, 8, 9);
  bassDrive.param1 = 24;
  WaveFx leadSquash = Oscillated(WaveFxUnit(FxKind::Squash, 10, 4), 7, 1);  // fine, coarse 1
  leadSquash.param2 = 1;
  WaveFx leadFilter = Oscillated(WaveFxUnit(FxKind::Filter, 9, 10), 7, 2);
  leadFilter.param2 = 40;
  WaveFx leadNegate = WaveFxUnit(FxKind::Negate, 8);
  leadNegate.fxSpeed = 2;
  WaveFx snareBand = WaveFxUnit(FxKind::Bandpass, 9, 10);
  snareBand.param1 = 90;
  snareBand.param2 = 60;
  WaveFx snareClip = WaveFxUnit(FxKind::Clipper, 8, 9);
  snareClip.param1 = 56;
  WaveFx snareSweep = WaveFxUnit(FxKind::Sweep, 8);
  snareSweep.fxSpeed = 3;
  // The order within a row is the order of the chain. Each row's last unit writes wave 8, the one
  // WaveInstrument plays; a chain ending elsewhere would not be heard in full.
  return {{
      {Oscillated(WaveFxUnit(FxKind::DynaMorph, 8, 4, 6), 3, 2), padMix, padFilter, padClip},
      {Oscillated(WaveFxUnit(FxKind::Morph, 10, 3, 4), 7, 2), bassFilter, bassDrive,
       WaveFxUnit(FxKind::ScrollLeft, 8, 8)},
      {leadSquash, leadFilter,
       Oscillated(WaveFxUnit(FxKind::Morph, 8, 9, 6), 3, 1), leadNegate},
      {WaveFxUnit(FxKind::MetalNoise, 10, 0), snareBand, snareClip, snareSweep},
  }};
}

}  // namespace

void BuildWaveFxSong(Engine& e, int channels, bool filters) {
  std::vector<int32_t> kinds;
  for (int k = 1; k < kFxKinds; ++k) {
    auto kind = static_cast<FxKind>(k);
    bool filter = kind == FxKind::Filter || kind == FxKind::FiltWhistle ||
                  kind == FxKind::Lowpass || kind == FxKind::Highpass || kind == FxKind::Bandpass;
    if (filters || !filter) kinds.push_back(k);
  }
  Subsong& s = LoopingSong(e, channels);
  // Carries on from channel to channel, so that all kinds get used. With 12 kinds and four units,
  // channels 0 to 2 use each kind once and channel 3 starts over.
  size_t next = 0;
  for (int c = 0; c < channels; ++c) {
    Instrument ins = WaveInstrument("FX" + std::to_string(c));
    for (int u = 0; u < kFxUnits; ++u, next = (next + 1) % kinds.size()) {
      WaveFx& fx = ins.fx[u];
      fx.kind = kinds[next];
      fx.srcWave1 = 4 + u;
      fx.srcWave2 = 6;
      // Units write waves 10, 11, 12 and 8 but read only 4 to 7, which keeps them independent of
      // each other.
      fx.destWave = u == kFxUnits - 1 ? 8 : 10 + u;
      fx.oscWave = 7;
      fx.oscSpeed = 3 + u;
      fx.param1 = 40 + 50 * u;
      fx.param2 = 100;
      fx.fxSpeed = 3;
    }
    NoteOnEveryRow(e, s, c, AddInstrument(e, ins));
  }
}

void BuildMusicalWaveFxSong(Engine& e, int channels) {
  const auto units = MusicalUnits();
  Subsong& s = LoopingSong(e, channels);
  for (size_t i = 0; i < units.size(); ++i) {
    Instrument ins = WaveInstrument("MIX" + std::to_string(i));
    ins.fx = units[i];
    AddInstrument(e, ins);
  }
  // The indices 0 to 3 are those of the instruments just added; with 16 channels each one plays on
  // four channels.
  for (int c = 0; c < channels; ++c) NoteOnEveryRow(e, s, c, c % 4);
}

void BuildFilterChainSong(Engine& e, int channels) {
  constexpr std::array<FxKind, 5> kKinds = {FxKind::Lowpass, FxKind::Filter, FxKind::Bandpass,
                                            FxKind::FiltWhistle, FxKind::Highpass};
  Subsong& s = LoopingSong(e, channels);
  // Five kinds over four units shift by one per channel: channel 0 ends with FiltWhistle, and
  // channel 1 starts with Highpass followed by Lowpass.
  size_t next = 0;
  for (int c = 0; c < channels; ++c) {
    Instrument ins = WaveInstrument("FILT" + std::to_string(c));
    for (int u = 0; u < kFxUnits; ++u, next = (next + 1) % kKinds.size()) {
      // The chain runs 4 to 10, 10 to 11, 11 to 12 and 12 to 8. The source is taken from the unit
      // before, so units must be filled in ascending order.
      WaveFx fx = WaveFxUnit(kKinds[next], u == kFxUnits - 1 ? 8 : 10 + u,
                             u == 0 ? 4 : ins.fx[u - 1].destWave);
      // The channel number is added so that channels do not filter alike: unit 3 of channel 2 gets
      // 30 + 75 + 2 = 107 and 40 + 10 = 50.
      fx.param1 = 30 + 25 * u + c;
      fx.param2 = 40 + 5 * c;
      // Units 1 and 3 oscillate, at speed 1, 2 or 3 depending on the channel.
      ins.fx[u] = u % 2 == 1 ? Oscillated(fx, 7, 1 + c % 3) : fx;
    }
    NoteOnEveryRow(e, s, c, AddInstrument(e, ins));
  }
}

// Only the kind changes; waves, sources, destinations and parameters stay as built.
void RemoveWaveEffects(Song& song) {
  for (Instrument& ins : song.instruments)
    for (WaveFx& fx : ins.fx) fx.kind = static_cast<int32_t>(FxKind::None);
}

}  // namespace plinket::bench
