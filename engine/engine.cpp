// Engine state: the process-wide instance, the pitch table, song lifecycle and the
// output stage's buffers.
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace plinket {

Subsong* Engine::CurrentSubsong() {
  if (currentSubsong < 0 || currentSubsong >= static_cast<int>(song.subsongs.size()))
    return nullptr;
  // The pointer goes into the vector, so replacing or resizing the subsong list invalidates it.
  return &song.subsongs[static_cast<size_t>(currentSubsong)];
}

Instrument* Engine::InstrumentOf(const Voice& v) {
  if (v.instrument < 0 || v.instrument >= static_cast<int>(song.instruments.size()))
    return nullptr;
  return &song.instruments[static_cast<size_t>(v.instrument)];
}

Engine& TheEngine() {
  static Engine engine;
  return engine;
}

std::unique_ptr<Engine> CopyOfEngine(const Engine& from) {
  auto copy = std::make_unique<Engine>();
  copy->song = from.song;
  copy->voices = from.voices;
  copy->clock = from.clock;
  copy->output = from.output;
  copy->muteSwitches = from.muteSwitches;
  copy->currentSubsong = from.currentSubsong;
  copy->channelCount = from.channelCount;
  copy->masterVolume = from.masterVolume;
  copy->noiseSeed = from.noiseSeed;
  return copy;
}

const PitchTable& Pitches() {
  static const PitchTable table = [] {
    PitchTable t{};
    // A note step is 16/192 of an octave, one semitone, and a finetune step lowers the pitch by
    // 1/192. Finetune 0, note 9 gives 2^(192/192), so 440.
    for (int f = 0; f < kFinetunes; ++f)
      for (int n = 0; n < kNotes; ++n)
        t[f][n] = static_cast<int32_t>(
            std::floor(220.0 * std::pow(2.0, (48.0 + 16.0 * n - f) / 192.0) + 0.5));
    return t;
  }();
  return table;
}

int32_t PitchOf(int finetune, int note) {
  return Pitches()[std::clamp(finetune, 0, kFinetunes - 1)][std::clamp(note, 0, kNotes - 1)];
}

void NewSong(Engine& e) {
  std::lock_guard guard(e.lock);
  Song& song = e.song;
  ResetVoices(e);
  e.currentSubsong = 0;
  // Index 1 is "Pat1", so the pattern list below needs two entries.
  e.clock.patternModePattern = 1;
  e.clock.rowTicks = 8;
  e.masterVolume = 256;
  song.version = kSongVersion;
  song.headerReserved0 = {};
  song.headerReserved1 = {};
  song.subsongs.assign(1, DefaultSubsong("Empty"));
  song.patterns.assign(2, Pattern{});
  song.patternNames = {"Empty", "Pat1"};
  song.instruments.assign(1, DefaultInstrument("Empty"));
  e.muteSwitches.fill(0);
}

void FreeSong(Engine& e) {
  std::lock_guard guard(e.lock);
  // Voices point into sample data that is about to go.
  for (Voice& v : e.voices) {
    v.sample = nullptr;
    v.sampleFrames = 0;
  }
  // Emptying the lists makes CurrentSubsong() and InstrumentOf() return null although the stored
  // indices stay, so Render writes silence.
  e.song.subsongs = {};
  e.song.patterns = {};
  e.song.patternNames = {};
  e.song.instruments = {};
}

bool InitOutputStage(Engine& e) {
  std::lock_guard guard(e.lock);
  OutputStage& out = e.output;
  try {
    out.echoLeft.assign(kEchoLength, 0);
    out.echoRight.assign(kEchoLength, 0);
  } catch (const std::bad_alloc&) {
    // The left buffer may already be full-sized when the right one fails, and Ready() checks only
    // the left. The nested lock is fine because it is re-entrant.
    ReleaseOutputStage(e);
    return false;
  }
  out.echoIndex = 0;
  out.echoSilent = true;
  out.crossfade = kDeClickFrames;
  for (Voice& v : e.voices) v.wavePhase = 0;
  // The countdown keeps 2200 even when the tempo sets another tick length: at 125 bpm the first
  // tick lasts 2200 samples, later ones 661.
  e.clock.samplesLeftInTick = e.clock.samplesPerTick = 2200;
  if (const Subsong* s = e.CurrentSubsong(); s && s->bpm != 0)
    e.clock.samplesPerTick = TickLength(s->bpm);
  return true;
}

void ReleaseOutputStage(Engine& e) {
  std::lock_guard guard(e.lock);
  e.output.echoLeft = {};
  e.output.echoRight = {};
}

void ClearEchoBuffers(Engine& e) {
  std::fill(e.output.echoLeft.begin(), e.output.echoLeft.end(), 0);
  std::fill(e.output.echoRight.begin(), e.output.echoRight.end(), 0);
  // While this flag is set the mixer neither reads nor writes the echo, so leftovers would sound
  // once a send clears it.
  e.output.echoSilent = true;
}

void SetActiveChannelCount(Engine& e, int count) {
  // Zero makes Render write silence; the upper limit keeps the mixer's per-channel arrays and
  // output-pass table in range.
  e.channelCount = std::clamp(count, 0, kChannels);
}

}  // namespace plinket
