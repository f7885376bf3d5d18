// 32-bit integer arithmetic as the engine's effects define it: two's complement wraps
// and divisions that truncate toward zero, written so that no input is undefined.
#pragma once

#include <cstdint>

namespace plinket {

constexpr int32_t Wrap32(int64_t x) { return static_cast<int32_t>(static_cast<uint32_t>(x)); }
// Unsigned 32-bit arithmetic wraps by definition and gives the two's complement bits; as
// plain 32-bit operations these also vectorise.
constexpr int32_t Add32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t Sub32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t Mul32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Truncating division; INT32_MIN / -1 wraps instead of trapping. b must not be 0.
constexpr int32_t Div32(int32_t a, int32_t b) { return b == -1 ? Wrap32(-int64_t{a}) : a / b; }
constexpr int16_t Wrap16(int32_t x) { return static_cast<int16_t>(static_cast<uint16_t>(x)); }

}  // namespace plinket
