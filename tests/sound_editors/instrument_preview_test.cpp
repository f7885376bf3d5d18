// Hearing an instrument with the hardware buttons, and the live wave views that
// follow the sounding voice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "instrument_page_session.h"

namespace quavrel::shell::testing {
namespace {

class InstrumentPreview : public InstrumentPageSession {
 protected:
  void SetUp() override {
    InstrumentPageSession::SetUp();
    // A rough wave, as the wave edit page would leave it: every point differs
    // from its neighbours, so a wave moved by one point looks different.
    std::uint32_t seed = 12345;
    for (std::int16_t& point : Instrument(1).waves[0]) {
      seed = seed * 1103515245u + 12345u;
      point = static_cast<std::int16_t>(seed >> 16);
    }
    window->RefreshPage();
  }
  plinket::Voice& PreviewVoice() { return engine->voices[0]; }
  bool Silent(std::span<const std::int16_t> samples) {
    return std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
  }
  // The timbre view at (3, 127).
  bool TimbreShows(const plinket::Wave& wave) { return ViewShows(3, 127, wave); }
};

TEST_F(InstrumentPreview, AHardwareButtonPlaysTheInstrumentAndTheTimbreFollowsTheVoice) {
  PressHardwareButton();
  ASSERT_TRUE(window->PreviewActive());
  ASSERT_EQ(PreviewVoice().instrument, 0);
  const int played = platform.sound().DeliverNext();
  ASSERT_GE(played, 0);
  EXPECT_FALSE(Silent(platform.sound().Contents(played)));
  platform.timers().Fire(kRefreshTimerId);
  EXPECT_TRUE(TimbreShows(PreviewVoice().waves[0]));
}

TEST_F(InstrumentPreview, LiveViewsFollowTheWaveEffectsOnEveryTickAfterABuffer) {
  // The wave FX page's work: the timbre wave scrolls left one point a tick.
  Current().fx[0] = plinket::WaveFxUnit(plinket::FxKind::ScrollLeft, 0);
  PressHardwareButton();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const plinket::Wave before = PreviewVoice().waves[0];
    platform.sound().DeliverNext();
    ASSERT_NE(PreviewVoice().waves[0], before) << "the effect ran";
    EXPECT_TRUE(TimbreShows(before)) << "nothing redrawn before the timer";
    platform.timers().Fire(kRefreshTimerId);
    EXPECT_TRUE(TimbreShows(PreviewVoice().waves[0]));
    EXPECT_FALSE(TimbreShows(Current().waves[0])) << "the stored wave does not scroll";
  }
}

TEST_F(InstrumentPreview, EnvelopeViewsThatAreOnFollowTheVoiceToo) {
  Current().volEnvWave = 1;  // the volume envelope reads the timbre wave
  Current().fx[0] = plinket::WaveFxUnit(plinket::FxKind::ScrollLeft, 0);
  window->RefreshPage();
  PressHardwareButton();
  platform.sound().DeliverNext();
  platform.timers().Fire(kRefreshTimerId);
  EXPECT_TRUE(ViewShows(62, 127, PreviewVoice().waves[0]));
}

TEST_F(InstrumentPreview, DrawingWritesTheStoredWaveAndTheSoundingCopyAtOnce) {
  PressHardwareButton();
  Drag(3 + 7 + 10, 127 + 4, 10, 0);  // along the top of plot columns 10..20
  for (int point = 60; point <= 127; ++point) {
    SCOPED_TRACE(point);
    EXPECT_EQ(Current().waves[0][static_cast<size_t>(point)], -32512);
    EXPECT_EQ(PreviewVoice().waves[0][static_cast<size_t>(point)], -32512);
  }
}

TEST_F(InstrumentPreview, DrawingNeverReachesAnotherInstrumentsWave) {
  PressHardwareButton();  // instrument 1 sounds
  const plinket::Wave storedFirst = Instrument(1).waves[0];
  const plinket::Wave sounding = PreviewVoice().waves[0];
  ClickWidget(120, 44, 40, 24);  // NEW: instrument 2 is shown, instrument 1 still sounds
  ASSERT_EQ(window->Shared().currentInstrument, 2);
  Drag(3 + 7, 127 + 4, 41, 0);
  EXPECT_EQ(Instrument(2).waves[0][128], -32512);
  EXPECT_EQ(Instrument(1).waves[0], storedFirst);
  EXPECT_EQ(PreviewVoice().waves[0], sounding);
}

TEST_F(InstrumentPreview, OnceTheVoiceIsSilencedTheViewShowsTheStoredWave) {
  Current().fx[0] = plinket::WaveFxUnit(plinket::FxKind::ScrollLeft, 0);
  PressHardwareButton();
  platform.sound().DeliverNext();
  platform.timers().Fire(kRefreshTimerId);
  ASSERT_FALSE(TimbreShows(Current().waves[0]));
  ChooseFileMenuRow(10);  // ALL NOTES OFF
  platform.sound().DeliverNext();
  platform.timers().Fire(kRefreshTimerId);
  EXPECT_TRUE(TimbreShows(Current().waves[0]));
  Drag(3 + 7, 127 + 4, 41, 0);
  EXPECT_EQ(Current().waves[0][128], -32512) << "drawing reaches the stored wave";
}

}  // namespace
}  // namespace quavrel::shell::testing
