// The demo songs as a listener gets them: each file loads in the player library, plays
// for 30 to 90 seconds up to its loop point, and is neither silent nor clipped.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "plinket.h"
#include "render_session.h"

namespace quavrel::render {
namespace {

const std::string kDemoDir = QUAVREL_DEMO_DIR;
constexpr int kRate = 44100;
// Slightly below the 16-bit maximum of 32767, and compared with the absolute value, so peaks of
// either sign that come this close to full scale count as clipped.
constexpr int kClip = 32760;

struct Loudness {
  double seconds = 0;
  double rms = 0;              // over the whole render, 0..1
  double clippedShare = 0;     // share of values at the clip level
  double silentShare = 0;      // share of 100 ms windows quieter than -60 dB
};

// Expects interleaved stereo at kRate, with at least one full window of samples, since the
// averages divide by the window count.
Loudness Measure(const std::vector<int16_t>& pcm) {
  Loudness l;
  l.seconds = static_cast<double>(pcm.size()) / 2 / kRate;
  // 100 ms in values, not frames: 44100 / 10 = 4410 frames, times 2 channels = 8820.
  const size_t window = kRate / 10 * 2;
  double sum = 0;
  size_t clipped = 0, silent = 0, windows = 0;
  // A last partial window is left out of the sums, and the divisors below count full windows only,
  // so the shares stay consistent. l.seconds still covers the whole buffer.
  for (size_t start = 0; start + window <= pcm.size(); start += window, ++windows) {
    int peak = 0;
    for (size_t i = start; i < start + window; ++i) {
      int v = pcm[i];
      sum += static_cast<double>(v) * v;
      clipped += std::abs(v) >= kClip;
      peak = std::max(peak, std::abs(v));
    }
    // -60 dB is a factor of 0.001, and 32768 * 0.001 is about 32.8, so a window whose peak is 32
    // or less is silent. One louder sample in either channel makes it count as sound.
    silent += peak < 33;  // -60 dB
  }
  l.rms = std::sqrt(sum / static_cast<double>(windows * window)) / 32768;
  l.clippedShare = static_cast<double>(clipped) / static_cast<double>(windows * window);
  l.silentShare = static_cast<double>(silent) / static_cast<double>(windows);
  return l;
}

struct DemoCase {
  const char* file;
  int subsong;
  const char* name;
  bool loops;
  // Limits for the music alone, without the one-second tail.
  double minSeconds, maxSeconds;
};

class DemoSong : public testing::TestWithParam<DemoCase> {};

TEST_P(DemoSong, LoadsPlaysItsLengthAndSoundsNeitherSilentNorClipped) {
  const DemoCase& c = GetParam();
  ASSERT_EQ(LoadSong(kDemoDir + "/" + c.file), "");
  EXPECT_STREQ(PlinketSubsongName(c.subsong), c.name);

  // No fixed length is given, so the render ends by the song's own end or at its first loop.
  RenderSession session({c.subsong, kRate, 2, 1, std::nullopt, 1});
  ASSERT_TRUE(session.Started());
  // Render counts in frames, so 4096 of them need 2 * 4096 values, and 2 * n values are copied for
  // the n frames it returns.
  std::vector<int16_t> pcm, block(2 * 4096);
  while (!session.Done()) {
    int n = session.Render(block.data(), 4096);
    pcm.insert(pcm.end(), block.begin(), block.begin() + 2 * n);
  }
  // A looping song must end by its loop and a stopping one without any; reaching the time limit
  // would mean that no end was found.
  EXPECT_EQ(session.LoopsReached(), c.loops ? 1 : 0);
  EXPECT_FALSE(session.HitTimeLimit());

  Loudness l = Measure(pcm);
  const double music = l.seconds - 1;  // without the tail
  EXPECT_GE(music, c.minSeconds);
  EXPECT_LE(music, c.maxSeconds);
  EXPECT_GT(l.rms, 0.08) << "too quiet";
  EXPECT_LT(l.rms, 0.35) << "too loud";
  EXPECT_LT(l.clippedShare, 0.001) << "clipped";
  EXPECT_LT(l.silentShare, 0.03) << "silent stretches";
}

INSTANTIATE_TEST_SUITE_P(
    Demos, DemoSong,
    testing::Values(DemoCase{"neon_drive.zvs", 0, "NEON DRIVE", true, 30, 90},
                    DemoCase{"lantern_swing.zvs", 0, "LANTERN SWING", true, 30, 90},
                    DemoCase{"lantern_swing.zvs", 1, "LANTERN CODA", false, 15, 40}),
    [](const testing::TestParamInfo<DemoCase>& info) {
      // GoogleTest wants unique names made of letters, digits and underscores. The title is used
      // because lantern_swing.zvs appears twice; "NEON DRIVE" becomes NEON_DRIVE.
      std::string name = info.param.name;
      // The cast matters because isalnum is undefined for negative char values.
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

}  // namespace
}  // namespace quavrel::render
