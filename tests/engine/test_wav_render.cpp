// Rendering the current subsong into a WAV file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/mixer.h"
#include "engine/wav_render.h"
#include "engine_test_util.h"
#include "fixture_song.h"

namespace plinket {
namespace {

std::unique_ptr<Engine> FixtureEngine() {
  auto e = std::make_unique<Engine>();
  test::BuildFixtureSong(*e);
  InitOutputStage(*e);
  return e;
}

// Reads in host byte order, so the expected values hold on a little-endian machine, matching the
// order of WAV fields.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t v;
  std::memcpy(&v, &bytes[at], 4);
  return v;
}

TEST(WavRender, HeaderAndSizes) {
  // Ten seconds are 10 * 44100 frames * 4 bytes = 1764000. A negative length counts as 0 and
  // leaves the 44-byte header alone.
  for (auto [seconds, data] : {std::pair{0, 0u}, {10, 1764000u}, {-5, 0u}}) {
    auto e = FixtureEngine();
    VectorSink sink;
    ASSERT_TRUE(RenderWav(*e, sink, seconds));
    const auto& b = sink.bytes;
    ASSERT_EQ(b.size(), 44 + data) << seconds;
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own 8 leading bytes, hence 44 - 8 = 36 plus the data.
    EXPECT_EQ(U32(b, 4), 36 + data);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    // Two 16-bit fields are read as one word, the first in the low half.
    EXPECT_EQ(U32(b, 20), 1u | 2u << 16);         // PCM, 2 channels
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U32(b, 28), 176400u);
    EXPECT_EQ(U32(b, 32), 4u | 16u << 16);        // 4 bytes a frame, 16 bits
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(U32(b, 40), data);
  }
  // The length is capped before the size is computed, so an enormous request cannot wrap the
  // 32-bit field.
  EXPECT_EQ(MakeWavHeader(1 << 30).dataSize, static_cast<uint32_t>(kMaxWavSeconds) * 176400u);
}

TEST(WavRender, DataIsWhatTheMixerGivesForTheCurrentSubsong) {
  auto rendered = FixtureEngine();
  AddSubsong(*rendered);
  rendered->song.subsongs[1] = rendered->song.subsongs[0];
  // The different start row makes the audio depend on the chosen subsong; otherwise rendering
  // subsong 0 by mistake could pass.
  rendered->song.subsongs[1].startRow = 3;
  rendered->currentSubsong = 1;
  rendered->clock.samplesLeftInTick = 123;  // whatever the clock held before
  VectorSink sink;
  ASSERT_TRUE(RenderWav(*rendered, sink, 2));

  auto mixed = FixtureEngine();
  AddSubsong(*mixed);
  mixed->song.subsongs[1] = mixed->song.subsongs[0];
  mixed->song.subsongs[1].startRow = 3;
  mixed->clock.samplesLeftInTick = 123;
  ASSERT_TRUE(StartSubsong(*mixed, 1));
  std::vector<uint8_t> expected;
  // Four blocks of 22050 frames make the two seconds rendered above.
  for (int half = 0; half < 4; ++half) {
    auto pcm = test::MixFrames(*mixed, 22050, 44100, 1, 2);
    auto bytes = reinterpret_cast<const uint8_t*>(pcm.data());
    expected.insert(expected.end(), bytes, bytes + pcm.size() * 2);
  }
  // Checked first because std::equal reads as many bytes from the sink as expected holds.
  ASSERT_EQ(sink.bytes.size(), 44 + expected.size());
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), sink.bytes.begin() + 44));

  EXPECT_EQ(rendered->clock.playing, 0);  // stopped and rewound
  EXPECT_EQ(rendered->clock.position, 0);
  EXPECT_EQ(rendered->clock.rowInPosition, 3);
}

class FailingSink final : public ByteSink {
 public:
  explicit FailingSink(size_t limit) : limit_(limit) {}
  bool Write(const void*, size_t n) override {
    ++writes;
    written_ += n;
    return written_ <= limit_;
  }
  int writes = 0;

 private:
  size_t limit_, written_ = 0;
};

TEST(WavRender, WriteErrorsReachTheCallerAndStopTheSong) {
  // Fails at the header, right after it, and past one half-second block of 22050 * 4 = 88200
  // bytes.
  for (size_t limit : {size_t{0}, size_t{44}, size_t{44 + 88200 + 10}}) {
    auto e = FixtureEngine();
    FailingSink sink(limit);
    EXPECT_FALSE(RenderWav(*e, sink, 3)) << limit;
    EXPECT_LE(sink.writes, 3);  // no writing after the first failure
    EXPECT_EQ(e->clock.playing, 0);
  }
  auto e = FixtureEngine();
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  // No flush follows in the test, so RenderWav itself has to report an error that stdio buffering
  // delays.
  EXPECT_FALSE(RenderWav(*e, full, 1));
  std::fclose(full);
}

}  // namespace
}  // namespace plinket
