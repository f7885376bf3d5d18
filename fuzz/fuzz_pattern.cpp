// libFuzzer target: arbitrary pattern-file images through the editor's .zvp reader.
#include <cstddef>
#include <cstdint>

#include "pattern_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quavrel::fuzz::ExercisePatternImage(data, size);
  return 0;
}
