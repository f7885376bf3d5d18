// One run of the instrument-file reader on arbitrary bytes, shared by the libFuzzer
// target (fuzz_instrument.cpp) and the regression test that replays the fixtures it
// found (tests/sound_editors/instrument_file_test.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

namespace quavrel::fuzz {

// Reads `data` as a .zvi file. An instrument it accepts must come out with every field
// in its range and no borrowed sample, write back to a file that reads the same, and
// play: it is appended to a fresh song and previewed on a few notes while buffers are
// mixed in varied formats (chosen from the data). Aborts when a promise is broken.
// Returns true if the reader accepted the bytes.
bool ExerciseInstrumentFile(const uint8_t* data, size_t size);

}  // namespace quavrel::fuzz
