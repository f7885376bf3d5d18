// The wave-effect processor: four chained units per instrument rewrite the voice's
// working waves once per tick.
#pragma once

#include "engine/engine.h"

namespace plinket {

// Runs units Fx1..Fx4 of `ins` on voice `v`.
void RunWaveEffects(Engine& e, Voice& v, const Instrument& ins);

}  // namespace plinket
