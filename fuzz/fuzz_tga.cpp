// libFuzzer target: arbitrary bytes through the skin toolkit's TGA decoder.
#include <cstddef>
#include <cstdint>

#include "reader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quavrel::fuzz::ExerciseTgaImage({data, size});
  return 0;
}
