#pragma once
// The fifteen operations of the wave edit page on one wave of 256 signed
// 16-bit points, with the arithmetic the page has always had: divisions
// truncate toward zero, ">> 1" rounds toward minus infinity, Clip limits to
// -32767..32767, and every other result is stored modulo 65536.

#include <array>
#include <cstdint>

#include "engine/song.h"

namespace quavrel::shell {

enum class WaveOperation {
  DownSample, FlipX, Louder, UpSample, FlipY, Softer, ScrollLeft, ScrollUp, Noise, ScrollRight,
  ScrollDown, Smooth, Copy, Paste, PasteMix,
};
inline constexpr int kWaveOperationCount = 15;

// The operation list's captions, in the order of WaveOperation.
inline constexpr const char* kWaveOperationNames[kWaveOperationCount] = {
    "DWNSMPL", "FLIP-X", "LOUDER",   "UPSMPL", "FLIP-Y", "SOFTER",  "SCRLLEFT", "SCRLUP",
    "NOISE",   "SCRLRIGHT", "SCRLDWN", "SMOOTH", "COPY",  "PASTE",   "PASTEMIX"};

// Applies `operation` to `wave`. COPY writes the wave into `clipboard`; PASTE
// and PASTEMIX read it. NOISE draws one std::rand() per point, in point order.
void ApplyWaveOperation(WaveOperation operation, plinket::Wave& wave, plinket::Wave& clipboard);

}  // namespace quavrel::shell
