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

}  // namespace

void BuildSampleSong(Engine& e, int channels, bool echo) {
  NewSong(e);
  InstallDefaultArpeggios(e.song);
  Subsong& s = e.song.subsongs[0];
  s.bpm = 125;
  s.channelCount = static_cast<int16_t>(channels);
  s.endPosition = 1;
  s.loopSong = 1;
  s.delay = 12000;
  for (int c = 0; c < channels; ++c) s.echoSend[c] = echo ? 90 : 0;

  e.song.instruments.clear();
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

}  // namespace plinket::bench
