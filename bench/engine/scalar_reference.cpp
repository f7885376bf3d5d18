/*
 * Mixes looping voices one frame at a time in plain integer arithmetic, advancing each voice's
 * position in place so that successive calls continue the sound.
 */
#include "scalar_reference.h"

#include <algorithm>

namespace plinket::bench {

void ScalarMix(std::vector<ScalarVoice>& voices, int16_t* out, int frames) {
  for (int f = 0; f < frames; ++f) {
    int32_t left = 0, right = 0;
    for (ScalarVoice& v : voices) {
      uint32_t i = v.pos >> 8, frac = v.pos & 255;
      int32_t s = (v.data[i] * static_cast<int32_t>(256 - frac) +
                   v.data[i + 1] * static_cast<int32_t>(frac)) >> 8;
      left += (s * v.gainLeft) >> 8;
      right += (s * v.gainRight) >> 8;
      v.pos += v.step;
      // Subtracting the loop length keeps the fraction, but happens once per frame, so a step must
      // not exceed that length.
      if (v.pos >= v.end) v.pos -= v.end - v.loopStart;
    }
    out[2 * f] = static_cast<int16_t>(std::clamp(left, -32768, 32767));
    out[2 * f + 1] = static_cast<int16_t>(std::clamp(right, -32768, 32767));
  }
}

}  // namespace plinket::bench
