#include "song_harness.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "plinket.h"

namespace quavrel::fuzz {
namespace {

struct MixFormat {
  int rate, quality, channels;
  bool nullBuffer;
};

// A broken promise of the library: abort so that the fuzzer keeps the input.
void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "player library broke a promise: %s\n", what);
  std::abort();
}

// FNV-1a over the image: picks the mix formats, stable for a given input.
uint32_t Hash(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

MixFormat FormatFor(uint32_t bits) {
  static constexpr int kRates[] = {44100, 22050, 11025, 44100};
  return {kRates[bits & 3], 1 + static_cast<int>((bits >> 2) % 3), 1 + static_cast<int>((bits >> 4) & 1),
          ((bits >> 5) & 7) == 0};
}

void CheckNames() {
  int count = PlinketInfo();
  Require(count >= 1, "a loaded song has at least one subsong");
  for (int i = -1; i <= count && i < 64; ++i) {
    const char* name = PlinketSubsongName(i);
    Require(name != nullptr, "subsong names are never null");
    Require(std::memchr(name, 0, 32) != nullptr, "subsong names end within 32 bytes");
  }
}

void MixAndCheck(std::vector<int16_t>& buffer, int frames, MixFormat f) {
  int16_t* out = f.nullBuffer ? nullptr : buffer.data();
  PlinketMix(out, frames, f.rate, f.quality, f.channels);
  int end = PlinketEndDetect();
  Require(end >= -1 && end < frames * f.channels, "end offsets lie inside the buffer");
  if (end >= 0) (void)PlinketWasItALoop();
  if (out)
    for (int i = 0; i < frames * f.channels; ++i)
      Require(buffer[static_cast<size_t>(i)] >= -32760 && buffer[static_cast<size_t>(i)] <= 32760,
              "output stays within the clip level");
}

}  // namespace

bool ExerciseSongImage(const uint8_t* data, size_t size) {
  // The library must not keep the image: hand it a copy that dies right after the call.
  std::vector<uint8_t> image(data, data + size);
  (void)PlankitCheck(image.data(), static_cast<int>(image.size()));
  bool loaded = PlinketInit(image.empty() ? nullptr : image.data(), static_cast<int>(image.size()));
  image.assign(image.size(), 0xA5);
  CheckNames();

  uint32_t bits = Hash(data, size);
  (void)PlinketPlay(0);  // false when the start point lies past the order lists
  (void)PlinketPlay(PlinketInfo());  // refused: no such subsong

  // A short buffer at the first format, then a long stretch at the lowest cost (null
  // buffer, 11025 Hz) so that rows, ends and loops happen, then two more formats.
  std::vector<int16_t> buffer(2 * 4096);
  MixAndCheck(buffer, 700, FormatFor(bits));
  MixAndCheck(buffer, 4096, {11025, 3, 1, true});
  MixAndCheck(buffer, 4096, {11025, 1 + static_cast<int>((bits >> 8) % 3), 2, true});
  MixAndCheck(buffer, 1500, FormatFor(bits >> 11));
  if (PlinketInfo() > 1 && PlinketPlay(PlinketInfo() - 1)) MixAndCheck(buffer, 2048, FormatFor(bits >> 17));
  if ((bits >> 24) & 1) {
    PlinketEnd();
    std::array<int16_t, 64> after{};
    PlinketMix(after.data(), 32, 44100, 1, 2);  // nothing loaded: silence, no crash
  }
  return loaded;
}

}  // namespace quavrel::fuzz
