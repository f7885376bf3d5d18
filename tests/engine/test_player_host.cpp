// A host of the player library: links libplinket.so and uses only plinket.h.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plinket.h"

namespace {

// A file that cannot be opened gives an empty vector rather than an error, so the failure shows up
// in the caller's checks.
std::vector<uint8_t> ReadFile(const std::string& name) {
  std::ifstream in(std::string(PLINKET_TEST_DATA) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A library that kept a pointer into the image would read freed memory in the calls that follow.
bool InitFromCopy(std::vector<uint8_t> image) {  // the copy dies right after the call
  return PlinketInit(image.data(), static_cast<int>(image.size()));
}

TEST(PlayerHost, ChecksTheVersionOnly) {
  // The version is two bytes, low byte first: 0x81, 0x0D is 0x0D81 = 3457. A length of 1 cannot
  // hold it and is turned down.
  uint8_t v3456[] = {0x80, 0x0D}, v3457[] = {0x81, 0x0D}, v3458[] = {0x82, 0x0D};
  EXPECT_TRUE(PlankitCheck(v3456, 2));
  EXPECT_TRUE(PlankitCheck(v3457, 2));
  EXPECT_FALSE(PlankitCheck(v3458, 2));
  EXPECT_FALSE(PlankitCheck(v3457, 1));
  EXPECT_FALSE(PlankitCheck(nullptr, 2));
}

TEST(PlayerHost, PlaysTheFixtureExactlyAsTheEngineRendersIt) {
  ASSERT_TRUE(InitFromCopy(ReadFile("fixture.zvs")));
  ASSERT_EQ(PlinketInfo(), 1);
  EXPECT_STREQ(PlinketSubsongName(0), "FIXTURE");
  // An index outside the song gives an empty string, not a null pointer, so a host can print the
  // result unchecked.
  EXPECT_STREQ(PlinketSubsongName(1), "");
  EXPECT_STREQ(PlinketSubsongName(-1), "");
  EXPECT_FALSE(PlinketPlay(1));
  ASSERT_TRUE(PlinketPlay(0));

  std::vector<uint8_t> golden = ReadFile("stereo_q1_44100.pcm");
  std::vector<int16_t> pcm;
  bool looped = false;
  for (int done = 0; done < 44100; done += 1000) {
    // 44100 is not a multiple of 1000, so the last of the 45 calls mixes only 100 frames.
    int frames = std::min(1000, 44100 - done);
    std::vector<int16_t> part(static_cast<size_t>(frames) * 2);
    PlinketMix(part.data(), frames, 44100, 1, 2);
    // The end report covers only the latest call, so it is read after each one. It is an offset
    // into that call's buffer, hence the bound of 2 * frames values.
    if (PlinketEndDetect() >= 0) {
      EXPECT_LT(PlinketEndDetect(), 2 * frames);
      looped = PlinketWasItALoop();
    }
    pcm.insert(pcm.end(), part.begin(), part.end());
  }
  EXPECT_TRUE(looped);
  ASSERT_EQ(golden.size(), pcm.size() * 2);
  // The comparison is byte for byte, so even a rounding difference of 1 in a single sample fails.
  EXPECT_EQ(std::memcmp(golden.data(), pcm.data(), golden.size()), 0);
}

TEST(PlayerHost, RefusedMixCallsLeaveTheBufferAlone) {
  ASSERT_TRUE(InitFromCopy(ReadFile("fixture.zvs")));
  ASSERT_TRUE(PlinketPlay(0));
  std::vector<int16_t> buffer(200, 0x1234);
  PlinketMix(buffer.data(), 100, 48000, 1, 2);
  PlinketMix(buffer.data(), 100, 44100, 4, 2);
  PlinketMix(buffer.data(), 100, 44100, 1, 3);
  PlinketMix(buffer.data(), -100, 44100, 1, 2);
  EXPECT_EQ(buffer, std::vector<int16_t>(200, 0x1234));
  EXPECT_EQ(PlinketEndDetect(), -1);
  PlinketMix(nullptr, 100, 44100, 1, 2);  // time only
}

TEST(PlayerHost, RefusedImagesLeaveTheEmptySong) {
  std::vector<uint8_t> image = ReadFile("fixture.zvs");
  image[0] = 0x82;  // version 3458
  EXPECT_FALSE(InitFromCopy(image));
  EXPECT_EQ(PlinketInfo(), 1);
  EXPECT_STREQ(PlinketSubsongName(0), "Empty");
  image = ReadFile("fixture.zvs");
  // With a valid version but half the data, the load fails partway. The one subsong counted
  // afterwards must be the empty song's, not what had been read so far.
  image.resize(image.size() / 2);
  EXPECT_FALSE(InitFromCopy(image));
  EXPECT_EQ(PlinketInfo(), 1);
  EXPECT_FALSE(PlinketInit(nullptr, 100));
  EXPECT_FALSE(PlinketInit(image.data(), -5));
  // The empty song can be played like any other, so a host that ignores the failed init still gets
  // a working mixer.
  EXPECT_TRUE(PlinketPlay(0));
  std::vector<int16_t> buffer(100, 7);
  PlinketMix(buffer.data(), 50, 22050, 2, 2);
  EXPECT_EQ(buffer, std::vector<int16_t>(100, 0));  // the empty song is silent
}

TEST(PlayerHost, EndReleasesEverythingAndInitStartsAgain) {
  ASSERT_TRUE(InitFromCopy(ReadFile("fixture.zvs")));
  PlinketEnd();
  // After the end there is no song at all, not even the empty one, so the count is 0 and not 1.
  EXPECT_EQ(PlinketInfo(), 0);
  EXPECT_STREQ(PlinketSubsongName(0), "");
  EXPECT_FALSE(PlinketPlay(0));
  std::vector<int16_t> buffer(100, 7);
  PlinketMix(buffer.data(), 50, 44100, 1, 2);  // nothing to play: silence, no crash
  EXPECT_EQ(buffer, std::vector<int16_t>(100, 0));
  // A second end with nothing loaded must be harmless, and a later init must still bring the
  // player back.
  PlinketEnd();
  ASSERT_TRUE(InitFromCopy(ReadFile("fixture.zvs")));
  EXPECT_TRUE(PlinketPlay(0));
}

}  // namespace
