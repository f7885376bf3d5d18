// Songs built in code for the engine benchmarks.
#pragma once

#include "engine/engine.h"

namespace plinket::bench {

// `channels` channels of looping samples with a note on every row, 125 BPM, looping
// forever; with `echo` every channel sends to the echo.
void BuildSampleSong(Engine& e, int channels, bool echo);

// `channels` channels of wave instruments, a note on every row, in which all four
// wave-effect units of every instrument are active: the 17 kinds in turn, or with
// `filters` false the 12 kinds that are not recursive filters (FILTER, FILTWHISTLE,
// LOWPASS, HIGHPASS, BANDPASS). With `effects` false every unit is NONE instead.
void BuildWaveFxSong(Engine& e, int channels, bool effects, bool filters = true);

// Loads, initialises and starts a song built by `build` in e.
template <typename Build>
void StartBuiltSong(Engine& e, Build build) {
  build(e);
  InitOutputStage(e);
  StartSubsong(e, 0);
}

}  // namespace plinket::bench
