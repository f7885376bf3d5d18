// The tick clock and the sequencer: tick length, start/stop, row stepping through the
// per-channel order lists, end and loop, single-pattern mode, and Tick() itself.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/engine.h"
#include "engine/synthesis.h"
#include "engine/wave_fx.h"

namespace plinket {
namespace {

constexpr int32_t kMinTickLength = 16;     // keeps tick / (44100 / 11025) >= 4 frames
constexpr int32_t kMaxTickLength = 32767;  // the clock holds it in 16 bits

// Rows an order entry plays. Files may hold any value: fewer than 1 counts as 1, more
// than 64 as 64, so that a row index never leaves the pattern.
int EntryRows(const OrderEntry& entry) { return std::clamp<int>(entry.rows, 1, kPatternRows); }

// Groove as the row lengths use it; outside 0..3 a row could last no tick at all.
int Groove(const Subsong& s) { return std::clamp(s.groove, 0, 3); }

bool ValidOrderIndex(int index) { return index >= 0 && index < kOrderEntries; }

// Finds where song row t lies on one channel's timeline. False if the order list ends
// at or before t.
bool Seek(const OrderList& list, int64_t t, Voice& v) {
  if (t == -1) {
    v.orderIndex = -1;
    v.row = kPatternRows - 1;
    return true;
  }
  int64_t start = 0;
  for (int k = 0; k < kOrderEntries; ++k) {
    int rows = EntryRows(list[k]);
    if (t >= start && t < start + rows) {
      v.orderIndex = k;
      v.row = static_cast<int32_t>((t - start) % kPatternRows);
      return true;
    }
    start += rows;
  }
  return false;
}

int64_t SongRow(int32_t position, int32_t row) {
  return static_cast<int64_t>(position) * kPatternRows + row;
}

// Advances every playing channel by one row in song mode.
void StepChannels(Engine& e, Subsong& s) {
  for (int c = 0; c < e.channelCount; ++c) {
    Voice& v = e.voices[c];
    if (v.orderIndex >= kOrderEntries) continue;  // past the order list: silent
    v.row += 1;
    bool entryDone = v.orderIndex == -1 ||
                     v.row >= EntryRows(s.orderLists[c][static_cast<size_t>(v.orderIndex)]);
    if (entryDone) {
      v.row = 0;
      v.orderIndex += 1;
      s.channelMute[c] = e.muteSwitches[c];
    }
  }
}

// The end point was reached: stop, or jump every channel to the loop point.
void ReachEnd(Engine& e, Subsong& s) {
  Clock& clock = e.clock;
  if (s.loopSong == 0) {
    clock.playing = 0;
    clock.patternMode = 0;
    clock.position = s.startPosition;
    clock.rowInPosition = s.startRow;
    clock.wasItALoop = false;
  } else {
    bool moved = true;
    int64_t t = SongRow(s.loopPosition, s.loopRow);
    for (int c = 0; c < kChannels && moved; ++c) moved = Seek(s.orderLists[c], t, e.voices[c]);
    if (moved) {
      clock.position = s.loopPosition;
      clock.rowInPosition = s.loopRow;
    } else {
      clock.playing = 0;
    }
    clock.wasItALoop = true;
  }
  clock.endDetect = clock.outputOffset;
}

void SequencerStep(Engine& e, Subsong& s) {
  Clock& clock = e.clock;
  if (clock.playing == 0) return;
  if (--clock.tickCountdown != 0) return;
  int endedRow = clock.patternMode ? clock.patternModeRow : clock.rowInPosition;
  clock.rowTicks = (endedRow & 1) ? 8 + Groove(s) : 8 - Groove(s);
  clock.tickCountdown = clock.rowTicks;
  if (clock.patternMode) {
    clock.patternModeRow =
        (clock.patternModeRow + 1) % std::clamp(clock.patternModeRows, 1, kPatternRows);
    return;
  }
  StepChannels(e, s);
  if (++clock.rowInPosition == kPatternRows) {
    clock.rowInPosition = 0;
    clock.position += 1;
  }
  if (clock.position == s.endPosition && clock.rowInPosition == s.endRow) ReachEnd(e, s);
}

// The pattern row channel c plays now, or null (muted, past its order list, or naming
// a pattern that does not exist).
const PatternRow* CurrentRow(Engine& e, const Subsong& s, int c) {
  const Clock& clock = e.clock;
  int pattern, row;
  if (clock.patternMode) {
    if (c != 0) return nullptr;
    pattern = clock.patternModePattern;
    row = clock.patternModeRow;
  } else {
    const Voice& v = e.voices[c];
    if (s.channelMute[c] == 1 || !ValidOrderIndex(v.orderIndex)) return nullptr;
    pattern = s.orderLists[c][static_cast<size_t>(v.orderIndex)].pattern;
    row = v.row;
  }
  if (pattern < 0 || pattern >= static_cast<int>(e.song.patterns.size())) return nullptr;
  if (row < 0 || row >= kPatternRows) return nullptr;
  return &e.song.patterns[static_cast<size_t>(pattern)].rows[static_cast<size_t>(row)];
}

// Starts the row's note and applies its effect, on the first tick of a row only.
void TriggerRow(Engine& e, const Subsong& s, int c) {
  if (e.clock.playing == 0 || e.clock.tickCountdown != e.clock.rowTicks) return;
  const PatternRow* row = CurrentRow(e, s, c);
  if (!row) return;
  PatternRow r = *row;  // the effect may edit the song; keep the row's values
  if (r.note != 0) PlayNote(e, c, r.instrument, r.note);
  ApplyEffect(e, r.note, r.effect, r.value, r.param, c);
}

}  // namespace

int32_t TickLength(int32_t bpm) {
  if (bpm <= 0) return kMaxTickLength;
  double ticks = std::trunc(44100.0 / (bpm * (1.0 / 60.0) * 32.0));
  return static_cast<int32_t>(std::clamp<double>(ticks, kMinTickLength, kMaxTickLength));
}

bool StartSubsong(Engine& e, int n) {
  if (n < 0 || n >= static_cast<int>(e.song.subsongs.size())) return false;
  Subsong& s = e.song.subsongs[static_cast<size_t>(n)];
  e.currentSubsong = n;
  SetActiveChannelCount(e, s.channelCount);
  ResetVoices(e);
  int64_t t = SongRow(s.startPosition, s.startRow) - 1;  // the row before the start
  for (int c = 0; c < kChannels; ++c) {
    if (!Seek(s.orderLists[c], t, e.voices[c])) {
      // The voices are already reset: running on from half-moved channels would play
      // nonsense, so a start that cannot be found leaves the sequencer stopped.
      e.clock.playing = 0;
      e.clock.patternMode = 0;
      return false;
    }
    s.channelMute[c] = e.muteSwitches[c];
  }
  Clock& clock = e.clock;
  clock.tickCountdown = 1;
  clock.patternMode = 0;
  clock.playing = 1;
  clock.rowTicks = Groove(s) + 8;
  if (s.bpm != 0) clock.samplesPerTick = TickLength(s.bpm);
  clock.position = s.startRow != 0 ? s.startPosition : s.startPosition - 1;
  // (startRow - 1) mod 64, the mathematical modulo: 63 when startRow is 0.
  clock.rowInPosition = ((s.startRow - 1) % kPatternRows + kPatternRows) % kPatternRows;
  return true;
}

void StopPlayback(Engine& e) {
  std::lock_guard guard(e.lock);
  e.clock.playing = 0;
  e.clock.patternMode = 0;
  if (const Subsong* s = e.CurrentSubsong()) {
    e.clock.position = s->startPosition;
    e.clock.rowInPosition = s->startRow;
  }
}

void StartPatternMode(Engine& e) {
  e.clock.patternModeRow = kPatternRows - 1;
  e.clock.playing = 1;
  e.clock.tickCountdown = 1;
  e.clock.patternMode = 1;
}

void ResetVoices(Engine& e) {
  for (Voice& v : e.voices) {
    Voice fresh;
    fresh.wavePhase = v.wavePhase;
    for (int u = 0; u < kFxUnits; ++u) {
      fresh.fxState[u].hp = v.fxState[u].hp;
      fresh.fxState[u].s1 = v.fxState[u].s1;
      fresh.fxState[u].s2 = v.fxState[u].s2;
    }
    v = fresh;
  }
}

// The sequencer step, then per channel the row trigger, the per-tick update and the wave
// effects. METALNOISE draws from one seed per tick.
void Tick(Engine& e) {
  Subsong* s = e.CurrentSubsong();
  if (!s) return;
  SequencerStep(e, *s);
  const uint32_t noiseSeed = TakeNoiseSeed(e);
  for (int c = 0; c < e.channelCount; ++c) {
    TriggerRow(e, *s, c);
    Voice& v = e.voices[c];
    if (Instrument* ins = e.InstrumentOf(v)) {
      UpdateInstrument(e, v, *ins);
      RunChannelWaveEffects(noiseSeed, c, v, *ins);
    }
  }
}

}  // namespace plinket
