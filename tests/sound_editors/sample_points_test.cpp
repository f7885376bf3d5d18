// The rules of the sample points with the requests a user can make: exact
// values the page's controls cannot always reach in one stroke, and the repair
// of every instrument after a sample disappears.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "sound_editors/sample_points.h"

namespace quavrel::sound_editors {
namespace {

using plinket::Instrument;

struct PointRequest {
  const char* name;
  std::int32_t start, loop, end;  // the points before
  SamplePoint point;
  std::int64_t requested;
  std::int32_t frames;
  std::int32_t stored;
};

const PointRequest kRequests[] = {
    {"StartStaysTheMinimumLoopBeforeTheEnd", 0, 0, 10000, SamplePoint::Start, 9950, 10000, 9872},
    {"LoopStaysTheMinimumLoopBeforeTheEnd", 0, 0, 10000, SamplePoint::Loop, 9999, 10000, 9872},
    {"EndStaysTheMinimumLoopAfterTheLoop", 0, 500, 10000, SamplePoint::End, 100, 10000, 628},
    {"EndStaysTheMinimumLoopAfterTheStart", 700, 500, 10000, SamplePoint::End, 100, 10000, 828},
    {"EndStopsAtTheSamplesEnd", 0, 0, 10000, SamplePoint::End, 20000, 10000, 10000},
    {"StartNeverBelowZero", 0, 0, 10000, SamplePoint::Start, -5, 10000, 0},
    {"ShortSampleEndsAtItsEnd", 0, 0, 80, SamplePoint::End, 10, 80, 80},
    {"ShortSampleStartsAtZero", 0, 0, 80, SamplePoint::Start, 40, 80, 0},
    {"ShortSampleLoopsFromZero", 0, 0, 80, SamplePoint::Loop, 79, 80, 0},
};

class MoveSamplePointTest : public ::testing::TestWithParam<PointRequest> {};

TEST_P(MoveSamplePointTest, StoresTheLimitedValue) {
  const PointRequest& r = GetParam();
  Instrument ins = plinket::DefaultInstrument();
  ins.sampleStart = r.start;
  ins.sampleLoopStart = r.loop;
  ins.sampleEnd = r.end;
  EXPECT_EQ(MoveSamplePoint(ins, r.point, r.requested, r.frames), r.stored);
  const std::int32_t* field = r.point == SamplePoint::Start  ? &ins.sampleStart
                              : r.point == SamplePoint::Loop ? &ins.sampleLoopStart
                                                             : &ins.sampleEnd;
  EXPECT_EQ(*field, r.stored);
}

INSTANTIATE_TEST_SUITE_P(Requests, MoveSamplePointTest, ::testing::ValuesIn(kRequests),
                         [](const auto& info) { return std::string(info.param.name); });

// Instrument 1 owns 1000 frames and 2 owns 80; the others borrow or hold points
// from files.
TEST(ValidateSamplePoints, EveryInstrumentEndsInsideTheDataItPlays) {
  plinket::Song song;
  for (int i = 0; i < 6; ++i) song.instruments.push_back(plinket::DefaultInstrument());
  song.instruments[0].sampleData.assign(1000, 1);
  song.instruments[1].sampleData.assign(80, 1);
  auto set = [&](int n, int share, std::int32_t start, std::int32_t loop, std::int32_t end) {
    Instrument& ins = song.instruments[static_cast<size_t>(n - 1)];
    ins.sampleShare = static_cast<std::int16_t>(share);
    ins.sampleStart = start;
    ins.sampleLoopStart = loop;
    ins.sampleEnd = end;
  };
  set(1, 0, 900, -7, 2000);  // own data, points past its end
  set(3, 1, 100, 950, 500);  // borrows 1: end raised past the loop, then to the end
  set(4, 2, 50, 60, 70);     // borrows the short 2: end raised, then to its end
  set(5, 6, 10, 10, 300);    // borrows 6, which owns nothing
  set(6, 99, 0, 0, 5);       // names no instrument
  ValidateSamplePoints(song);
  auto points = [&](int n) {
    const Instrument& ins = song.instruments[static_cast<size_t>(n - 1)];
    return std::vector<int>{ins.sampleShare, ins.sampleStart, ins.sampleLoopStart, ins.sampleEnd};
  };
  EXPECT_EQ(points(1), (std::vector<int>{0, 872, 0, 1000}));
  EXPECT_EQ(points(3), (std::vector<int>{1, 100, 950, 1000}));
  EXPECT_EQ(points(4), (std::vector<int>{2, 50, 60, 80}));
  EXPECT_EQ(points(5), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(points(6), (std::vector<int>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace quavrel::sound_editors
