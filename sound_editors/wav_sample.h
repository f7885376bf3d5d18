#pragma once
// Reading a WAV file as an instrument's sample: RIFF WAVE with a "fmt " and a
// "data" chunk, one channel, PCM, 16 bits. Everything here works on the file's
// image in memory and never reads outside it, whatever sizes the file claims:
//  - a RIFF size past the end of the file: the chunks inside the file are walked;
//  - a chunk size past the end of the file: the chunk is what the file holds of
//    it (a truncated recording imports the frames it has);
//  - an odd data size: the last, half frame is left out;
//  - a "fmt " chunk shorter than 16 bytes is refused (the bits per sample lie at
//    bytes 14 and 15).
// Also here: the file's path as an instrument's UTF-16 `sampleName`.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/song.h"

namespace quavrel::sound_editors {

// Samples longer than an instrument may own are refused: their file holds at most
// this many bytes (the largest sample and room for the headers and other chunks),
// so a larger file is refused before it is read.
inline constexpr std::size_t kMaxWavFileBytes = plinket::kMaxSampleBytes + (1 << 20);

// The first "fmt " and the first "data" chunk of a RIFF WAVE image, as the bytes
// of each that lie inside the image.
struct WavChunks {
  std::span<const std::uint8_t> fmt;   // at least 16 bytes
  std::span<const std::uint8_t> data;  // may be empty
};

// The two chunks, or nothing when the image is no RIFF WAVE, when either chunk
// is missing, or when the "fmt " chunk is too short.
std::optional<WavChunks> FindWavChunks(std::span<const std::uint8_t> image);

// Why a file cannot become a sample, in the order the checks are made.
enum class WavRefusal {
  None,
  NotAWave,       // no RIFF WAVE with "fmt " and a data chunk of at least one frame
  NotMono,        // channels (fmt bytes 2..3) other than 1
  NotPcm,         // format tag (fmt bytes 0..1) other than 1
  NotSixteenBit,  // bits per sample (fmt bytes 14..15) other than 16
  TooLong,        // more than kMaxSampleBytes of data
};

struct WavSampleImage {
  WavRefusal refusal = WavRefusal::NotAWave;
  std::span<const std::uint8_t> pcm;  // whole 16-bit frames, inside the image

  std::size_t Frames() const { return pcm.size() / 2; }
};

// Checks an image as a sample import does and finds its PCM.
WavSampleImage CheckWavSample(std::span<const std::uint8_t> image);

// The frames of little-endian 16-bit PCM (an odd last byte left out). Throws
// std::bad_alloc when the memory cannot be had.
std::vector<std::int16_t> DecodePcm16(std::span<const std::uint8_t> pcm);

// An instrument's sampleName holds this many UTF-16 units at most, then a zero.
inline constexpr std::size_t kSampleNameUnits = 95;
using SampleName = std::array<std::uint16_t, 96>;

// `path` (UTF-8, as the file dialogs give it) as UTF-16: at most kSampleNameUnits
// units, never half a surrogate pair, zero-filled to the end. Bytes that are not
// UTF-8 become U+FFFD.
SampleName SampleNameOf(std::string_view path);

}  // namespace quavrel::sound_editors
