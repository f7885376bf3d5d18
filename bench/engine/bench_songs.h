// Songs built in code for the engine benchmarks.
#pragma once

#include "engine/engine.h"

namespace plinket::bench {

// `channels` channels of looping samples with a note on every row, 125 BPM, looping
// forever; with `echo` every channel sends to the echo.
void BuildSampleSong(Engine& e, int channels, bool echo);

// Loads, initialises and starts a song built by `build` in e.
template <typename Build>
void StartBuiltSong(Engine& e, Build build) {
  build(e);
  InitOutputStage(e);
  StartSubsong(e, 0);
}

}  // namespace plinket::bench
