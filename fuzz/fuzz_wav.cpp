// libFuzzer target: arbitrary file images through the sample import's WAV reader.
#include <cstddef>
#include <cstdint>

#include "wav_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quavrel::fuzz::ExerciseWavImage(data, size);
  return 0;
}
