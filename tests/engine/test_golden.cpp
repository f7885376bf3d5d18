// Golden output: the fixture song rendered in all six mixer formats must match the PCM
// stored under tests/data/engine bit for bit, so that no change to the engine alters a
// sample unnoticed. After an intended change of the sound, regenerate the files with
//   PLINKET_UPDATE_GOLDEN=1 ./build/engine_tests --gtest_filter='*Golden*'
// and say why in the commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "engine/mixer.h"
#include "engine/player.h"
#include "engine_test_util.h"
#include "fixture_song.h"

namespace plinket {
namespace {

using test::DataPath;
using test::ReadFile;
using test::WriteFile;

bool Updating() { return std::getenv("PLINKET_UPDATE_GOLDEN") != nullptr; }

struct Format {
  int channels, quality, rate;
  std::string File() const {
    return std::string(channels == 2 ? "stereo" : "mono") + "_q" + std::to_string(quality) +
           "_" + std::to_string(rate) + ".pcm";
  }
};

// The fixture song as a file image. Its bytes are golden too.
std::vector<uint8_t> FixtureImage() {
  Engine e;
  test::BuildFixtureSong(e);
  return test::SongBytes(e.song);
}

TEST(Golden, FixtureSongFileIsUnchanged) {
  auto image = FixtureImage();
  if (Updating()) WriteFile(DataPath("fixture.zvs"), image);
  EXPECT_EQ(ReadFile(DataPath("fixture.zvs")), image);
}

class GoldenRender : public testing::TestWithParam<Format> {};

// Loads and plays the stored fixture as a host would (PlinketInit, PlinketPlay) and mixes
// one second in calls of 1000 frames.
TEST_P(GoldenRender, MatchesTheStoredPcm) {
  const Format f = GetParam();
  Engine e;
  ASSERT_TRUE(LoadSongImage(e, ReadFile(DataPath("fixture.zvs"))));
  ASSERT_TRUE(PlaySubsong(e, 0));
  std::vector<int16_t> pcm;
  for (int done = 0; done < f.rate; done += 1000) {
    int frames = std::min(1000, f.rate - done);
    std::vector<int16_t> part(static_cast<size_t>(frames) * f.channels);
    ASSERT_TRUE(Mix(e, part.data(), frames, f.rate, f.quality, f.channels));
    pcm.insert(pcm.end(), part.begin(), part.end());
  }
  std::vector<uint8_t> bytes(pcm.size() * 2);
  std::memcpy(bytes.data(), pcm.data(), bytes.size());
  if (Updating()) WriteFile(DataPath(f.File()), bytes);
  auto stored = ReadFile(DataPath(f.File()));
  ASSERT_EQ(stored.size(), bytes.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    int16_t expected;
    std::memcpy(&expected, &stored[2 * i], 2);
    ASSERT_EQ(pcm[i], expected) << "value " << i << " of " << f.File();
  }
}

INSTANTIATE_TEST_SUITE_P(SixFormats, GoldenRender,
                         testing::Values(Format{2, 1, 44100}, Format{2, 2, 22050},
                                         Format{2, 3, 11025}, Format{1, 1, 11025},
                                         Format{1, 2, 44100}, Format{1, 3, 22050}),
                         [](const auto& info) {
                           std::string name = info.param.File();
                           return name.substr(0, name.size() - 4);
                         });

}  // namespace
}  // namespace plinket
