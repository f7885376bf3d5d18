// 32-bit integer arithmetic as the engine's effects define it: two's complement wraps
// and divisions that truncate toward zero, written so that no input is undefined.
#pragma once

#include <bit>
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

// Div32 by a divisor that stays fixed over many divisions, done as a multiplication by
// its reciprocal: with l = ceil(log2 |d|) and m = floor(2^(32 + l) / |d|) + 1,
// floor(n * m / 2^(32 + l)) = floor(n / |d|) for every 0 <= n < 2^32 (Granlund and
// Montgomery), and n * m stays below 2^64 for n <= 2^31.
class InvariantDivisor {
 public:
  explicit constexpr InvariantDivisor(int32_t d) : negative_(d < 0) {
    uint64_t magnitude = d < 0 ? static_cast<uint64_t>(-int64_t{d}) : static_cast<uint64_t>(d);
    shift_ = 32 + static_cast<int>(std::bit_width(magnitude - 1));
    multiplier_ = (uint64_t{1} << shift_) / magnitude + 1;
  }

  constexpr int32_t Divide(int32_t n) const {
    uint64_t magnitude = n < 0 ? static_cast<uint64_t>(-int64_t{n}) : static_cast<uint64_t>(n);
    auto q = static_cast<int64_t>((magnitude * multiplier_) >> shift_);
    return Wrap32((n < 0) != negative_ ? -q : q);
  }

 private:
  bool negative_;
  int shift_ = 32;
  uint64_t multiplier_ = 1;
};

}  // namespace plinket
