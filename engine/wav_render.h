// Rendering the current subsong into a 44100 Hz, 16-bit, stereo PCM WAV file.
#pragma once

#include <cstdint>
#include <cstdio>

#include "engine/byte_io.h"
#include "engine/engine.h"

namespace plinket {

inline constexpr int kWavRate = 44100;
inline constexpr int kWavBytesPerSecond = kWavRate * 4;
// The longest render whose sizes the 32-bit fields of the header can hold (6 h 45 min).
inline constexpr int kMaxWavSeconds = (0xFFFFFFFFu - 36) / kWavBytesPerSecond;

// The 44-byte header of a WAV file holding `seconds` of 44100 Hz stereo 16-bit PCM.
struct WavHeader {
  char riff[4];
  uint32_t riffSize;        // 36 + data size
  char waveFmt[8];
  uint32_t fmtSize;         // 16
  uint16_t format;          // 1 = PCM
  uint16_t channels;        // 2
  uint32_t sampleRate;      // 44100
  uint32_t byteRate;        // 176400
  uint16_t blockAlign;      // 4
  uint16_t bitsPerSample;   // 16
  char data[4];
  uint32_t dataSize;        // seconds * 176400
};
static_assert(sizeof(WavHeader) == 44);

WavHeader MakeWavHeader(int seconds);

// Starts the current subsong from its start point, writes the header and `seconds` of
// sound (stereo, quality 1, 44100 Hz; a negative length counts as 0, one above
// kMaxWavSeconds as kMaxWavSeconds), then stops the sequencer and rewinds it. Takes the
// engine lock. False if the sink failed (writing stops at the first failure).
bool RenderWav(Engine& e, ByteSink& sink, int seconds);

// The same into an open file, flushed at the end.
bool RenderWav(Engine& e, std::FILE* file, int seconds);

}  // namespace plinket
