// The reference wave-effect processor for the tests: one channel at a time, scalar.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace plinket::reference {

// Runs units Fx1..Fx4 of `ins` on voice `v` of channel `channel`, in order; METALNOISE
// draws from NoiseStart(seed, channel, unit).
void RunChannelEffects(uint32_t seed, int channel, Voice& v, const Instrument& ins);

// As RunWaveEffects: one run with seed e.noiseSeed, which steps once.
void RunWaveEffects(Engine& e, Voice& v, const Instrument& ins);

}  // namespace plinket::reference
