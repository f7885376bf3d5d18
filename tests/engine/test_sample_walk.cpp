// The sample walk: one-shot, forward loop and ping-pong, and reads that stay in the data.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "engine/mixer.h"

namespace plinket {
namespace {

ChannelSetup SampleVoice(const int16_t* data, int frames, int32_t pos, int32_t step) {
  ChannelSetup ch;
  ch.mode = ChannelSetup::Mode::Sample;
  ch.data = data;
  ch.frames = frames;
  ch.pos = pos;
  ch.step = static_cast<uint32_t>(step);
  ch.end = frames * 256;
  return ch;
}

TEST(SampleWalk, OneShotPlaysEachFrameOnceThenEnds) {
  std::vector<int16_t> data(1000, 7);
  ChannelSetup ch = SampleVoice(data.data(), 1000, 0, 256);
  int played = 0;
  while (ch.pos != -1) {
    EXPECT_EQ(ReadSample(ch, true), 6);  // 7 * 255 / 256 twice, truncated
    AdvanceSample(ch);
    ++played;
  }
  EXPECT_EQ(played, 1000);
  EXPECT_EQ(ReadSample(ch, true), 0);
}

TEST(SampleWalk, ForwardLoopKeepsTheOvershoot) {
  std::vector<int16_t> data(1000);
  ChannelSetup ch = SampleVoice(data.data(), 1000, 255872, 384);
  ch.loop = true;
  ch.loopStart = 200 * 256;
  AdvanceSample(ch);
  EXPECT_EQ(ch.pos, 51456);  // 201 frames
  ch.loopStart = ch.end - 100;  // a loop shorter than a step still stays inside
  ch.pos = ch.loopStart;
  for (int i = 0; i < 1000; ++i) {
    AdvanceSample(ch);
    ASSERT_GE(ch.pos, ch.loopStart);
    ASSERT_LT(ch.pos, ch.end);
  }
}

TEST(SampleWalk, PingPongHoldsOneSampleAtEachTurn) {
  std::vector<int16_t> data(10);
  ChannelSetup ch = SampleVoice(data.data(), 10, 9 * 256, 200);
  ch.loop = ch.bidi = true;
  ch.loopStart = 8 * 256;
  AdvanceSample(ch);                  // 2504 >= 2560? no
  EXPECT_EQ(ch.pos, 9 * 256 + 200);
  AdvanceSample(ch);                  // would pass the end: holds and turns
  EXPECT_EQ(ch.pos, 9 * 256 + 200);
  EXPECT_TRUE(ch.backward);
  AdvanceSample(ch);
  EXPECT_EQ(ch.pos, 9 * 256);
  AdvanceSample(ch);
  EXPECT_EQ(ch.pos, 9 * 256 - 200);
  AdvanceSample(ch);                  // would reach the loop start: holds and turns
  EXPECT_EQ(ch.pos, 9 * 256 - 200);
  EXPECT_FALSE(ch.backward);
}

TEST(SampleWalk, ZeroStepStaysPut) {
  std::vector<int16_t> data(10);
  ChannelSetup ch = SampleVoice(data.data(), 10, 300, 0);
  AdvanceSample(ch);
  EXPECT_EQ(ch.pos, 300);
  EXPECT_EQ(PhaseStep(171, 44100), 0u);  // pitch below rate / 256
}

TEST(SampleWalk, InterpolationNeverReadsPastTheData) {
  // The data ends right before an unreadable page.
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  auto* base = static_cast<uint8_t*>(
      mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  mprotect(base + page, page, PROT_NONE);
  auto* data = reinterpret_cast<int16_t*>(base + page) - 4;
  for (int i = 0; i < 4; ++i) data[i] = static_cast<int16_t>(1000 * (i + 1));
  ChannelSetup ch = SampleVoice(data, 4, 3 * 256 + 128, 64);
  EXPECT_EQ(ReadSample(ch, true), (4000 * 127 >> 8) + (4000 * 128 >> 8));
  ch.pos = 4 * 256;  // a start point at the very end of the data
  EXPECT_EQ(ReadSample(ch, false), 4000);
  munmap(base, 2 * page);
}

}  // namespace
}  // namespace plinket
