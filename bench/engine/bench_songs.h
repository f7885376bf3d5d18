// Songs built in code for the engine benchmarks.
#pragma once

#include "engine/engine.h"

namespace plinket::bench {

// `channels` channels of looping samples with a note on every row, 125 BPM, looping
// forever; with `echo` every channel sends to the echo.
void BuildSampleSong(Engine& e, int channels, bool echo);

// The same song with wave instruments instead: each plays a looping 256-point preset
// wave (no wave effects) with the sample song's envelopes and notes.
void BuildWaveSong(Engine& e, int channels, bool echo);

// `channels` channels of wave instruments, a note on every row, in which all four
// wave-effect units of every instrument are active: the 17 kinds in turn (a third of the
// units are recursive filters, and no unit reads another's output), or with `filters`
// false the 12 kinds that are not recursive filters (FILTER, FILTWHISTLE, LOWPASS,
// HIGHPASS, BANDPASS).
void BuildWaveFxSong(Engine& e, int channels, bool filters = true);

// `channels` channels of wave instruments, a note on every row, all four units of every
// instrument active as a chip tune uses them: four instruments in turn (pad, bass, lead,
// snare), each a chain in which every unit reads what the one before wrote, with one
// recursive filter per instrument (16 of 64 units on 16 channels) and oscillators.
void BuildMusicalWaveFxSong(Engine& e, int channels);

// `channels` channels of wave instruments, a note on every row, in which every unit is a
// recursive filter (the five kinds in turn) filtering what the unit before wrote, with
// oscillators on half of them: the costliest use of the units, four filter batches a tick.
void BuildFilterChainSong(Engine& e, int channels);

// Sets every wave-effect unit of every instrument to NONE.
void RemoveWaveEffects(Song& song);

// Loads, initialises and starts a song built by `build` in e.
template <typename Build>
void StartBuiltSong(Engine& e, Build build) {
  build(e);
  InitOutputStage(e);
  StartSubsong(e, 0);
}

}  // namespace plinket::bench
