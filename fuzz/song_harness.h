// One run of the player library on an arbitrary song image, shared by the libFuzzer
// target (fuzz_song.cpp) and the regression test that replays the fixtures it found.
// Uses nothing but the nine functions of plinket.h.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quavrel::fuzz {

// Loads `data` with PlinketInit, reads the subsong count and names, plays subsong 0 and
// mixes a few buffers in varied formats (rates, qualities, mono/stereo, null buffer),
// chosen from a hash of the data so that every input replays the same way. Checks what
// a host relies on (names NUL-terminated within 32 bytes, end offsets inside the buffer)
// and aborts when a promise is broken. Returns true if PlinketInit accepted the image.
bool ExerciseSongImage(const uint8_t* data, size_t size);

}  // namespace quavrel::fuzz
