// The demo songs are the first songs a user opens and what tests and benchmarks play:
// between them they must show what the engine can do. Built in memory from the composer.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "demo_songs.h"
#include "engine/engine.h"

namespace quavrel::demo {
namespace {

using plinket::FxKind;

// What one song uses, read from its records.
struct Features {
  // A flag goes up when one instrument, pattern row or subsong uses the feature, and nothing
  // lowers it again while a song is read.
  bool arpeggio = false, slide = false, volumeEnvelope = false, frequencyEnvelope = false,
       panEnvelope = false, synthesisedSample = false, echo = false, groove = false,
       oscillatorFilter = false, morph = false, loops = false;
  // Raw kind numbers. A set drops repeats, so its size counts the distinct effects; FxKind::None
  // is skipped before it can get in.
  std::set<int> fxKinds;
  size_t subsongs = 0;
};

bool IsFilter(FxKind k) {
  return k == FxKind::Filter || k == FxKind::FiltWhistle || k == FxKind::Lowpass ||
         k == FxKind::Highpass || k == FxKind::Bandpass;
}

// Adds to f with |= and insert, so a later instrument without a feature cannot undo what an
// earlier one showed. The caller passes a fresh Features.
void ReadInstruments(const plinket::Song& song, Features& f) {
  for (const plinket::Instrument& ins : song.instruments) {
    f.arpeggio |= ins.arpeggio != 0;
    // An envelope counts only with both a wave and a speed: wave 3 at speed 0 does not raise the
    // flag.
    f.volumeEnvelope |= ins.volEnvWave != 0 && ins.volEnvSpeed != 0;
    f.frequencyEnvelope |= ins.freqEnvWave != 0 && ins.freqEnvSpeed != 0;
    f.panEnvelope |= ins.panEnvWave != 0 && ins.panEnvSpeed != 0;
    f.synthesisedSample |= ins.OwnsSample() && ins.sampleEnd > 0;
    for (const plinket::WaveFx& fx : ins.fx) {
      auto kind = static_cast<FxKind>(fx.kind);
      if (kind == FxKind::None) continue;
      f.fxKinds.insert(fx.kind);
      // The oscillator settings count only on a filter kind; the same nonzero wave and speed on a
      // Morph effect leave this flag alone.
      f.oscillatorFilter |= IsFilter(kind) && fx.oscWave != 0 && fx.oscSpeed != 0;
      f.morph |= kind == FxKind::Morph || kind == FxKind::DynaMorph;
    }
  }
}

Features Read(const plinket::Song& song) {
  Features f;
  ReadInstruments(song, f);
  for (const plinket::Pattern& p : song.patterns)
    for (const plinket::PatternRow& row : p.rows) {
      // A slide with parameter 0 does not count, while an arpeggio change counts with any
      // parameter, 0 included.
      f.slide |= row.effect == plinket::effect::kSlide && row.param != 0;
      f.arpeggio |= row.effect == plinket::effect::kChangeArpeggio;
    }
  for (const plinket::Subsong& s : song.subsongs) {
    // Only the sends of the channels the subsong uses are read; a value left in a slot past
    // channelCount does not count as echo.
    for (int c = 0; c < s.channelCount; ++c) f.echo |= s.echoSend[static_cast<size_t>(c)] != 0;
    f.groove |= s.groove != 0;
  }
  // Only the first subsong decides this flag, so a later one may stop. at() throws on a song
  // without subsongs, which fails the test instead of reading out of bounds.
  f.loops = song.subsongs.at(0).loopSong != 0;
  f.subsongs = song.subsongs.size();
  return f;
}

TEST(DemoFeatures, TogetherTheSongsShowTheEngine) {
  Features all;
  ASSERT_GE(DemoSongs().size(), 2u);
  for (const DemoSong& demo : DemoSongs()) {
    SCOPED_TRACE(demo.file);
    auto e = std::make_unique<plinket::Engine>();
    demo.build(*e);
    Features f = Read(e->song);
    // Looping and a volume envelope are required of each song, so they are checked here and not
    // merged into all; for the other features one song is enough.
    EXPECT_TRUE(f.loops) << "the first subsong of every demo loops";
    EXPECT_TRUE(f.volumeEnvelope);
    all.arpeggio |= f.arpeggio;
    all.slide |= f.slide;
    all.frequencyEnvelope |= f.frequencyEnvelope;
    all.panEnvelope |= f.panEnvelope;
    all.synthesisedSample |= f.synthesisedSample;
    all.echo |= f.echo;
    all.groove |= f.groove;
    all.oscillatorFilter |= f.oscillatorFilter;
    all.morph |= f.morph;
    // A union, not a sum: songs with kinds {1, 2, 3} and {3, 4} give 4 distinct kinds, short of
    // the 5 asked for below.
    all.fxKinds.insert(f.fxKinds.begin(), f.fxKinds.end());
    // The maximum, so at least one song must have two subsongs itself; two songs with one each
    // give 1 and fail.
    all.subsongs = std::max(all.subsongs, f.subsongs);
  }
  EXPECT_TRUE(all.arpeggio);
  EXPECT_TRUE(all.slide);
  EXPECT_TRUE(all.frequencyEnvelope);
  EXPECT_TRUE(all.panEnvelope);
  EXPECT_TRUE(all.synthesisedSample);
  EXPECT_TRUE(all.echo);
  EXPECT_TRUE(all.groove);
  EXPECT_TRUE(all.oscillatorFilter);
  EXPECT_TRUE(all.morph);
  EXPECT_GE(all.fxKinds.size(), 5u);
  EXPECT_GE(all.subsongs, 2u);
}

TEST(DemoFeatures, ComposingTwiceGivesTheSameSong) {
  for (const DemoSong& demo : DemoSongs()) {
    auto a = std::make_unique<plinket::Engine>(), b = std::make_unique<plinket::Engine>();
    demo.build(*a);
    demo.build(*b);
    // Fatal on a mismatch, because the loop below uses a's count to index b's instruments.
    ASSERT_EQ(a->song.instruments.size(), b->song.instruments.size());
    for (size_t i = 0; i < a->song.instruments.size(); ++i)
      EXPECT_EQ(a->song.instruments[i].sampleData, b->song.instruments[i].sampleData) << demo.file;
    EXPECT_EQ(a->song.patterns, b->song.patterns) << demo.file;
  }
}

}  // namespace
}  // namespace quavrel::demo
