// The mixer written the plain way: frame by frame, every channel inside every frame, in
// the order the algorithm reads. Tests compare the engine's block mixer with it bit for
// bit.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace plinket::test {

void ReferenceMix(Engine& e, int16_t* buffer, int frames, int rate, int quality, int channels);

}  // namespace plinket::test
