// quavrel-render's rendering rules through the player library: loading, the end and loop
// detection, the one-second tail, exact lengths, and the WAV header.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "plinket.h"
#include "render_session.h"
#include "song_image.h"

namespace quavrel::render {
namespace {

const std::string kDemoDir = QUAVREL_DEMO_DIR;
const std::string kNeon = kDemoDir + "/neon_drive.zvs";
const std::string kLantern = kDemoDir + "/lantern_swing.zvs";
constexpr int kLanternCoda = 1;  // the subsong that stops

uint32_t Le(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

TEST(WavHeader, DescribesEveryRateAndChannelCount) {
  for (int rate : {44100, 22050, 11025})
    for (int channels : {1, 2}) {
      SCOPED_TRACE(std::to_string(rate) + " Hz, " + std::to_string(channels) + " channels");
      const uint32_t data = 1000 * static_cast<uint32_t>(channels) * 2;
      auto h = WavHeader(rate, channels, data);
      EXPECT_EQ(std::memcmp(h.data(), "RIFF", 4), 0);
      EXPECT_EQ(Le(&h[4], 4), 36 + data);
      EXPECT_EQ(std::memcmp(&h[8], "WAVEfmt ", 8), 0);
      EXPECT_EQ(Le(&h[16], 4), 16u);
      EXPECT_EQ(Le(&h[20], 2), 1u);
      EXPECT_EQ(Le(&h[22], 2), static_cast<uint32_t>(channels));
      EXPECT_EQ(Le(&h[24], 4), static_cast<uint32_t>(rate));
      EXPECT_EQ(Le(&h[28], 4), static_cast<uint32_t>(rate * channels * 2));
      EXPECT_EQ(Le(&h[32], 2), static_cast<uint32_t>(channels * 2));
      EXPECT_EQ(Le(&h[34], 2), 16u);
      EXPECT_EQ(std::memcmp(&h[36], "data", 4), 0);
      EXPECT_EQ(Le(&h[40], 4), data);
    }
}

std::string TempFile(const std::string& name, const std::vector<char>& bytes) {
  std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return path;
}

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LoadSong, NamesTheReasonForEachRefusal) {
  EXPECT_EQ(LoadSong(kLantern), "");
  EXPECT_EQ(LoadSong(testing::TempDir() + "no such song.zvs"), "No such file or directory");
  EXPECT_EQ(LoadSong(kDemoDir), "is a folder, not a song file");
  EXPECT_EQ(LoadSong(TempFile("empty.zvs", {})), "empty file, not a Quavrel song");
  EXPECT_EQ(LoadSong(TempFile("text.zvs", {'h', 'e', 'l', 'l', 'o'})),
            "not a Quavrel song (unknown file version)");
  std::vector<char> song = FileBytes(kLantern);
  song.resize(song.size() - 100);
  EXPECT_EQ(LoadSong(TempFile("short.zvs", song)), "damaged or truncated song; the player refused it");
}

// Only regular files are read, the version is looked at before the rest is read, and
// nothing larger than 256 MiB is read at all: a FIFO would wait for ever, /dev/zero
// would fill the memory, a huge file would be read for nothing.
TEST(LoadSong, ReadsRegularFilesOnlyVersionFirstAndNothingHuge) {
  const std::string fifo = testing::TempDir() + "song.fifo";
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string notRegular = "not a regular file (a device, FIFO or socket); give a song file";
  EXPECT_EQ(LoadSong(fifo), notRegular);
  EXPECT_EQ(LoadSong("/dev/zero"), notRegular);
  EXPECT_EQ(LoadSong("/dev/urandom"), notRegular);
  std::remove(fifo.c_str());

  // Sparse files of 1 GiB: no time or memory goes into reading them.
  const std::string huge = testing::TempDir() + "huge.zvs";
  for (const auto& [first, reason] : {std::pair{std::string("\x81\x0D"), "too large for a song file (over 256 MiB)"},
                                      std::pair{std::string("ZZ"), "not a Quavrel song (unknown file version)"}}) {
    { std::ofstream(huge, std::ios::binary) << first; }
    ASSERT_EQ(truncate(huge.c_str(), off_t{1} << 30), 0);
    EXPECT_EQ(LoadSong(huge), reason);
  }
  std::remove(huge.c_str());

  std::vector<char> bytes;
  EXPECT_EQ(ReadSongFile(kLantern, bytes), "");
  EXPECT_EQ(bytes, FileBytes(kLantern));
  EXPECT_EQ(LoadSong(TempFile("one.zvs", {'\x81'})), "not a Quavrel song (unknown file version)");
}

TEST(SubsongFacts, ComeFromTheFilesOwnRecords) {
  auto lantern = ReadSubsongFacts(FileBytes(kLantern));
  ASSERT_TRUE(lantern.has_value());
  ASSERT_EQ(lantern->size(), 2u);
  for (const SubsongFacts& f : *lantern) {
    EXPECT_EQ(f.channelCount, 8);
    EXPECT_EQ(f.bpm, 92);
    EXPECT_EQ(f.groove, 2);
  }
  EXPECT_TRUE((*lantern)[0].loops);
  EXPECT_FALSE((*lantern)[0].tempoMayChange);
  EXPECT_FALSE((*lantern)[1].loops);
  EXPECT_TRUE((*lantern)[1].tempoMayChange);  // the coda slows down with Chng BPM
  auto neon = ReadSubsongFacts(FileBytes(kNeon));
  ASSERT_TRUE(neon.has_value());
  EXPECT_EQ((*neon)[0].bpm, 125);
  EXPECT_EQ((*neon)[0].groove, 0);

  // A header that announces more subsongs than the image holds.
  std::vector<char> cut = FileBytes(kLantern);
  cut.resize(52 + 180 + 16 * 1024 + 100);
  EXPECT_FALSE(ReadSubsongFacts(cut).has_value());
  EXPECT_FALSE(ReadSubsongFacts(std::vector<char>(51)).has_value());
}

TEST(LoadSong, ListsTheSubsongs) {
  ASSERT_EQ(LoadSong(kLantern), "");
  EXPECT_EQ(SubsongList(), "0 LANTERN SWING\n1 LANTERN CODA\n");
}

// Plays subsong n of a freshly loaded song straight through the library with null
// buffers and returns the frame offsets of its first `events` end or loop events.
// (Every measurement starts from a fresh load: the tick clock runs on across
// PlinketPlay, and tempo effects change the song for later plays.)
std::vector<int64_t> EndEvents(const std::string& song, int subsong, int rate, int events, bool& looped) {
  EXPECT_EQ(LoadSong(song), "");
  EXPECT_TRUE(PlinketPlay(subsong));
  std::vector<int64_t> found;
  const int block = 1000;
  for (int64_t done = 0; static_cast<int>(found.size()) < events && done < int64_t{rate} * 600; done += block) {
    PlinketMix(nullptr, block, rate, 3, 1);
    if (PlinketEndDetect() >= 0) {
      found.push_back(done + PlinketEndDetect());
      looped = PlinketWasItALoop();
    }
  }
  return found;
}

std::vector<int16_t> RenderAll(RenderSession& s, int channels, int block = 777) {
  std::vector<int16_t> pcm, part(static_cast<size_t>(block) * channels);
  while (!s.Done()) {
    int n = s.Render(part.data(), block);
    pcm.insert(pcm.end(), part.begin(), part.begin() + static_cast<ptrdiff_t>(n) * channels);
  }
  return pcm;
}

// The engine's fixture song loops at row 12 at 200 BPM; with its loop switch cleared it
// stops there instead. It has no wave effects, so every play of it renders the same bits
// (the integer filters and the noise of wave effects carry their state from play to play).
const std::string kFixture = std::string(PLINKET_TEST_DATA) + "/fixture.zvs";

std::string StoppingFixture() {
  std::vector<char> bytes = FileBytes(kFixture);
  const size_t loopSong = 52 + 112;  // first subsong record, loopSong field
  bytes[loopSong] = bytes[loopSong + 1] = 0;
  return TempFile("stopping.zvs", bytes);
}

TEST(RenderSession, AStoppingSongEndsOneSecondAfterItsEndPoint) {
  const std::string song = StoppingFixture();
  bool looped = true;
  auto events = EndEvents(song, 0, 22050, 1, looped);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_FALSE(looped);

  ASSERT_EQ(LoadSong(song), "");
  RenderSession session({0, 22050, 2, 1, std::nullopt, 1});
  ASSERT_TRUE(session.Started());
  std::vector<int16_t> pcm = RenderAll(session, 2);
  EXPECT_EQ(static_cast<int64_t>(pcm.size()), 2 * (events[0] + 22050));
  EXPECT_EQ(session.LoopsReached(), 0);
  EXPECT_FALSE(session.HitTimeLimit());

  // The tail is the song's own decay, as the library renders it, up to its last 50 ms
  // (1102 frames at 22050 Hz), which fade the notes still held down to zero.
  ASSERT_EQ(LoadSong(song), "");
  ASSERT_TRUE(PlinketPlay(0));
  std::vector<int16_t> direct(pcm.size());
  PlinketMix(direct.data(), static_cast<int>(direct.size() / 2), 22050, 1, 2);
  const size_t fadeValues = 2 * 1102;
  const size_t fadeStart = pcm.size() - fadeValues;
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.begin() + static_cast<ptrdiff_t>(fadeStart), direct.begin()));
  int peakInFade = 0;
  for (size_t i = fadeStart; i < pcm.size(); ++i) {
    const int64_t left = static_cast<int64_t>((pcm.size() - i + 1) / 2);  // frames to the end, this one included
    ASSERT_EQ(pcm[i], static_cast<int16_t>(direct[i] * (left - 1) / 1102)) << i;
    peakInFade = std::max(peakInFade, std::abs(static_cast<int>(direct[i])));
  }
  EXPECT_GT(peakInFade, 100);  // the fixture's notes are still sounding: there was something to fade
  EXPECT_EQ(pcm[pcm.size() - 1], 0);
  EXPECT_EQ(pcm[pcm.size() - 2], 0);
}

TEST(RenderSession, ALoopingSongStopsAtItsNthLoopAndFadesTheTail) {
  bool looped = false;
  auto events = EndEvents(kFixture, 0, 11025, 3, looped);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(looped);

  for (int loops : {1, 3}) {
    SCOPED_TRACE(loops);
    ASSERT_EQ(LoadSong(kFixture), "");
    RenderSession session({0, 11025, 1, 1, std::nullopt, loops});
    std::vector<int16_t> pcm = RenderAll(session, 1);
    const int64_t end = events[static_cast<size_t>(loops - 1)];
    ASSERT_EQ(static_cast<int64_t>(pcm.size()), end + 11025);
    EXPECT_EQ(session.LoopsReached(), loops);

    ASSERT_EQ(LoadSong(kFixture), "");
    ASSERT_TRUE(PlinketPlay(0));
    std::vector<int16_t> direct(pcm.size());
    PlinketMix(direct.data(), static_cast<int>(direct.size()), 11025, 1, 1);
    // The music up to the loop point is untouched; the tail fades to silence.
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.begin() + end, direct.begin()));
    for (int64_t i = end; i < static_cast<int64_t>(pcm.size()); ++i) {
      const int64_t left = static_cast<int64_t>(pcm.size()) - i;
      ASSERT_EQ(pcm[static_cast<size_t>(i)], static_cast<int16_t>(direct[static_cast<size_t>(i)] * left / 11025));
    }
  }
}

TEST(RenderSession, ExactLengthIgnoresEndsAndAddsNoTail) {
  ASSERT_EQ(LoadSong(kLantern), "");
  for (double seconds : {0.0, 1.5, 40.0}) {  // 40 s: past the coda's end point
    RenderSession session({kLanternCoda, 22050, 1, 2, seconds, 1});
    std::vector<int16_t> pcm = RenderAll(session, 1, 4096);
    EXPECT_EQ(static_cast<int64_t>(pcm.size()), std::llround(seconds * 22050)) << seconds;
  }
}

TEST(MeasureLength, FindsTheFirstEndOrLoopEvent) {
  for (int subsong : {0, kLanternCoda}) {
    SCOPED_TRACE(subsong);
    bool looped = false;
    auto events = EndEvents(kLantern, subsong, 44100, 1, looped);
    ASSERT_EQ(events.size(), 1u);
    ASSERT_EQ(LoadSong(kLantern), "");
    auto length = MeasureLength(subsong, 600);
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(length->frames, events[0]);
    EXPECT_EQ(length->loops, looped);
  }
  ASSERT_EQ(LoadSong(kLantern), "");
  EXPECT_FALSE(MeasureLength(0, 5).has_value());  // it loops after about a minute
  EXPECT_FALSE(MeasureLength(9, 600).has_value());
}

TEST(RenderSession, RefusesASubsongTheSongDoesNotHave) {
  ASSERT_EQ(LoadSong(kLantern), "");
  RenderSession session({2, 44100, 2, 1, std::nullopt, 1});
  EXPECT_FALSE(session.Started());
  EXPECT_TRUE(session.Done());
  int16_t buffer[8] = {};
  EXPECT_EQ(session.Render(buffer, 4), 0);
}

}  // namespace
}  // namespace quavrel::render
