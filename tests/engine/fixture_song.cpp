/*
 * Builds a six-channel song from computed waves, computed samples and the engine's presets, with
 * no input file. Instruments are added first, then patterns whose rows name them, then order lists
 * that name the patterns. The rows give instruments as literal numbers, 1 for LEAD up to 5 for
 * PINGPONG, so changing the order of the AddInstrument calls would make notes play the wrong
 * sound. Order lists use the pattern indices that AddPattern returned.
 */
#include "fixture_song.h"

#include <cmath>

#include "engine/presets.h"
#include "engine_test_util.h"

namespace plinket::test {
namespace {

// A wave falling from `from` to `to` over its 256 points.
Wave Ramp(int from, int to) {
  Wave w;
  // Dividing by 255 rather than 256 makes the last point exactly `to`: Ramp(-32768, 20000) gives
  // -32768 at k = 0, -6281 at 128 and 20000 at 255.
  for (int k = 0; k < kWavePoints; ++k) w[k] = static_cast<int16_t>(from + (to - from) * k / 255);
  return w;
}

// A kick-like one-shot: a falling sine with a decaying envelope.
std::vector<int16_t> Kick(int frames) {
  std::vector<int16_t> pcm(frames);
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / frames;
    // The pitch falls from 160 Hz towards 50 Hz, so the phase is summed step by step; multiplying
    // the current pitch by the elapsed time would give a different, faster fall.
    phase += 2 * 3.14159265358979 * (160 - 110 * t) / 44100;
    pcm[i] = static_cast<int16_t>(30000 * (1 - t) * std::sin(phase));
  }
  return pcm;
}

// A buzzy tone with an integer period, for loops.
std::vector<int16_t> Buzz(int frames, int period) {
  std::vector<int16_t> pcm(frames);
  // With period 37 a cycle climbs from -25000 to 23648 (36 * 50000 / 37 = 48648, less 25000) and
  // then drops back.
  for (int i = 0; i < frames; ++i) pcm[i] = static_cast<int16_t>((i % period) * 50000 / period - 25000);
  return pcm;
}

// `every` must be above 0 or the loop never ends. With 4 it sets rows 0, 4, 8 and so on and leaves
// the rest as they were.
void Fill(Pattern& p, int every, PatternRow row) {
  for (int r = 0; r < kPatternRows; r += every) p.rows[r] = row;
}

}  // namespace

void BuildFixtureSong(Engine& e) {
  NewSong(e);
  InstallDefaultArpeggios(e.song);
  Song& song = e.song;
  const auto& presets = PresetWaves();

  Subsong& s = song.subsongs[0];
  SetName(s.name, "FIXTURE");
  s.bpm = 200;
  s.groove = 1;
  s.channelCount = 6;
  s.delay = 3000;
  s.amplify = 380;  // loud enough to reach the clip
  s.endPosition = 0;
  s.endRow = 12;
  s.loopSong = 1;
  s.loopRow = 4;
  s.echoSend[0] = 128;
  s.echoSend[2] = 200;
  s.echoSend[4] = 60;

  Instrument lead = DefaultInstrument("LEAD");
  lead.waves[0] = presets[kSaw];
  lead.waves[1] = Ramp(-32768, 20000);   // volume: full, fading
  lead.waves[3] = presets[kSine];        // pan sweeps
  lead.volEnvSpeed = 6;
  lead.volEnvLoop = 200;
  lead.panEnvSpeed = 5;
  lead.arpeggio = 1;
  // Timbre wave 7: saw morphed towards a square by a sine oscillator, then low-passed.
  lead.wave = 7;
  lead.waves[6] = presets[kSquare];
  lead.waves[9] = presets[kSine];
  // The morph writes wave 8 from waves 0 and 6, and the low-pass reads wave 8 into wave 7, which
  // the voice plays. Units run in order, so swapping them would filter the morph of the tick
  // before. Oscillator numbers count from 1: 10 means waves[9].
  lead.fx[0] = WaveFx{8, 0, 6, 10, 0, 0, 0, 3, static_cast<int32_t>(FxKind::Morph), 0, 0, {}};
  lead.fx[1] = WaveFx{7, 8, 0, 0, 60, 100, 0, 0, static_cast<int32_t>(FxKind::Lowpass), 0, 1, {}};
  song.instruments[0] = lead;

  Instrument bass = DefaultInstrument("BASS");
  bass.waves[2] = presets[kSquare];
  bass.wave = 2;
  bass.waveLength = 32;
  bass.finetune = 5;
  bass.volEnvWave = 0;
  bass.volume = 200;
  bass.waves[4] = presets[kSine];
  for (auto& p : bass.waves[4]) p = static_cast<int16_t>(p >> 5);  // gentle vibrato
  // Envelope waves are numbered from 1, so 5 is waves[4], the vibrato just made; `wave` above is a
  // plain index.
  bass.freqEnvWave = 5;
  bass.freqEnvSpeed = 16;
  bass.freqEnvDelay = 3;
  bass.panEnvWave = 0;
  bass.waveReset[2] = 0;  // the scroll below carries on from note to note
  bass.fx[0] = WaveFx{2, 0, 0, 0, 0, 0, 0, 0, static_cast<int32_t>(FxKind::ScrollLeft), 0, 0, {}};
  bass.fx[2] = WaveFx{2, 2, 0, 5, 20, 0, 0, 7, static_cast<int32_t>(FxKind::Distortion), 0, 0, {}};
  AddInstrument(e, bass);                                          // 2

  Instrument kick = DefaultInstrument("KICK");
  kick.volEnvWave = 0;
  kick.panEnvWave = 0;
  int drum = AddInstrument(e, kick);                               // 3
  SetSampleData(e, drum, Kick(3000));
  song.instruments[drum].sampleEnd = 3000;

  Instrument loop = DefaultInstrument("LOOP");
  loop.volEnvWave = 0;
  loop.panEnvWave = 0;
  loop.sampleLoop = 1;
  loop.sampleStart = 10;
  loop.sampleLoopStart = 100;
  loop.sampleEnd = 700;
  int looped = AddInstrument(e, loop);                             // 4
  SetSampleData(e, looped, Buzz(800, 37));

  Instrument pingPong = loop;
  SetName(pingPong.name, "PINGPONG");
  pingPong.sampleBidi = 1;
  // Counts from 1, hence looped + 1. The PCM went to the instrument inside the engine, not to the
  // local `loop`, so this copy has no data of its own.
  pingPong.sampleShare = static_cast<int16_t>(looped + 1);         // borrows LOOP's data
  pingPong.sampleLoopStart = 300;
  pingPong.sampleEnd = 800;                                        // the data's very end
  AddInstrument(e, pingPong);                                      // 5

  Pattern& melody = song.patterns[1];
  melody.rows[0] = NoteRow(Note("C-8"), 1);
  // Note 0 and instrument 0 start nothing new: the row only slides the sounding note. The speed
  // carries the direction, so the downward slide in row 11 uses -80.
  melody.rows[2] = NoteRow(0, 0, effect::kSlide, Note("G-8"), 40);
  melody.rows[4] = NoteRow(0, 0, effect::kSlide, Note("C-9"), 60);  // chains from G
  melody.rows[6] = NoteRow(Note("D#8"), 0, effect::kVolume, 180);
  melody.rows[8] = NoteRow(Note("A#7"), 1, effect::kChangeArpeggio, 13);
  melody.rows[11] = NoteRow(Note("F-8"), 1, effect::kSlide, Note("F-7"), -80);

  int bassLine = AddPattern(e, "BASS");
  Fill(song.patterns[bassLine], 4, NoteRow(Note("C-5"), 2));
  song.patterns[bassLine].rows[6] = NoteRow(Note("G-4"), 2, effect::kFinetune, 12);

  int beat = AddPattern(e, "BEAT");
  song.patterns[beat].rows[0] = NoteRow(Note("A-7"), 3);
  song.patterns[beat].rows[3] = NoteRow(Note("E-7"), 3);

  int buzz = AddPattern(e, "BUZZ");
  song.patterns[buzz].rows[1] = NoteRow(Note("D-8"), 4);
  song.patterns[buzz].rows[9] = NoteRow(Note("A-8"), 5);

  // The lists each cover 64 rows, as 4 * 16, 1 * 64 or 16 * 4. Channels 0 and 4 play the same
  // pattern through different entry lengths.
  for (int k = 0; k < 4; ++k) s.orderLists[0][k] = {1, 16};
  s.orderLists[1][0] = {static_cast<int16_t>(bassLine), 64};
  for (int k = 0; k < 16; ++k) s.orderLists[2][k] = {static_cast<int16_t>(beat), 4};
  s.orderLists[3][0] = {static_cast<int16_t>(buzz), 64};
  s.orderLists[4][0] = {1, 64};
  s.orderLists[5][0] = {static_cast<int16_t>(buzz), 64};
  // The switch belongs to the engine, not the song, so the bytes from SongBytes do not carry it.
  e.muteSwitches[5] = 1;  // channel 5 advances but stays silent
}

}  // namespace plinket::test
