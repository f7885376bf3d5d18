/*
 * Reads std::chrono::steady_clock and converts its time to whole nanoseconds, matching the rate
 * TicksPerSecond reports.
 */
#include "platform/clock.h"

#include <chrono>

namespace quavrel::platform {

std::uint64_t SteadyClock::Now() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

}  // namespace quavrel::platform
