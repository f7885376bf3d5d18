#include "bench_songs.h"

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
  e.song.instruments.clear();
  Subsong& s = e.song.subsongs[0];
  s.bpm = 125;
  s.channelCount = static_cast<int16_t>(channels);
  s.endPosition = 1;
  s.loopSong = 1;
  return s;
}

}  // namespace

void BuildSampleSong(Engine& e, int channels, bool echo) {
  Subsong& s = LoopingSong(e, channels);
  s.delay = 12000;
  for (int c = 0; c < channels; ++c) s.echoSend[c] = echo ? 90 : 0;
  for (int i = 0; i < 4; ++i) {
    Instrument ins = DefaultInstrument("LOOP" + std::to_string(i));
    ins.volEnvWave = 2;
    ins.waves[1] = PresetWaves()[kSaw];  // a fading note
    ins.volEnvSpeed = 2;
    ins.volEnvLoop = 255;
    ins.panEnvWave = 4;
    ins.waves[3] = PresetWaves()[kSine];
    ins.sampleLoop = 1;
    ins.sampleLoopStart = 1000;
    ins.sampleEnd = 4000 + 500 * i;
    int index = AddInstrument(e, ins);
    SetSampleData(e, index, LoopTone(4000 + 500 * i, 3 + i));
  }
  for (int c = 0; c < channels; ++c) {
    int p = AddPattern(e, "CH" + std::to_string(c));
    for (int r = 0; r < kPatternRows; ++r)
      e.song.patterns[static_cast<size_t>(p)].rows[r] =
          NoteRow(80 + (r * 5 + c * 3) % 16, 1 + (r + c) % 4);
    s.orderLists[c][0] = {static_cast<int16_t>(p), 64};
  }
}

void BuildWaveFxSong(Engine& e, int channels, bool effects, bool filters) {
  std::vector<int32_t> kinds;
  for (int k = 1; k < kFxKinds; ++k) {
    auto kind = static_cast<FxKind>(k);
    bool filter = kind == FxKind::Filter || kind == FxKind::FiltWhistle ||
                  kind == FxKind::Lowpass || kind == FxKind::Highpass || kind == FxKind::Bandpass;
    if (filters || !filter) kinds.push_back(k);
  }
  Subsong& s = LoopingSong(e, channels);
  size_t next = 0;
  for (int c = 0; c < channels; ++c) {
    Instrument ins = DefaultInstrument("FX" + std::to_string(c));
    for (int k = 0; k < kWaves; ++k) ins.waves[k] = PresetWaves()[k % kPresetWaves];
    ins.waves[1] = PresetWaves()[kSaw];
    ins.wave = 8;
    for (int u = 0; u < kFxUnits; ++u, next = (next + 1) % kinds.size()) {
      WaveFx& fx = ins.fx[u];
      fx.kind = effects ? kinds[next] : 0;
      fx.srcWave1 = 4 + u;
      fx.srcWave2 = 6;
      fx.destWave = u == kFxUnits - 1 ? 8 : 10 + u;
      fx.oscWave = 7;
      fx.oscSpeed = 3 + u;
      fx.param1 = 40 + 50 * u;
      fx.param2 = 100;
      fx.fxSpeed = 3;
    }
    int index = AddInstrument(e, ins);
    int p = AddPattern(e, "CH" + std::to_string(c));
    for (int r = 0; r < kPatternRows; ++r)
      e.song.patterns[static_cast<size_t>(p)].rows[r] = NoteRow(84 + (r * 7 + c * 5) % 24, index + 1);
    s.orderLists[c][0] = {static_cast<int16_t>(p), 64};
  }
}

}  // namespace plinket::bench
