/*
 * Renders the current subsong in half-second blocks behind a header whose sizes are computed
 * beforehand from the clamped length, so nothing is patched afterwards.
 */
#include "engine/wav_render.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/mixer.h"

namespace plinket {

WavHeader MakeWavHeader(int seconds) {
  WavHeader h;
  // The clamp keeps 36 + data within 32 bits; 10 seconds give 1764000 data bytes.
  auto data = static_cast<uint32_t>(std::clamp(seconds, 0, kMaxWavSeconds)) * kWavBytesPerSecond;
  std::memcpy(h.riff, "RIFF", 4);
  h.riffSize = 36 + data;
  std::memcpy(h.waveFmt, "WAVEfmt ", 8);
  h.fmtSize = 16;
  h.format = 1;
  h.channels = 2;
  h.sampleRate = kWavRate;
  h.byteRate = kWavBytesPerSecond;
  h.blockAlign = 4;
  h.bitsPerSample = 16;
  std::memcpy(h.data, "data", 4);
  h.dataSize = data;
  return h;
}

bool RenderWav(Engine& e, ByteSink& sink, int seconds) {
  std::lock_guard guard(e.lock);
  // Same clamp as the header's, so 2 * seconds blocks of 88200 bytes match dataSize.
  seconds = std::clamp(seconds, 0, kMaxWavSeconds);
  StartSubsong(e, e.currentSubsong);
  bool ok = sink.WriteRecord(MakeWavHeader(seconds));
  constexpr int kHalfSecond = kWavRate / 2;
  std::vector<int16_t> scratch(2 * kHalfSecond);
  for (int half = 0; ok && half < 2 * seconds; ++half) {
    Render(e, scratch.data(), kHalfSecond, kWavRate, 1, 2);
    ok = sink.Write(scratch.data(), scratch.size() * sizeof(int16_t));
  }
  // Also reached after a failed write.
  StopPlayback(e);
  return ok;
}

bool RenderWav(Engine& e, std::FILE* file, int seconds) {
  FileSink sink(file);
  bool written = RenderWav(e, sink, seconds);
  // Flush stands first so that it runs even when writing failed.
  return sink.Flush() && written;
}

}  // namespace plinket
