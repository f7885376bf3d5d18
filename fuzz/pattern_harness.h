// One read of an arbitrary pattern-file image, shared by the libFuzzer target
// (fuzz_pattern.cpp) and the test that replays the fixtures it found
// (tests/song_editors/pattern_file_test.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace quavrel::fuzz {

// Reads `data` as a .zvp file through the editor's reader, checks what the
// editor relies on (accepted exactly when it has 321 bytes or more, the rows
// byte for byte, the name as the rule gives it, never longer than the limit,
// and written back and read again unchanged) and aborts when a promise is
// broken. Returns true if the image was accepted.
bool ExercisePatternImage(const uint8_t* data, size_t size);

}  // namespace quavrel::fuzz
