#include "engine/wave_fx.h"

namespace plinket {

void RunWaveEffects(Engine&, Voice&, const Instrument&) {}

}  // namespace plinket
