// A small song built in code that exercises most of the engine in about a second: wave
// and sample voices (one-shot, forward loop, ping-pong), all three envelopes, arpeggio,
// finetune, slides, wave effects (MORPH with an oscillator, LOWPASS, SCROLL LEFT,
// DISTORTION), echo sends, groove, amplification into the clip, order entries of
// 4 and 16 rows, and a loop back from its end point.
#pragma once

#include "engine/engine.h"

namespace plinket::test {

// Replaces e's song with the fixture (e must have had NewSong).
void BuildFixtureSong(Engine& e);

}  // namespace plinket::test
