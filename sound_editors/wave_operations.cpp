#include "sound_editors/wave_operations.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quavrel::shell {
namespace {

using plinket::Wave;
constexpr int kLast = plinket::kWavePoints - 1;  // 255
constexpr int kHalf = plinket::kWavePoints / 2;  // 128

// A result kept within -32767..32767 (not -32768).
std::int16_t Clip(std::int32_t value) { return static_cast<std::int16_t>(std::clamp(value, -32767, 32767)); }
// A result stored as 16 bits, wrapping modulo 65536.
std::int16_t Wrap(std::int32_t value) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(value)); }
// The mean of two points, truncated toward zero (always within 16 bits).
std::int16_t Mean(std::int32_t a, std::int32_t b) { return static_cast<std::int16_t>((a + b) / 2); }

// The first half stretched over the whole wave, the odd points between.
void DownSample(Wave& w) {
  for (int k = kHalf - 1; k >= 0; --k) w[2 * k] = w[k];
  for (int k = 1; k <= kLast - 2; k += 2) w[k] = Mean(w[k - 1], w[k + 1]);
  w[kLast] = Mean(w[kLast - 1], w[0]);
}

// Every second point squeezed into the first half, then the half repeated.
void UpSample(Wave& w) {
  for (int i = 0; i < kHalf; ++i) w[i] = w[2 * i];
  for (int i = 0; i < kHalf; ++i) w[kHalf + i] = w[i];
}

// In place and in order: each point the mean of its neighbours as they stand.
void Smooth(Wave& w) {
  w[0] = Mean(w[1], w[kLast]);
  for (int i = 1; i < kLast; ++i) w[i] = Mean(w[i + 1], w[i - 1]);
  w[kLast] = Mean(w[kLast - 1], w[0]);
}

template <typename F>
void EachPoint(Wave& w, F f) {
  for (std::int16_t& point : w) point = f(point);
}

}  // namespace

void ApplyWaveOperation(WaveOperation operation, Wave& w, Wave& clipboard) {
  switch (operation) {
    case WaveOperation::DownSample: return DownSample(w);
    case WaveOperation::FlipX: std::reverse(w.begin(), w.end()); return;
    case WaveOperation::Louder: return EachPoint(w, [](std::int32_t p) { return Clip(p * 1000 / 900); });
    case WaveOperation::UpSample: return UpSample(w);
    case WaveOperation::FlipY: return EachPoint(w, [](std::int32_t p) { return Wrap(-p); });
    case WaveOperation::Softer: return EachPoint(w, [](std::int32_t p) { return Wrap(p * 900 / 1000); });
    case WaveOperation::ScrollLeft: std::rotate(w.begin(), w.begin() + 1, w.end()); return;
    case WaveOperation::ScrollUp: return EachPoint(w, [](std::int32_t p) { return Wrap(p - 256); });
    case WaveOperation::Noise:
      return EachPoint(w, [](std::int32_t p) { return Clip(p + (std::rand() & 511) - 256); });
    case WaveOperation::ScrollRight: std::rotate(w.rbegin(), w.rbegin() + 1, w.rend()); return;
    case WaveOperation::ScrollDown: return EachPoint(w, [](std::int32_t p) { return Wrap(p + 256); });
    case WaveOperation::Smooth: return Smooth(w);
    case WaveOperation::Copy: clipboard = w; return;
    case WaveOperation::Paste: w = clipboard; return;
    case WaveOperation::PasteMix:
      for (int i = 0; i <= kLast; ++i) w[i] = static_cast<std::int16_t>((w[i] + clipboard[i]) >> 1);
      return;
  }
}

}  // namespace quavrel::shell
