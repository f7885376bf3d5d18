// A minimal scalar mixer, the yardstick for the engine's mixer speed: per frame and
// voice, a linear interpolation of two int16 points with an 8.8 step, a gain multiply
// with a shift, stereo accumulation, and a clamp per frame. No ticks, no echo.
#pragma once

#include <cstdint>
#include <vector>

namespace plinket::bench {

struct ScalarVoice {
  const int16_t* data;
  uint32_t pos, step, loopStart, end;  // 8.8 fixed point
  int32_t gainLeft, gainRight;         // 0..256
};

void ScalarMix(std::vector<ScalarVoice>& voices, int16_t* out, int frames);

}  // namespace plinket::bench
