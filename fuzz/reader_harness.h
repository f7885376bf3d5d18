// One run of a file reader on arbitrary bytes, shared by the libFuzzer targets and the
// regression test that replays their fixtures (tests/fuzz). Each checks what the rest of
// the program relies on and aborts when a promise is broken.
#pragma once

#include <cstdint>
#include <span>

namespace quavrel::fuzz {

// The toolkit's TGA decoder: a decoded image is as large as its header says and fits
// in the file; a refused one is left empty.
void ExerciseTgaImage(std::span<const uint8_t> bytes);

// The settings file "analog.dat" through DecodeSettings: only values the settings page
// offers come out, the buffer and timer set-up never divide by zero, and what would be
// saved reads back the same.
void ExerciseSettingsImage(std::span<const uint8_t> bytes);

// The readers whose fixtures lie in tests/data/fuzz/, by file extension.
struct Reader {
  const char* name;       // the fuzz target: fuzz/run.sh NAME
  const char* extension;  // of its fixtures
  void (*exercise)(std::span<const uint8_t>);
};
inline constexpr Reader kReaders[] = {
    {"tga", ".tga", ExerciseTgaImage},
    {"settings", ".dat", ExerciseSettingsImage},
};

}  // namespace quavrel::fuzz
