// The wave bank, wave edit and wave FX pages as a musician uses them: choosing
// the wave of a role, drawing it, shaping it with the operations, and setting
// up a wave-effect unit that is heard at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/mixer.h"
#include "engine/presets.h"
#include "engine/song_file.h"
#include "shell_session.h"
#include "toolkit/wave_view.h"
#include "sound_editors/sound_editing.h"
#include "sound_editors/wave_operations.h"

namespace quavrel::shell::testing {
namespace {

using toolkit::Property;

// Wave bank (screen-area coordinates of the page's widgets).
constexpr int kBankViewX = 16, kBankViewY = 28, kBankPitch = 56;

class WavePages : public ShellSession {
 protected:
  void SetUp() override {
    ShellSession::SetUp();
    window->Shared().currentInstrument = 1;
  }
  plinket::Instrument& Instrument() { return engine->song.instruments.at(0); }
  void ClickBankView(int row) { ClickWidget(kBankViewX, kBankViewY + kBankPitch * row, 64, 64); }
  SoundEditingState& Editing() { return window->Session<SoundEditingState>(); }
  // Opens the wave bank the way a header of the instrument or wave FX page does.
  void OpenBank(int target, int currentWave, bool mayDisable) {
    Editing().waveBankTarget = target;
    Editing().currentWave = currentWave;
    Editing().waveBankMayDisable = mayDisable ? 1 : 0;
    window->BuildPage(PageKind::WaveBank);
  }
  std::intptr_t Get(ControlId id, Property p) { return window->Widgets().GetProperty(id, p); }
  const toolkit::WaveView& View(ControlId id) {
    return dynamic_cast<const toolkit::WaveView&>(*window->Widgets().FindWidget(id));
  }
  // Buttons and list rows of the wave edit page.
  void ChooseOperation(int row) { ChooseRow(90, 230, 72, row, 8, true); }
  void Go() { ClickWidget(160, 230, 40, 24); }
  // The wave FX page.
  void OpenWaveFx(int slot) {
    Editing().currentFxSlot = slot;
    window->BuildPage(PageKind::WaveFxEditor);
  }
  plinket::WaveFx& Unit(int slot) { return Instrument().fx.at(static_cast<size_t>(slot)); }
};

TEST_F(WavePages, ATimbreWaveIsChosenDrawnAndShaped) {
  PressStart();
  ClickWidget(115, 0, 15, 24);    // the instrument page
  ClickWidget(2, 111, 72, 24);    // its TIMBRE header
  ASSERT_EQ(window->CurrentPage(), PageKind::WaveBank);
  EXPECT_EQ(Editing().waveBankTarget, 0);
  EXPECT_EQ(Get(1714, Property::Enabled), 0) << "DISABLE cannot be pressed for the timbre";
  ClickBankView(2);
  EXPECT_EQ(Editing().currentWave, 2);
  EXPECT_EQ(Get(1702, Property::Alpha), 255);
  EXPECT_EQ(Get(1700, Property::Alpha), 128);
  ClickWidget(160, 270, 72, 24);  // EDIT
  ASSERT_EQ(window->CurrentPage(), PageKind::WaveEditor);

  // A ramp drawn across the large view, from its top left to its bottom right.
  const platform::Point from = OnScreen(57, 61), to = OnScreen(182, 187);
  ui.Press(from.x, from.y);
  ui.DragTo(to.x, to.y, 40);
  ui.Release();
  plinket::Wave& wave = Instrument().waves[2];
  EXPECT_LT(wave[4], -20000) << "larger values are drawn lower";
  EXPECT_GT(wave[250], 20000);
  EXPECT_TRUE(std::is_sorted(wave.begin() + 4, wave.begin() + 250));
  EXPECT_EQ(Instrument().waves[0], plinket::PresetWaves()[plinket::kZero]) << "no other wave changed";

  plinket::Wave expected = wave, clipboard{};
  ChooseOperation(2);  // LOUDER
  Go();
  ApplyWaveOperation(WaveOperation::Louder, expected, clipboard);
  EXPECT_EQ(wave, expected);
  ChooseOperation(7);  // SCRLUP
  Go();
  ApplyWaveOperation(WaveOperation::ScrollUp, expected, clipboard);
  EXPECT_EQ(wave, expected);

  ClickWidget(160, 290, 72, 24);  // RETURN to the bank, then CHOOSE
  ASSERT_EQ(window->CurrentPage(), PageKind::WaveBank);
  ClickWidget(160, 250, 72, 24);
  EXPECT_EQ(Instrument().wave, 2);
  EXPECT_EQ(window->CurrentPage(), PageKind::InstrumentEditor);
}

TEST_F(WavePages, ThePresetsAndTheResetFlag) {
  Editing().currentWave = 5;
  window->BuildPage(PageKind::WaveEditor);
  ChooseRow(90, 252, 72, 4, 8, true);  // SAW
  EXPECT_EQ(Instrument().waves[5], plinket::PresetWaves()[plinket::kSaw]);
  const int flag = Instrument().waveReset[5];
  EXPECT_EQ(Get(1504, Property::Value), flag) << "the box shows the wave's flag";
  ClickWidget(28, 196, 24, 24);
  EXPECT_EQ(Instrument().waveReset[5], 1 - flag);
  ClickWidget(28, 196, 24, 24);
  EXPECT_EQ(Instrument().waveReset[5], flag);
}

TEST_F(WavePages, DisableStoresNoEnvelopeAndReturnsToTheInstrumentPage) {
  Instrument().volEnvWave = 4;
  OpenBank(1, 3, true);
  EXPECT_EQ(Get(1714, Property::Enabled), 1);
  ClickWidget(160, 220, 72, 24);  // DISABLE
  EXPECT_EQ(Instrument().volEnvWave, 0);
  EXPECT_EQ(window->CurrentPage(), PageKind::InstrumentEditor);
  EXPECT_EQ(Editing().waveBankMayDisable, 0);

  for (int target : {0, 4, 5, 6}) {
    OpenBank(target, 1, false);
    ClickWidget(160, 220, 72, 24);
    EXPECT_EQ(window->CurrentPage(), PageKind::WaveBank) << "a disabled DISABLE: " << target;
  }
}

TEST_F(WavePages, TheSliderPicksWhichWavesTheViewsShow) {
  OpenBank(2, 0, true);
  // The thumb dragged down 187 of its 266 pixels: the slider stands at 7.
  const platform::Point thumb = OnScreen(10, 38);
  ui.Press(thumb.x, thumb.y);
  ui.DragTo(thumb.x, thumb.y + 187, 10);
  ui.Release();
  ASSERT_EQ(Get(1708, Property::Value), 7);
  ClickBankView(2);
  EXPECT_EQ(Editing().currentWave, 9);
  EXPECT_EQ(View(1700).ShownData(), Instrument().waves[7].data());
  ClickWidget(160, 250, 72, 24);  // CHOOSE for the frequency envelope stores the 1-based wave
  EXPECT_EQ(Instrument().freqEnvWave, 10);
}

TEST_F(WavePages, WithNoWaveCurrentNothingIsHighlightedAndEditIsIgnored) {
  Instrument().panEnvWave = 0;
  OpenBank(3, Instrument().panEnvWave - 1, true);
  for (ControlId view = 1700; view <= 1704; ++view) EXPECT_EQ(Get(view, Property::Alpha), 128);
  ClickWidget(160, 270, 72, 24);  // EDIT
  EXPECT_EQ(window->CurrentPage(), PageKind::WaveBank);
  ClickWidget(160, 250, 72, 24);  // CHOOSE stores what DISABLE would
  EXPECT_EQ(Instrument().panEnvWave, 0);
  EXPECT_EQ(window->CurrentPage(), PageKind::InstrumentEditor);
}

TEST_F(WavePages, EditsReachTheSoundingPreviewVoiceExceptUpsample) {
  Editing().currentWave = 0;
  window->BuildPage(PageKind::WaveEditor);
  ui.Click(119, 596);  // a round hardware button plays the instrument on channel 0
  plinket::Voice& voice = engine->voices[0];
  ASSERT_FALSE(voice.Idle());
  EXPECT_EQ(View(1503).ShownData(), voice.waves[0].data()) << "the view shows the voice's working copy";
  EXPECT_EQ(View(1503).MirrorBuffer(), Instrument().waves[0].data());
  ChooseRow(90, 252, 72, 3, 8, true);  // SQUARE
  EXPECT_EQ(voice.waves[0], plinket::PresetWaves()[plinket::kSquare]);
  const plinket::Wave before = voice.waves[0];
  ChooseOperation(3);  // UPSMPL changes the instrument's wave only
  Go();
  EXPECT_EQ(voice.waves[0], before);
  EXPECT_NE(Instrument().waves[0], before);
}

TEST_F(WavePages, UnitsAndKindsStayWithinTheirLimits) {
  OpenWaveFx(0);
  ClickWidget(88, 46, 24, 24);  // FX NR -
  EXPECT_EQ(Editing().currentFxSlot, 0);
  for (int i = 0; i < 5; ++i) ClickWidget(136, 46, 24, 24);
  EXPECT_EQ(Editing().currentFxSlot, 3);
  EXPECT_EQ(Get(1806, Property::Value), 3);
  ClickWidget(72, 152, 24, 24);  // kind - at NONE
  EXPECT_EQ(Unit(3).kind, 0);
  Unit(3).kind = 17;
  window->RefreshPage();
  ClickWidget(150, 152, 24, 24);  // kind + at SQUASH
  EXPECT_EQ(Unit(3).kind, 17);
}

TEST_F(WavePages, TheKindDecidesWhichControlsAreActive) {
  OpenWaveFx(0);
  EXPECT_EQ(Get(1800, Property::Enabled), 0) << "NONE dims the unit";
  EXPECT_EQ(Get(1816, Property::Alpha), 64);
  EXPECT_EQ(Get(1809, Property::Enabled), 1) << "the kind list stays";
  ChooseRow(86, 152, 72, 7, 8);  // MORPH
  EXPECT_EQ(Unit(0).kind, 7);
  EXPECT_EQ(Get(1800, Property::Enabled), 1);
  EXPECT_EQ(Get(1801, Property::Enabled), 1);
  EXPECT_EQ(Get(1812, Property::Enabled), 1);
  EXPECT_EQ(Get(1814, Property::Enabled), 0) << "MORPH uses one parameter";
  Unit(0).kind = 16;  // METALNOISE
  window->RefreshPage();
  EXPECT_EQ(Get(1800, Property::Enabled), 0);
  EXPECT_EQ(Get(1801, Property::Enabled), 0);
  EXPECT_EQ(Get(1802, Property::Enabled), 1) << "DEST stays active";
}

TEST_F(WavePages, TheOscillatorPairWorksAsRadioButtons) {
  Unit(1).kind = 5;  // FILTER
  OpenWaveFx(1);
  EXPECT_EQ(Get(1822, Property::Enabled), 0) << "no oscillator yet";
  EXPECT_EQ(Get(1822, Property::Value), 0);
  ClickWidget(88, 181, 80, 8);  // the OSC header
  ASSERT_EQ(window->CurrentPage(), PageKind::WaveBank);
  EXPECT_EQ(Editing().waveBankTarget, 7);
  EXPECT_EQ(Editing().currentWave, -1);
  ClickBankView(4);
  ClickWidget(160, 250, 72, 24);  // CHOOSE
  ASSERT_EQ(window->CurrentPage(), PageKind::WaveFxEditor);
  EXPECT_EQ(Unit(1).oscWave, 5);
  EXPECT_EQ(Get(1822, Property::Value), 1) << "PARAM1 while oscTarget is 0";
  ClickWidget(148, 190, 24, 24);  // tick PARAM2
  EXPECT_EQ(Get(1822, Property::Value), 0);
  EXPECT_EQ(Unit(1).oscTarget, 1);
  ClickWidget(148, 190, 24, 24);  // untick it
  EXPECT_EQ(Get(1822, Property::Value), 1);
  EXPECT_EQ(Unit(1).oscTarget, 0);
}

TEST_F(WavePages, SlidersShowTheUnitsSpeedsWhenThePageOpens) {
  Unit(0).kind = 13;
  Unit(0).oscSpeed = 100;
  Unit(0).fxSpeed = 5;
  OpenWaveFx(0);
  // The thumbs stand at 100 of 255 and 5 of 7 of their 120 pixels.
  EXPECT_EQ(window->Widgets().FindWidget(1816)->X(), 80 + 120 * 100 / 255);
  EXPECT_EQ(window->Widgets().FindWidget(1817)->X(), 80 + 120 * 5 / 7);
}

// The sound of one note of the instrument, a tenth of a second.
std::vector<std::int16_t> RenderNote(plinket::Engine& e) {
  std::lock_guard lock(e.lock);
  plinket::ResetVoices(e);
  plinket::PlayNote(e, 0, 1, 60);
  std::vector<std::int16_t> pcm(2 * 4410);
  plinket::Mix(e, pcm.data(), 4410, 44100, 1, 2);
  return pcm;
}

TEST_F(WavePages, AFilterSetUpOnThePageIsSavedAndHeard) {
  Instrument().waves[0] = plinket::PresetWaves()[plinket::kSquare];
  Instrument().volEnvWave = Instrument().freqEnvWave = Instrument().panEnvWave = 0;
  const std::vector<std::int16_t> dry = RenderNote(*engine);
  OpenWaveFx(0);
  ChooseRow(86, 152, 72, 5, 8);  // FILTER
  ClickWidget(88, 181, 80, 8);   // OSC: wave 3
  ClickBankView(2);
  ClickWidget(160, 250, 72, 24);
  ASSERT_EQ(window->CurrentPage(), PageKind::WaveFxEditor);
  EXPECT_EQ(Unit(0).kind, 5);
  EXPECT_EQ(Unit(0).oscWave, 3);
  const std::vector<std::int16_t> filtered = RenderNote(*engine);
  EXPECT_NE(filtered, dry);
  EXPECT_TRUE(std::any_of(filtered.begin(), filtered.end(), [](std::int16_t s) { return s != 0; }));

  plinket::VectorSink file;
  ASSERT_TRUE(plinket::WriteSong(engine->song, file));
  plinket::Engine reloaded;
  ASSERT_EQ(plinket::ReadSong(reloaded, file.bytes), plinket::ReadResult::Loaded);
  const plinket::Instrument& again = reloaded.song.instruments.at(0);
  EXPECT_EQ(std::memcmp(&again.fx, &Instrument().fx, sizeof again.fx), 0);
  EXPECT_EQ(again.waves, Instrument().waves);
}

TEST_F(WavePages, OutOfRangeNumbersFromAFileShowAndEditSafely) {
  plinket::WaveFx& u = Unit(2);
  u.kind = 99;
  u.srcWave1 = 77;
  u.srcWave2 = -5;
  u.destWave = 16;
  u.oscWave = 40;
  OpenWaveFx(2);
  EXPECT_EQ(Get(1800, Property::Enabled), 0) << "an unknown kind shows as NONE";
  u.kind = 4;
  window->RefreshPage();
  EXPECT_EQ(View(1800).ShownData(), Instrument().waves[15].data()) << "clamped into the waves";
  Instrument().wave = 300;
  OpenBank(0, Instrument().wave, false);
  ClickWidget(160, 250, 72, 24);  // CHOOSE with a wave that is no wave: nothing stored
  EXPECT_EQ(Instrument().wave, 300);
}

}  // namespace
}  // namespace quavrel::shell::testing
