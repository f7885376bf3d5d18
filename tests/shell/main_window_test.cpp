// The editor as a user meets it, on the headless platform: start-up, the
// start and settings pages, the menu bar and its commands, play / stop,
// the hardware buttons, window drags and what is left in "analog.dat".
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "engine/engine.h"
#include "engine/presets.h"
#include "app/editor_pages.h"
#include "shell/menu_bar.h"
#include "shell_session.h"
#include "song_editors/sequencer_page.h"
#include "toolkit/combo_box.h"

namespace quavrel::shell::testing {
namespace {

using platform::ScriptedAnswer;
using toolkit::Property;

// These points are in window coordinates, in which the screen area begins at (70, 200). The
// positions given to ClickWidget() and Area() are relative to that screen area instead.
constexpr platform::Point kPadLeft{150, 600};
constexpr platform::Point kPadUp{178, 585};
constexpr platform::Point kRoundButton{119, 596};

// Builds the expected content of the settings file: four bytes a value, lowest byte first. 22050
// is 0x5622 and becomes 22 56 00 00. The cast to unsigned comes before the shift so that negative
// values split up the same way.
std::vector<std::uint8_t> Bytes(std::initializer_list<std::int32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t v : values)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  return bytes;
}

// Instrument 1 plays a square wave; pattern 1 starts it on its first row.
void ComposeASound(plinket::Engine& e) {
  // The song is changed under the engine lock, which guards it against use by the mixer.
  // Instruments are stored from index 0 but numbered from 1 in a row, so at(0) is the instrument
  // that the 1 in the row refers to.
  std::lock_guard lock(e.lock);
  plinket::Instrument& ins = e.song.instruments.at(0);
  ins.waves[0] = plinket::PresetWaves()[plinket::kSquare];
  ins.volEnvWave = ins.freqEnvWave = ins.panEnvWave = 0;
  e.song.patterns.at(1).rows[0] = plinket::NoteRow(plinket::Note("C-4"), 1);
}

// An empty span counts as silent, so a test that expects sound also fails on a buffer with no
// samples.
bool Silent(std::span<const std::int16_t> samples) {
  return std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; });
}

// Gives null both when no widget has this id and when the widget is not a combo box. The tests use
// that to tell a menu that opens from one that is greyed.
const toolkit::ComboBox* ComboBoxOf(MainWindow& w, ControlId id) {
  return dynamic_cast<const toolkit::ComboBox*>(w.Widgets().FindWidget(id));
}

class Session : public ShellSession {
 protected:
  // Copies the pixels row by row, so two copies of the same area can be compared directly to see
  // whether anything was redrawn.
  std::vector<std::uint32_t> Area(int x, int y, int width, int height) {
    std::vector<std::uint32_t> pixels;
    for (int row = y; row < y + height; ++row)
      for (int col = x; col < x + width; ++col) pixels.push_back(ScreenPixel(col, row));
    return pixels;
  }
  void ClickAt(platform::Point p) { ui.Click(p.x, p.y); }
};

// ---- start-up and the start page ----

TEST_F(Session, StartUpShowsTheDeviceWithTheStartPageAndOpensTheSound) {
  EXPECT_EQ(window->CurrentPage(), PageKind::StartPage);
  EXPECT_EQ(platform.sound().Format(), (platform::SoundFormat{44100, 2, 2756}));
  // 32 updates a second give 1000 / 32 = 31.25 ms, rounded down to 31. The 2756 frames above come
  // from 44100 / 16 in the same way.
  EXPECT_EQ(platform.timers().Period(kRefreshTimerId), 31);
  EXPECT_EQ(window->PreviewNote(), 80);
  // The window is shaped to the outline and painted from the body picture.
  EXPECT_FALSE(platform.window().IsInside(5, 5));
  EXPECT_TRUE(platform.window().IsInside(184, 400));
  toolkit::Surface body;
  ASSERT_TRUE(body.Load((folder.Path() / "device.tga").string()));
  // The mask drops the top byte, so that only the colour is compared.
  EXPECT_EQ(platform.window().PixelAt(184, 600) & 0xFFFFFF, body.Pixel(184, 600) & 0xFFFFFF);
  EXPECT_EQ(platform.window().IconWidth(), 64);
  // The start page covers the screen area: the logo is there, not the background.
  toolkit::Surface back;
  ASSERT_TRUE(back.Load((folder.Path() / "back.tga").string()));
  int covered = 0;
  // Counts the columns of one screen row that differ from the background picture. Asking for more
  // than 100 of 240 leaves room for places where the page and the background have the same colour.
  for (int x = 0; x < 240; ++x) covered += ScreenPixel(x, 36) != (back.Pixel(x, 36) & 0xFFFFFF) ? 1 : 0;
  EXPECT_GT(covered, 100);
}

TEST_F(Session, TheStartUpSongLoopsTheFirstSixteenRowsOfPatternOne) {
  const plinket::Song& song = engine->song;
  ASSERT_EQ(song.subsongs.size(), 1u);
  const plinket::Subsong& s = song.subsongs[0];
  EXPECT_EQ(s.orderLists[0][0].pattern, 1);
  // The end lies at row 16 of position 0, so with the loop on, the song repeats rows 0 to 15
  // although a pattern has 64.
  EXPECT_EQ(s.endPosition, 0);
  EXPECT_EQ(s.endRow, 16);
  EXPECT_EQ(s.loopSong, 1);
  EXPECT_EQ(song.arpeggios, plinket::DefaultArpeggios());
  EXPECT_EQ(engine->clock.patternModeRows, 64);
  EXPECT_TRUE(engine->output.Ready());
  EXPECT_EQ(engine->clock.playing, 0);
}

TEST_F(Session, StartLeadsToTheSequencerPageWithItsMenuBar) {
  // Copied before START is pressed, because the comparison below needs the strip as it was without
  // a menu bar.
  const auto before = Area(0, 0, 240, 24);
  PressStart();
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  EXPECT_NE(Area(0, 0, 240, 24), before) << "the menu bar is drawn";
  const toolkit::ComboBox* file = ComboBoxOf(*window, kFileMenuId);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->ItemCount(), 14u);
  ASSERT_NE(ComboBoxOf(*window, kEditMenuId), nullptr);
  EXPECT_EQ(ComboBoxOf(*window, kEditMenuId)->ItemCount(), 5u);
  EXPECT_NE(window->Widgets().FindWidget(kPlayStopId), nullptr);
}

TEST_F(Session, TheTabsOfTheMenuBarSwitchPages) {
  PressStart();
  // The tabs touch each other: they begin at x = 82, 98 and 115 and are 16, 17 and 15 wide. The
  // left edge and width given here must match the tab for the click to reach it.
  ClickWidget(98, 0, 17, 24);
  EXPECT_EQ(window->CurrentPage(), PageKind::PatternEditor);
  EXPECT_EQ(ComboBoxOf(*window, kFileMenuId)->ItemCount(), 13u);
  ClickWidget(115, 0, 15, 24);
  EXPECT_EQ(window->CurrentPage(), PageKind::InstrumentEditor);
  EXPECT_EQ(ComboBoxOf(*window, kEditMenuId), nullptr) << "the edit menu is greyed";
  ClickWidget(82, 0, 16, 24);
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
}

// ---- settings ----

TEST_F(Session, SettingsFromAPageAndReturnComeBackToIt) {
  // BuildPage() goes straight to a page, without the menu bar. The settings page must then
  // remember this page as the one to return to.
  window->BuildPage(PageKind::WaveFxEditor);
  ChooseFileMenuRow(0);  // SETTINGS
  EXPECT_EQ(window->CurrentPage(), PageKind::SettingsPage);
  EXPECT_FALSE(platform.sound().IsOpen()) << "nothing plays while the settings are shown";
  ClickWidget(160, 290, 72, 24);  // RETURN
  EXPECT_EQ(window->CurrentPage(), PageKind::WaveFxEditor);
  EXPECT_TRUE(platform.sound().IsOpen());

  ClickWidget(82, 0, 16, 24);  // to the sequencer
  // The file menu differs from page to page, so SETTINGS is row 9 here and row 0 on the wave
  // effects page. Rows count from 0.
  ChooseFileMenuRow(9);        // SETTINGS on the sequencer
  ClickWidget(160, 290, 72, 24);
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
}

TEST_F(Session, SettingsFromTheStartPageReturnToTheSequencer) {
  ClickWidget(16, 290, 72, 24);
  EXPECT_EQ(window->CurrentPage(), PageKind::SettingsPage);
  // The start page is not kept as the page to go back to; the sequencer takes its place.
  EXPECT_EQ(window->PreviousPage(), PageKind::Sequencer);
  ClickWidget(160, 290, 72, 24);
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
}

TEST_F(Session, TheSh3PresetGivesOneSecondBuffersAndAOnePerSecondTimer) {
  ClickWidget(16, 290, 72, 24);
  toolkit::WidgetManager& w = window->Widgets();
  // A list's Value is the index of the chosen row, not the setting itself: 0 stands for 44100 here
  // and 1 for 22050.
  EXPECT_EQ(w.GetProperty(2200, Property::Value), 0);
  ChooseRow(160, 210, 72, 3, 6, true);  // "SH3"
  EXPECT_EQ(w.GetProperty(2200, Property::Value), 1) << "22050";
  EXPECT_EQ(w.GetProperty(2201, Property::Value), 0) << "MONO";
  EXPECT_EQ(w.GetProperty(2202, Property::Value), 2) << "POOR/FAST";
  EXPECT_EQ(w.GetProperty(2204, Property::Value), 0) << "1 SECOND";
  EXPECT_EQ(w.GetProperty(2205, Property::Value), 1) << "1 SECOND";
  EXPECT_EQ(w.GetProperty(2207, Property::Value), 1) << "follow-song is left alone";
  ClickWidget(160, 290, 72, 24);
  // One second of sound means divisor 1, so a buffer holds 22050 / 1 frames. One update a second
  // gives the timer 1000 / 1 ms.
  EXPECT_EQ(platform.sound().Format(), (platform::SoundFormat{22050, 1, 22050}));
  EXPECT_EQ(platform.timers().Period(kRefreshTimerId), 1000);
  EndEditor();
  // The order in the file is frequency, channels, quality, buffer divisor, updates a second and
  // follow-song.
  EXPECT_EQ(folder.ReadSettingsFile(), Bytes({22050, 1, 2, 1, 1, 1}));
}

TEST_F(Session, TheEmptyPresetRowChangesNothing) {
  ClickWidget(16, 290, 72, 24);
  ChooseRow(160, 210, 72, 0, 6, true);
  EXPECT_EQ(window->CurrentSettings(), Settings{});
  EXPECT_EQ(window->CurrentPage(), PageKind::SettingsPage);
}

TEST_F(Session, ListsAreAppliedOnReturnAndNoScreenUpdatesStopTheTimer) {
  ClickWidget(16, 290, 72, 24);
  ChooseRow(160, 170, 72, 0, 7);   // screen updates: NONE
  ChooseRow(160, 110, 72, 0, 2);   // channels: MONO
  ClickWidget(4, 287, 24, 24);     // follow song off
  EXPECT_EQ(window->CurrentSettings(), Settings{}) << "the lists are read at RETURN";
  ClickWidget(160, 290, 72, 24);
  // Only the three changed values differ from the defaults: channels 1, updates 0 and follow-song
  // 0.
  EXPECT_EQ(window->CurrentSettings(), (Settings{44100, 1, 0, 16, 0, 0}));
  // Zero updates cannot be turned into a period by dividing 1000 by it. It means period 0, a
  // stopped timer, and so Fire() reports false.
  EXPECT_EQ(platform.timers().Period(kRefreshTimerId), 0);
  EXPECT_FALSE(platform.timers().Fire(kRefreshTimerId));
  EXPECT_EQ(platform.sound().Format().channels, 1);
}

TEST_F(Session, SettingsAreReadFromTheFileAtStartAndUnlistedOnesReplaced) {
  // The running editor has to go before the file is written, because it saves its own settings
  // when it ends and would overwrite these.
  window.reset();
  folder.WriteSettingsFile(Bytes({11025, 1, 1, 0, 8, 0}));  // divisor 0: edited by hand
  StartEditor();
  EXPECT_EQ(platform.sound().Format(), (platform::SoundFormat{11025, 1, 689}));
  EXPECT_EQ(platform.timers().Period(kRefreshTimerId), 125);
  EndEditor();
  // Only the divisor 0 is replaced, by the default 16, which also explains the 689 frames (11025 /
  // 16). The listed values come back unchanged, and 8 updates a second gave the 125 ms above.
  EXPECT_EQ(folder.ReadSettingsFile(), Bytes({11025, 1, 1, 16, 8, 0}));
}

// ---- leaving ----

TEST_F(Session, ACloseRequestEndsTheProgramAndWritesTheDefaults) {
  EXPECT_FALSE(std::filesystem::exists(folder.SettingsFile()));
  // The request only marks the program as ending. The window still exists until the reset below,
  // after which the saved file and the ended engine can be checked.
  platform.RequestClose();
  EXPECT_TRUE(platform.QuitRequested());
  window.reset();
  EXPECT_EQ(folder.ReadSettingsFile(), Bytes({44100, 2, 0, 16, 32, 1}));
  EXPECT_EQ(engine->song.subsongs.size(), 0u) << "the engine was ended";
  EXPECT_FALSE(engine->output.Ready());
}

TEST_F(Session, ExitFromTheMenuAndFromTheBarEndsTheProgram) {
  PressStart();
  // The sequencer's file menu has 14 rows, so row 13 is the last one.
  ChooseFileMenuRow(13);
  EXPECT_TRUE(platform.QuitRequested());
  EXPECT_TRUE(platform.sound().IsOpen()) << "the window closes the sound when it goes";
  window.reset();
  EXPECT_FALSE(platform.sound().IsOpen());

  // The first session has already asked to quit, so the exit button is tried on a second platform,
  // engine and window. The fixture's click helpers drive the first window, which is why the points
  // below add the screen offset (70, 200) by hand.
  platform::HeadlessPlatform second;
  plinket::Engine secondEngine;
  MainWindow other(second, secondEngine, app::EditorPages(), {folder.Path(), {}});
  other.Start();
  platform::UiDriver ui2(second);
  ui2.Click(70 + 160 + 36, 200 + 302);  // START
  ui2.Click(70 + 232, 200 + 12);        // the exit button
  EXPECT_TRUE(second.QuitRequested());
}

// ---- NEW song ----

TEST_F(Session, NewSongAnsweredNoChangesNothing) {
  PressStart();
  // A tempo of 99 differs from the 120 of a new song, so it shows whether the song was replaced.
  engine->song.subsongs[0].bpm = 99;
  const int opened = platform.sound().OpenCount();
  // The question is asked while the menu command runs, so its answer must be queued first.
  platform.dialogs().Answer(ScriptedAnswer::No());
  ChooseFileMenuRow(0);
  ASSERT_EQ(platform.dialogs().Asked().size(), 1u);
  const platform::AskedDialog& asked = platform.dialogs().Asked()[0];
  EXPECT_EQ(asked.title, "Eeeks...");
  EXPECT_EQ(asked.text,
            "If you continue you'll lose all Songdata, Patterndata and Instrumentdata\n"
            "Are you sure you want to continue?");
  EXPECT_EQ(asked.icon, platform::MessageIcon::Warning);
  EXPECT_EQ(asked.buttons, platform::MessageButtons::YesNo);
  EXPECT_EQ(engine->song.subsongs[0].bpm, 99);
  EXPECT_EQ(platform.sound().OpenCount(), opened);
  EXPECT_TRUE(platform.sound().IsOpen());
}

TEST_F(Session, NewSongAnsweredYesGivesTheEmptySongAndTheSequencer) {
  PressStart();
  engine->song.subsongs[0].bpm = 99;
  engine->song.arpeggios[3][3] = 77;
  const int opened = platform.sound().OpenCount();
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  ChooseFileMenuRow(0);
  const plinket::Subsong& s = engine->song.subsongs.at(0);
  EXPECT_EQ(s.bpm, 120);
  // The start-up song has pattern 1 in this place, so 0 shows that NEW gives an empty song and not
  // the start-up song again.
  EXPECT_EQ(s.orderLists[0][0].pattern, 0) << "the start-up song is gone";
  EXPECT_EQ(engine->song.arpeggios, plinket::DefaultArpeggios());
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  EXPECT_EQ(window->Editor<SequencerState>().snap, 64);
  // One more opening shows that the sound was closed and started again around the change of song.
  EXPECT_EQ(platform.sound().OpenCount(), opened + 1);
  EXPECT_TRUE(platform.sound().IsOpen());
}

TEST_F(Session, NewSongKeepsASongPlaying) {
  ComposeASound(*engine);
  PressStart();
  PressPlayStop();
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  ChooseFileMenuRow(0);
  EXPECT_EQ(engine->clock.playing, 1);
}

// ---- play / stop ----

TEST_F(Session, PlayMixesTheSongIntoTheReturnedBuffersAndStopEndsIt) {
  ComposeASound(*engine);
  PressStart();
  const auto stopped = Area(171, 0, 54, 24);
  PressPlayStop();
  EXPECT_EQ(engine->clock.playing, 1);
  EXPECT_NE(Area(171, 0, 54, 24), stopped) << "the button shows the playing state";
  // Buffer 0 is the first to come back. It was silent when opened, so any sound in it was mixed
  // after play was pressed.
  ASSERT_EQ(platform.sound().DeliverNext(), 0);
  EXPECT_FALSE(Silent(platform.sound().Contents(0)));
  EXPECT_TRUE(platform.sound().IsQueued(0));
  const int row = engine->clock.rowInPosition;
  // A buffer lasts 2756 / 44100 s, about 62 ms, so eight of them move the song on by roughly half
  // a second.
  for (int i = 0; i < 8; ++i) platform.sound().DeliverNext();
  EXPECT_NE(engine->clock.rowInPosition, row) << "the song advanced";
  PressPlayStop();
  EXPECT_EQ(engine->clock.playing, 0);
  EXPECT_EQ(Area(171, 0, 54, 24), stopped);
}

TEST_F(Session, PlayDependsOnThePageAndStopWorksEverywhere) {
  window->BuildPage(PageKind::WaveBank);
  PressPlayStop();
  EXPECT_EQ(engine->clock.playing, 0) << "nothing to play on the wave bank";
  ClickWidget(98, 0, 17, 24);
  PressPlayStop();
  EXPECT_EQ(engine->clock.playing, 1);
  EXPECT_EQ(engine->clock.patternMode, 1) << "the pattern editor plays its pattern";
  // The sample editor is reached while the pattern plays, which shows that stopping does not
  // depend on the page.
  window->BuildPage(PageKind::SampleEditor);
  PressPlayStop();
  EXPECT_EQ(engine->clock.playing, 0);
  ClickWidget(115, 0, 15, 24);
  PressPlayStop();
  EXPECT_EQ(engine->clock.playing, 1);
  // The pattern editor left the mode at 1, so starting from the instrument page has to set it back
  // to 0.
  EXPECT_EQ(engine->clock.patternMode, 0) << "the instrument page plays the subsong";
}

TEST_F(Session, ADoubleClickIsTwoPresses) {
  PressStart();
  // The second press of a double click must count like the first. If it were dropped, the song
  // would still be playing here.
  ui.DoubleClick(70 + 198, 200 + 12);
  EXPECT_EQ(engine->clock.playing, 0) << "played and stopped again";
  ui.Click(70 + 198, 200 + 12);
  EXPECT_EQ(engine->clock.playing, 1);
}

// ---- the refresh timer ----

TEST_F(Session, TheTimerFollowsTheSongOnlyAfterTheSoundAdvanced) {
  ComposeASound(*engine);
  PressStart();
  PressPlayStop();
  // The position is set by hand, but the view follows it only if a returned buffer has set the
  // audio tick since the timer last ran.
  engine->clock.position = 5;
  EXPECT_TRUE(platform.timers().Fire(kRefreshTimerId));
  EXPECT_EQ(window->Editor<SequencerState>().firstShownPosition, 0) << "no buffer came back yet";
  platform.sound().DeliverNext();
  // Mixing a buffer can move the song on, so the position is set again before the timer looks at
  // it.
  engine->clock.position = 5;
  platform.timers().Fire(kRefreshTimerId);
  EXPECT_EQ(window->Editor<SequencerState>().firstShownPosition, 5);
  engine->clock.position = 6;
  platform.sound().DeliverNext();
  engine->clock.position = 6;
  platform.timers().Fire(kRefreshTimerId);
  EXPECT_EQ(window->Editor<SequencerState>().firstShownPosition, 5) << "position 6 is still in view";
  // The timer uses up the tick, so it does not follow again until another buffer comes back.
  EXPECT_FALSE(window->Audio().AudioTick());
}

// ---- hardware buttons and window drags ----

TEST_F(Session, TheDirectionPadMovesThePreviewNoteWithinItsLimits) {
  PressStart();
  ClickWidget(115, 0, 15, 24);
  // A press to the left lowers the note by one, so 80 reaches 47 after 33 presses and the other 7
  // must change nothing.
  for (int i = 0; i < 40; ++i) ClickAt(kPadLeft);
  EXPECT_EQ(window->PreviewNote(), 47);
  // The limits are 66 notes apart, so 70 presses upwards are enough to run into the top one.
  for (int i = 0; i < 70; ++i) ClickAt(kPadUp);
  EXPECT_EQ(window->PreviewNote(), 113);
  EXPECT_FALSE(window->Dragging());
}

TEST_F(Session, APreviewPlaysOnChannelZeroAndPlayStopClearsIt) {
  ComposeASound(*engine);
  PressStart();
  ClickWidget(115, 0, 15, 24);
  // The preview sounds on channel 0 with the instrument that channel holds, so the song is played
  // briefly to give it one.
  PressPlayStop();               // channel 0 takes up instrument 1
  platform.sound().DeliverNext();
  PressPlayStop();
  ClickAt(kPadLeft);
  ClickAt(kRoundButton);
  EXPECT_TRUE(window->PreviewActive());
  // One press to the left took the note from 80 to 79. The instrument below is 0 because voices
  // count instruments from 0, while rows count them from 1.
  EXPECT_EQ(engine->voices[0].note, 79);
  EXPECT_EQ(engine->voices[0].instrument, 0);
  PressPlayStop();
  EXPECT_FALSE(window->PreviewActive());
}

TEST_F(Session, OnTheStartPageTheSameButtonsDragTheWindow) {
  const platform::Point at = platform.window().Position();
  ui.Press(kPadLeft.x, kPadLeft.y);
  EXPECT_TRUE(window->Dragging());
  EXPECT_TRUE(platform.window().MouseCaptured());
  // The window moves by the distance from the point where it was pressed, here 30 to the right and
  // 20 up.
  ui.DragTo(kPadLeft.x + 30, kPadLeft.y - 20);
  ui.Release();
  EXPECT_FALSE(window->Dragging());
  EXPECT_FALSE(platform.window().MouseCaptured());
  EXPECT_EQ(platform.window().Position(), (platform::Point{at.x + 30, at.y - 20}));
  EXPECT_EQ(window->PreviewNote(), 80);
}

TEST_F(Session, TheScreenAreaGoesToTheWidgetsAndTheBodyDrags) {
  // This is the top left corner of the screen area and already belongs to it. The area is 240
  // wide, so x = 310 below is the first column to its right and belongs to the body.
  ui.Press(70, 200);
  EXPECT_FALSE(window->Dragging());
  ui.Release();
  ui.Press(310, 300);
  EXPECT_TRUE(window->Dragging());
  ui.Release();
}

TEST_F(Session, ADragKeepsTheWidgetsUntouched) {
  PressStart();
  // The press decides who gets the mouse. It lands on the body, so the release over the play
  // button must not reach that button.
  ui.Press(20, 400);
  ui.DragTo(70 + 198, 200 + 12);  // over the play button
  ui.Release();
  EXPECT_EQ(engine->clock.playing, 0);
  EXPECT_EQ(window->Widgets().Captured(), nullptr);
}

// ---- all notes off and sound failures ----

TEST_F(Session, AllNotesOffSilencesTheVoicesAndReopensTheSound) {
  ComposeASound(*engine);
  PressStart();
  PressPlayStop();
  platform.sound().DeliverNext();
  ASSERT_FALSE(engine->voices[0].Idle());
  // A value other than 0 in the effect state shows that the command clears this state too, besides
  // making the voice idle.
  engine->voices[0].fxState[1].s1 = 5;
  const int opened = platform.sound().OpenCount();
  ChooseFileMenuRow(11);
  EXPECT_TRUE(engine->voices[0].Idle());
  EXPECT_EQ(engine->voices[0].fxState[1].s1, 0);
  EXPECT_EQ(engine->clock.playing, 1) << "the song goes on";
  EXPECT_EQ(platform.sound().OpenCount(), opened + 1);
}

TEST_F(Session, WithoutASoundDeviceTheEditorStillWorks) {
  window.reset();
  // The sound is opened during start-up, so both the answer and the failure must be prepared
  // before StartEditor().
  platform.dialogs().Answer(ScriptedAnswer::Ok());
  platform.sound().FailNextOpen(platform::SoundResult::OpenFailed);
  StartEditor();
  ASSERT_EQ(platform.dialogs().Asked().size(), 1u);
  EXPECT_EQ(platform.dialogs().Asked()[0].title, "Notification");
  EXPECT_EQ(platform.dialogs().Asked()[0].text, "Could not open the audio device!");
  PressStart();
  PressPlayStop();
  platform.timers().Fire(kRefreshTimerId);
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  // With no device no buffer comes back to set the audio tick, so the timer leaves the view where
  // it was.
  EXPECT_EQ(window->Editor<SequencerState>().firstShownPosition, 0);
}

TEST_F(Session, MissingSkinFilesLeaveAWorkingEditor) {
  // The window goes first, so that the new one has to start without the pictures instead of using
  // ones already loaded.
  window.reset();
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path().extension() == ".tga") std::filesystem::remove(entry.path());
  StartEditor();
  PressStart();
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  PressPlayStop();
  EXPECT_EQ(engine->clock.playing, 1);
  EndEditor();
  // Six values of four bytes each make 24, so the settings are saved in full even without the
  // pictures.
  EXPECT_EQ(folder.ReadSettingsFile().size(), 24u);
}

}  // namespace
}  // namespace quavrel::shell::testing
