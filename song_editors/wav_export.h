#pragma once
// EXPORT TO WAV: the current subsong rendered into a 44100 Hz stereo 16-bit
// WAV file of a length in seconds the user types, with a wait window whose
// bar follows the rendering while the program goes on handling its sound and
// timer notices.

#include <string_view>

namespace quavrel::shell {

class MainWindow;

// The length asked for last; 10 at start-up. Lives as long as the window.
struct ExportState {
  int seconds = 10;
};

// The typed length: leading blanks, an optional sign, then decimal digits up
// to the first other character (no digits: 0); only the first 100 characters
// count. A negative length is 0; one too long for a WAV file's 32-bit sizes
// (above plinket::kMaxWavSeconds, however many digits) is kTooLong.
inline constexpr int kTooLong = -1;
int ExportSeconds(std::string_view text);

void ExportToWavCommand(MainWindow& window);

}  // namespace quavrel::shell
