// libFuzzer target: arbitrary song images through the player library.
#include <cstddef>
#include <cstdint>

#include "song_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quavrel::fuzz::ExerciseSongImage(data, size);
  return 0;
}
