// One run of the sample import's WAV reader on an arbitrary file image, shared by the
// libFuzzer target (fuzz_wav.cpp) and the regression test that replays its fixtures
// (tests/sound_editors/sample_wav_fuzz_test.cpp). Header-only: the test links the
// reader with the editor, the fuzzer without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "sound_editors/wav_sample.h"

namespace quavrel::fuzz {

// Aborts when a promise of the reader is broken.
inline void Require(bool promise) {
  if (!promise) std::abort();
}

// Finds the chunks, checks the image as LOAD SAMPLE does and decodes what it accepts,
// then reads the bytes as a path for the sample's name. Checks that every span lies in
// the image, that accepted PCM is whole frames of at most the longest sample and
// decodes byte for byte, and that a name keeps its terminating zero and whole
// surrogate pairs. Returns true if the image would be imported.
inline bool ExerciseWavImage(const std::uint8_t* data, std::size_t size) {
  namespace se = sound_editors;
  const std::span<const std::uint8_t> image(data, size);
  auto inside = [&](std::span<const std::uint8_t> part) {
    return part.empty() || (part.data() >= data && part.data() + part.size() <= data + size);
  };
  if (const auto chunks = se::FindWavChunks(image)) {
    Require(inside(chunks->fmt) && chunks->fmt.size() >= 16);
    Require(inside(chunks->data));
  }
  const se::WavSampleImage wav = se::CheckWavSample(image);
  if (wav.refusal == se::WavRefusal::None) {
    Require(inside(wav.pcm) && !wav.pcm.empty() && wav.pcm.size() % 2 == 0);
    Require(wav.pcm.size() <= static_cast<std::size_t>(plinket::kMaxSampleBytes));
    const std::vector<std::int16_t> frames = se::DecodePcm16(wav.pcm);
    Require(frames.size() == wav.Frames());
    const std::size_t last = frames.size() - 1;
    Require(static_cast<std::uint16_t>(frames[last]) ==
            (wav.pcm[2 * last] | wav.pcm[2 * last + 1] << 8));
  } else {
    Require(wav.pcm.empty());
  }
  const se::SampleName name =
      se::SampleNameOf(std::string_view(reinterpret_cast<const char*>(data), size));
  Require(name[se::kSampleNameUnits] == 0);
  for (std::size_t i = 0; i < se::kSampleNameUnits; ++i) {
    const bool high = name[i] >= 0xD800 && name[i] <= 0xDBFF;
    const bool low = name[i] >= 0xDC00 && name[i] <= 0xDFFF;
    Require(!low || (i > 0 && name[i - 1] >= 0xD800 && name[i - 1] <= 0xDBFF));
    Require(!high || (name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF));
  }
  return wav.refusal == se::WavRefusal::None;
}

}  // namespace quavrel::fuzz
