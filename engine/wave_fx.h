// The wave-effect processor: four chained units per instrument rewrite the voice's
// working waves once per tick.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace plinket {

// METALNOISE's generator. Every run of the processor (a tick, or RunWaveEffects) takes
// one seed with TakeNoiseSeed, which steps e.noiseSeed once with NextNoiseSeed. Unit
// `unit` of channel `channel` then draws its 256 values from NoiseStart(seed, channel,
// unit): each value steps state = state * 214013 + 2531011 and takes (state >> 16) &
// 0x7FFF. What one unit draws thus never depends on what other units drew.
uint32_t NextNoiseSeed(uint32_t seed);
uint32_t NoiseStart(uint32_t seed, int channel, int unit);
uint32_t TakeNoiseSeed(Engine& e);

// Runs units Fx1..Fx4 of `ins` on voice `v` of channel `channel`, in order, with the
// noise seed of this tick. Tick() calls it at each channel's turn, right after the
// channel's per-tick update.
void RunChannelWaveEffects(uint32_t seed, int channel, Voice& v, const Instrument& ins);

// Runs units Fx1..Fx4 of `ins` on voice `v` of e alone (as a tick with one channel).
void RunWaveEffects(Engine& e, Voice& v, const Instrument& ins);

}  // namespace plinket
