// The wave-effect processor: four chained units per instrument rewrite the voice's
// working waves once per tick.
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine.h"

namespace plinket {

// The wave effects of one tick for every sounding channel. Tick() calls Add() at each
// channel's turn, right after the channel's per-tick update, and Run() once after the
// last channel. Add() copies the instrument's four units as they are at that moment (a
// row effect on a later channel may change them) and advances their oscillator phases,
// which come first in a channel's turn. Run() then processes all channels
// together, which gives exactly the results of running each channel at its turn:
// - a channel's units read and write only its own voice's waves and unit state, and the
//   copied unit settings;
// - METALNOISE draws from a start that depends on the tick, the channel and the unit only
//   (NoiseStart), never on how many values other units drew before;
// - within a channel, a unit runs after every earlier unit whose waves it shares.
// Independent units of different channels and the same kind of recursive filter then run
// side by side (see wave_fx_kernels.h).
class WaveFxTick {
 public:
  void Add(Voice& v, int channel, const Instrument& ins);
  void Run(Engine& e);

 private:
  struct Channel {
    Voice* voice;
    int index;
    std::array<WaveFx, kFxUnits> fx;
  };
  std::array<Channel, kChannels> channels_;
  int count_ = 0;
};

// Runs units Fx1..Fx4 of `ins` on voice `v` of e alone (as a tick with one channel).
void RunWaveEffects(Engine& e, Voice& v, const Instrument& ins);

// METALNOISE's generator. Every run of the processor (a tick, or RunWaveEffects) starts
// from e.noiseSeed and steps it once with NextNoiseSeed. Unit `unit` of channel `channel`
// then draws its 256 values from NoiseStart(seed, channel, unit): each value steps
// state = state * 214013 + 2531011 and takes (state >> 16) & 0x7FFF.
uint32_t NextNoiseSeed(uint32_t seed);
uint32_t NoiseStart(uint32_t seed, int channel, int unit);

}  // namespace plinket
