/*
 * Extracts the first run of digits in a name, saturating instead of overflowing.
 */
#include "shell/name_numbers.h"

#include <algorithm>
#include <limits>

namespace quavrel::shell {

int NumberInName(std::string_view name) {
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  constexpr int kLargest = std::numeric_limits<int>::max() - 1;
  int number = 0;
  // The limit is tested before multiplying, so no intermediate value overflows.
  for (auto c = std::find_if(name.begin(), name.end(), isDigit); c != name.end() && isDigit(*c); ++c)
    number = number > (kLargest - (*c - '0')) / 10 ? kLargest : number * 10 + (*c - '0');
  return number;
}

}  // namespace quavrel::shell
