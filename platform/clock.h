#pragma once
// A monotonic clock, for measuring how long mixing takes against real time.

#include <cstdint>

namespace quavrel::platform {

class MonotonicClock {
 public:
  virtual ~MonotonicClock() = default;
  // Ticks since an arbitrary start; never goes backwards.
  virtual std::uint64_t Now() const = 0;
  virtual std::uint64_t TicksPerSecond() const = 0;
};

// The system's steady clock in nanoseconds.
class SteadyClock final : public MonotonicClock {
 public:
  std::uint64_t Now() const override;
  std::uint64_t TicksPerSecond() const override { return 1'000'000'000u; }
};

// A clock that moves only when told to, for tests.
class ManualClock final : public MonotonicClock {
 public:
  explicit ManualClock(std::uint64_t ticksPerSecond = 1'000'000'000u)
      : ticksPerSecond_(ticksPerSecond) {}
  std::uint64_t Now() const override { return now_; }
  std::uint64_t TicksPerSecond() const override { return ticksPerSecond_; }
  void Set(std::uint64_t ticks) { now_ = ticks; }
  void Advance(std::uint64_t ticks) { now_ += ticks; }

 private:
  std::uint64_t ticksPerSecond_;
  std::uint64_t now_ = 0;
};

}  // namespace quavrel::platform
