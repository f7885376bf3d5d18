// The wave edit page's operations on their own: the worked examples of the
// page's integer arithmetic (wraps, clips, shifts and truncations).
#include "sound_editors/wave_operations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/presets.h"

namespace quavrel::shell {
namespace {

using plinket::Wave;

Wave Filled(std::int16_t value) {
  Wave w;
  w.fill(value);
  return w;
}

// One row of the table below. The name becomes the last part of the test's name, so it must be
// unique and made of letters and digits only.
struct PointCase {
  const char* name;
  WaveOperation operation;
  std::int16_t before;
  std::int16_t after;
};

class PointOperation : public ::testing::TestWithParam<PointCase> {};

// Every point of a flat wave goes the same way.
TEST_P(PointOperation, TurnsAFlatWaveIntoTheExpectedValue) {
  Wave w = Filled(GetParam().before);
  // Zero-filled on purpose: the Paste row expects 0 from a clipboard nothing was copied to.
  Wave clipboard{};
  ApplyWaveOperation(GetParam().operation, w, clipboard);
  EXPECT_EQ(w, Filled(GetParam().after));
}

// The limits differ by operation. Louder clips symmetrically, so -30000 ends at -32767 and not
// -32768. The scrolls move values by 256 and wrap in 16 bits: -32700 - 256 = -32956, and adding
// 65536 gives 32580. FlipY leaves -32768 alone because 32768 does not fit in 16 bits.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, PointOperation,
    ::testing::Values(PointCase{"LouderClips", WaveOperation::Louder, 30000, 32767},
                      PointCase{"LouderClipsBelow", WaveOperation::Louder, -30000, -32767},
                      PointCase{"LouderTruncates", WaveOperation::Louder, 9, 10},
                      PointCase{"LouderTruncatesBelow", WaveOperation::Louder, -9, -10},
                      PointCase{"SofterTruncates", WaveOperation::Softer, 10, 9},
                      PointCase{"SofterTruncatesTowardZero", WaveOperation::Softer, -15, -13},
                      PointCase{"ScrollUpWraps", WaveOperation::ScrollUp, -32700, 32580},
                      PointCase{"ScrollDownWraps", WaveOperation::ScrollDown, 32700, -32580},
                      PointCase{"FlipYKeepsTheLowest", WaveOperation::FlipY, -32768, -32768},
                      PointCase{"FlipY", WaveOperation::FlipY, 1234, -1234},
                      PointCase{"PasteBeforeCopyIsSilence", WaveOperation::Paste, 777, 0}),
    [](const ::testing::TestParamInfo<PointCase>& info) { return std::string(info.param.name); });

TEST(WaveOperations, DownSampleStretchesTheFirstHalfOfTheSaw) {
  Wave w = plinket::PresetWaves()[plinket::kSaw];
  Wave clipboard{};
  ApplyWaveOperation(WaveOperation::DownSample, w, clipboard);
  EXPECT_EQ(w[0], -32767);
  // Odd points are the mean of the source points on either side: (-32767 + -32511) / 2 = -32639.
  EXPECT_EQ(w[1], -32639);
  EXPECT_EQ(w[2], -32511);
  EXPECT_EQ(w[254], -255);
  // The last point has no following source point in the first half, so it is averaged with point
  // 0, which closes the cycle.
  EXPECT_EQ(w[255], (-255 + -32767) / 2);
  EXPECT_EQ(w[255], -16511);
}

TEST(WaveOperations, UpSampleGivesTwoCyclesOfTheSine) {
  const Wave sine = plinket::PresetWaves()[plinket::kSine];
  Wave w = sine;
  Wave clipboard{};
  ApplyWaveOperation(WaveOperation::UpSample, w, clipboard);
  // The 128 even points of the source fill each half. They are compared with the separate sine
  // because w was changed in place.
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(w[i], sine[2 * i]) << i;
    EXPECT_EQ(w[128 + i], sine[2 * i]) << i;
  }
}

// PASTEMIX shifts (toward minus infinity) where SMOOTH divides (toward zero).
TEST(WaveOperations, PasteMixShiftsWhereSmoothTruncates) {
  Wave w = Filled(-3), clipboard = Filled(0);
  ApplyWaveOperation(WaveOperation::PasteMix, w, clipboard);
  // The sum -3 + 0 shifted right by one gives -2, while a division by 2 would give -1.
  EXPECT_EQ(w[0], -2);

  Wave t = Filled(0);
  t[255] = -3;  // point 0 is the mean of its neighbours -3 (point 255) and 0 (point 1)
  ApplyWaveOperation(WaveOperation::Smooth, t, clipboard);
  EXPECT_EQ(t[0], -1);
}

TEST(WaveOperations, ScrollsAndFlipsMoveEveryPoint) {
  Wave ramp;
  // Each point holds its own index, so a value tells where its point came from.
  for (int i = 0; i < 256; ++i) ramp[i] = static_cast<std::int16_t>(i);
  Wave clipboard{};
  Wave w = ramp;
  ApplyWaveOperation(WaveOperation::ScrollLeft, w, clipboard);
  EXPECT_EQ(w[0], 1);
  EXPECT_EQ(w[255], 0);
  // Undoes the scroll exactly, wrapped point included, so FlipX below starts from the plain ramp.
  ApplyWaveOperation(WaveOperation::ScrollRight, w, clipboard);
  EXPECT_EQ(w, ramp);
  ApplyWaveOperation(WaveOperation::FlipX, w, clipboard);
  EXPECT_EQ(w[0], 255);
  EXPECT_EQ(w[255], 0);
}

TEST(WaveOperations, CopyThenPasteRestoresAndNoiseStaysWithinTheClip) {
  Wave w = plinket::PresetWaves()[plinket::kTriangle];
  Wave clipboard{};
  ApplyWaveOperation(WaveOperation::Copy, w, clipboard);
  EXPECT_EQ(clipboard, w);
  Wave loud = Filled(32767);
  std::srand(1);
  ApplyWaveOperation(WaveOperation::Noise, loud, clipboard);
  // A sum that wrapped past 32767 would turn negative and fail this lower bound.
  for (std::int16_t p : loud) EXPECT_GE(p, 32767 - 256);
  // Also shows that Noise left the clipboard as Copy filled it.
  ApplyWaveOperation(WaveOperation::Paste, loud, clipboard);
  EXPECT_EQ(loud, w);
}

}  // namespace
}  // namespace quavrel::shell
