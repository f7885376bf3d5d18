// The status line's song place, derived from the file's tempo, groove and loop points
// and the frames at which the song looped.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "play_status.h"
#include "plinket.h"
#include "render_session.h"

namespace quavrel::render {
namespace {

const std::string kDemoDir = QUAVREL_DEMO_DIR;

SubsongFacts Facts(int bpm, int groove, int startPosition = 0, int startRow = 0) {
  SubsongFacts f;
  f.bpm = bpm;
  f.groove = groove;
  f.startPosition = startPosition;
  f.startRow = startRow;
  return f;
}

// The place `frame` frames after the first tick.
std::pair<int, int> Place(const SubsongFacts& f, int64_t frame, std::vector<int64_t> loops = {}) {
  for (int64_t& loop : loops) loop += kFirstTickFrame;
  auto place = PlaceAt(f, 44100, frame + kFirstTickFrame, loops);
  return place ? std::pair{place->position, place->row} : std::pair{-1, -1};
}

TEST(PlayStatus, TicksLastAsThePlayerCountsThem) {
  EXPECT_EQ(TickFrames(120, 44100), 689);
  EXPECT_EQ(TickFrames(120, 22050), 344);
  EXPECT_EQ(TickFrames(120, 11025), 172);
  EXPECT_EQ(TickFrames(125, 44100), 661);
  EXPECT_EQ(TickFrames(0, 44100), 0);
}

TEST(PlayStatus, RowsFollowTheTempoAndTheGroove) {
  const int tick = 689;  // 120 BPM
  const SubsongFacts straight = Facts(120, 0);
  EXPECT_EQ(Place(straight, -kFirstTickFrame), std::pair(0, 0));  // before the first tick
  EXPECT_EQ(Place(straight, 0), std::pair(0, 0));
  EXPECT_EQ(Place(straight, 8 * tick - 1), std::pair(0, 0));
  EXPECT_EQ(Place(straight, 8 * tick), std::pair(0, 1));
  EXPECT_EQ(Place(straight, 64 * 8 * tick - 1), std::pair(0, 63));
  EXPECT_EQ(Place(straight, 64 * 8 * tick), std::pair(1, 0));
  // Groove 2: even rows last 10 ticks, odd rows 6.
  const SubsongFacts swung = Facts(120, 2);
  EXPECT_EQ(Place(swung, 9 * tick), std::pair(0, 0));
  EXPECT_EQ(Place(swung, 10 * tick), std::pair(0, 1));
  EXPECT_EQ(Place(swung, 15 * tick), std::pair(0, 1));
  EXPECT_EQ(Place(swung, 16 * tick), std::pair(0, 2));
  // From an odd start row, its 6 ticks first.
  const SubsongFacts late = Facts(120, 2, 2, 5);
  EXPECT_EQ(Place(late, 5 * tick), std::pair(2, 5));
  EXPECT_EQ(Place(late, 6 * tick), std::pair(2, 6));
  EXPECT_EQ(Place(late, 16 * tick), std::pair(2, 7));
}

TEST(PlayStatus, ALoopStartsAgainAtTheLoopPoint) {
  SubsongFacts f = Facts(120, 0);
  f.loopPosition = 1;
  f.loopRow = 8;
  const int64_t loopAt = 1000000;
  EXPECT_EQ(Place(f, loopAt - 1, {loopAt}).first, 1000000 / 689 / 8 / 64);
  EXPECT_EQ(Place(f, loopAt, {loopAt}), std::pair(1, 8));
  EXPECT_EQ(Place(f, loopAt + 8 * 689, {loopAt}), std::pair(1, 9));
}

TEST(PlayStatus, NoPlaceWhereTheTempoIsNotKnown) {
  SubsongFacts changing = Facts(120, 0);
  changing.tempoMayChange = true;
  EXPECT_EQ(Place(changing, 0), std::pair(-1, -1));
  EXPECT_EQ(Place(Facts(0, 0), 0), std::pair(-1, -1));
  EXPECT_EQ(Place(Facts(120, 5), 0), std::pair(-1, -1));
}

// Against the player itself: the row before NEON DRIVE's end point sounds just before
// the player reports the loop, and its loop point just after.
TEST(PlayStatus, TheDerivedPlaceMeetsThePlayersLoop) {
  const std::string song = kDemoDir + "/neon_drive.zvs";
  std::vector<char> image;
  ASSERT_EQ(LoadSong(song, &image), "");
  const SubsongFacts f = (*ReadSubsongFacts(image))[0];
  ASSERT_FALSE(f.tempoMayChange);
  auto length = MeasureLength(0, 600);
  ASSERT_TRUE(length && length->loops);
  const int64_t end = f.endPosition * 64 + f.endRow - 1;
  auto before = PlaceAt(f, 44100, length->frames - 1, {});
  ASSERT_TRUE(before);
  EXPECT_EQ(before->position * 64 + before->row, end);
  auto after = PlaceAt(f, 44100, length->frames, {{length->frames}});
  EXPECT_EQ(after->position, f.loopPosition);
  EXPECT_EQ(after->row, f.loopRow);
}

TEST(PlayStatus, TheLineShowsTimePlaceTempoAndLoops) {
  SubsongFacts f = Facts(120, 0);
  StatusFacts s{44100 * 83 + 4410 * 4 + kFirstTickFrame, 44100, 1, "CODA", 2, 3, false};
  EXPECT_EQ(StatusLine(s, f, {}), "1:23.4  pos 10 row 27  120 BPM  subsong 1 \"CODA\"  loops 2/3");
  f.tempoMayChange = true;
  s.loopsToPlay = 0;
  s.ending = true;
  EXPECT_EQ(StatusLine(s, f, {}), "1:23.4  pos - row -  120 BPM at start  subsong 1 \"CODA\"  loops 2  (ending)");
}

}  // namespace
}  // namespace quavrel::render
