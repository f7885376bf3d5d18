// The .zvs song file: the song's records written one after the other.
//
//   SongHeader (52) | per subsong: SubsongRecord (180) + 16 order lists (16 x 1024)
//   | patternCount x Pattern (320) | per pattern: int32 L + L name bytes (with NUL)
//   | per instrument: InstrumentRecord (8712) [+ sampleSize bytes of PCM if flagged]
//   | arpeggio tables (256)
#pragma once

#include <cstdint>
#include <span>

#include "engine/byte_io.h"
#include "engine/engine.h"

namespace plinket {

enum class ReadResult : int { Loaded = 0, OutOfMemory = 1, WrongVersion = 2, ReadError = 3 };

// Limits the reader applies to counts and lengths (no real song comes near them);
// a file beyond them is refused as a read error.
inline constexpr int32_t kMaxSubsongs = 1024;
inline constexpr int32_t kMaxPatterns = 32768;         // order entries name 0..32767
inline constexpr int32_t kMaxInstruments = 4096;
inline constexpr int32_t kMaxPatternNameBytes = 65536; // including the NUL
// Sample data above kMaxSampleBytes (song.h), negative or odd is refused too.

// Replaces the engine's song with the one in `data`. On any failure the engine holds the
// new empty song. The voices are reset in every case. `data` is not kept.
ReadResult ReadSong(Engine& e, std::span<const uint8_t> data);

// Writes the song in the current layout. Returns false when the sink failed.
bool WriteSong(const Song& song, ByteSink& sink);

// Reads one instrument record (also the head of an instrument file) and, when its flag
// says so, the sample data after it. Throws ReadFault (ShortRead, BadLength for a
// negative, odd or oversized sampleSize). Upgrades nothing.
Instrument ReadInstrument(ByteReader& in);
// Zeroes bytes 444..511 of a record: the sample fields, which older layouts (song 3456,
// instrument 1234) leave without meaning.
void ClearSampleFields(InstrumentRecord& record);
// Brings every parameter that selects a wave, a table entry or a sample frame into its
// range (wave numbers, wave length, volume, envelope speeds and loops, finetune,
// arpeggio, wave-effect kinds and waves, sample points within the own data), ends the
// names with a NUL and makes sampleSize follow the data. Instruments from files
// (instrument files) pass through it, so that the editors can index by these fields.
// Leaves sampleShare and the wave-effect parameters alone.
void ClampInstrumentFields(Instrument& instrument);
// Writes one instrument record with the sample flag and size taken from its data, then
// the data. Returns false when the sink failed.
bool WriteInstrument(const Instrument& instrument, ByteSink& sink);

}  // namespace plinket
