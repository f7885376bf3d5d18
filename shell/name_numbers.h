#pragma once
// The numbers in the names of patterns and instruments, from which NEW names
// the next one ("Pat8" after names holding 1 and 7).

#include <string_view>

namespace quavrel::shell {

// The number that starts at the first digit of `name` and ends at the first
// non-digit after it ("A1B99" holds 1), 0 when the name has no digit. It stops
// growing one below the largest int, so that the next number still fits.
int NumberInName(std::string_view name);

}  // namespace quavrel::shell
