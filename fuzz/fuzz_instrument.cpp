// libFuzzer target: arbitrary bytes as an instrument file (.zvi), read, written back and
// played.
#include <cstddef>
#include <cstdint>

#include "instrument_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quavrel::fuzz::ExerciseInstrumentFile(data, size);
  return 0;
}
