// libFuzzer target: arbitrary bytes as the settings file "analog.dat".
#include <cstddef>
#include <cstdint>

#include "reader_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quavrel::fuzz::ExerciseSettingsImage({data, size});
  return 0;
}
