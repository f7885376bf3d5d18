#pragma once
// The instrument file (.zvi): one instrument carried from one song to another.
//
//   InstrumentRecord (8712 bytes, version 1235 or the older 1234)
//   | sampleSize bytes of 16-bit mono PCM, present when the record's sample flag
//     (bytes 512..515) is non-zero
//
// The format functions need only the engine (the fuzz target uses them alone);
// the two menu commands of the instrument page are at the end.

#include <cstdint>
#include <span>

#include "engine/byte_io.h"
#include "engine/song.h"

namespace quavrel::sound_editors {

enum class InstrumentFileResult {
  Loaded,
  // The file is shorter than a record, ends inside its sample data, or its sample
  // size is negative, odd or larger than an instrument may own: nothing is added.
  ReadError,
  // Neither 1235 nor 1234: nothing is added.
  WrongVersion,
  // No memory for the sample data: the instrument is added without it.
  NoMemoryForSample,
};

// Reads a whole instrument file into `out`: a 1234 record upgraded (its sample
// fields cleared, the points spanning the sample), never borrowing a sample
// (sampleShare 0), every field brought into its range. `out` is meaningful for
// Loaded and NoMemoryForSample.
InstrumentFileResult ReadInstrumentFile(std::span<const std::uint8_t> bytes,
                                        plinket::Instrument& out);

// Writes the instrument in the current layout (version 1235) with its own sample
// data. False when the sink failed.
bool WriteInstrumentFile(const plinket::Instrument& instrument, plinket::ByteSink& sink);

}  // namespace quavrel::sound_editors

namespace quavrel::shell {

class MainWindow;

// "SAVE INSTRUMENT": the current instrument to a file the user chooses.
void SaveInstrumentFile(MainWindow& window);
// "LOAD INSTRUMENT": an instrument file appended to the song's instruments and
// selected.
void LoadInstrumentFile(MainWindow& window);

}  // namespace quavrel::shell
