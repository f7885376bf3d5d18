// The sample page as a user works with it: a WAV file imported, its loop set
// with the view and the number boxes and heard, a sample shared and removed,
// and the limits the points keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/mixer.h"
#include "sample_session.h"
#include "sound_editors/sample_page.h"

namespace quavrel::shell::testing {
namespace {

using platform::AskedDialog;
using platform::ScriptedAnswer;
using toolkit::Property;

// The tests look controls up by these numbers, so they must equal the ids that the sample page
// gives its controls.
constexpr toolkit::ControlId kShareList = 1900;
constexpr toolkit::ControlId kBidiBox = 1907;
constexpr toolkit::ControlId kBidiLabel = 1908;
constexpr toolkit::ControlId kLoopingBox = 1909;
constexpr toolkit::ControlId kStartSelector = 1910;
constexpr toolkit::ControlId kEndSelector = 1911;
constexpr toolkit::ControlId kSampleView = 1913;

// A note whose pitch (37580) plays a 44100 Hz sample at 0.85 of its own speed.
constexpr int kNearOriginalSpeed = 86;

class SamplePageTest : public SampleSession {
 protected:
  // `frames` output frames of instrument `number` playing `note` on channel 0.
  std::vector<std::int16_t> Render(int number, int frames) {
    std::vector<std::int16_t> out(static_cast<size_t>(frames));
    // The lock is held over both calls, so no other holder of it can mix part of the note first,
    // and out[0] is the note's first frame.
    std::lock_guard lock(engine->lock);
    plinket::PlayNote(*engine, 0, number, kNearOriginalSpeed);
    EXPECT_TRUE(plinket::Mix(*engine, out.data(), frames, 44100, 1, 1));
    return out;
  }
  // Looks at the half-open range from `from` to `to`, which must lie inside `out`. Working in int
  // keeps the magnitude of -32768 representable.
  static int Loudest(const std::vector<std::int16_t>& out, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{out[i]}));
    return peak;
  }
  // Screen pixels of the sample view's plot.
  std::vector<std::uint32_t> PlotPixels() {
    // The plot is 188 columns by 128 rows with its corner at (25, 50), read row by row. The 188 is
    // also the divisor in the frame and column sums of the tests below.
    std::vector<std::uint32_t> pixels;
    for (int y = 50; y < 50 + 128; ++y)
      for (int x = 25; x < 25 + 188; ++x) pixels.push_back(ScreenPixel(x, y));
    return pixels;
  }
  static bool IsLight(std::uint32_t pixel) { return Near(pixel, 0xFFFFFF); }
  const AskedDialog& LastAsked() { return platform.dialogs().Asked().back(); }
};

TEST_F(SamplePageTest, AnImportedToneLoopsBetweenThePointsSetOnTheView) {
  OpenSamplePage();
  // Taken before the import, as the picture of an empty plot to compare the drawn tone with.
  const std::vector<std::uint32_t> silence = PlotPixels();
  EXPECT_EQ(Property(kSampleView, Property::Enabled), 0) << "no sample: the view is off";
  const auto path = ToneFile(10000);
  LoadSample(path);

  const AskedDialog& dialog = platform.dialogs().Asked().front();
  EXPECT_EQ(dialog.kind, platform::DialogKind::OpenFile);
  ASSERT_EQ(dialog.filters.size(), 2u);
  EXPECT_EQ(dialog.filters[0].label, "Sample (*.wav)");
  EXPECT_EQ(dialog.filters[0].patterns, std::vector<std::string>{"*.wav"});
  EXPECT_EQ(dialog.filters[1].label, "All Files (*.*)");
  EXPECT_EQ(dialog.defaultExtension, ".wav");

  plinket::Instrument& ins = Instrument(1);
  ASSERT_EQ(ins.sampleData, Tone(10000));
  EXPECT_EQ(ins.sampleSize, 20000);
  EXPECT_EQ(ins.sampleStart, 0);
  EXPECT_EQ(ins.sampleLoopStart, 0);
  EXPECT_EQ(ins.sampleEnd, 10000);
  EXPECT_EQ(ins.sampleLoop, 0);
  EXPECT_EQ(ins.sampleBidi, 0);
  EXPECT_EQ(ins.sampleShare, 0);
  EXPECT_EQ(BoxValue(kEnd), 10000);
  EXPECT_EQ(Property(kSampleView, Property::Enabled), 1);
  // The plot has 188 columns, so more than 150 light pixels means a trace across most of its
  // width.
  EXPECT_GT(std::ranges::count_if(PlotPixels(), IsLight), 150) << "the tone is drawn in white";
  // 10000 * 188 / 10000 = 188, one past the last column, 187.
  EXPECT_EQ(MarkerColumn(kEnd), 188) << "the end marker just right of the last column";
  EXPECT_NE(PlotPixels(), silence);

  // Played once, the tone ends after its 10000 frames.
  std::vector<std::int16_t> once = Render(1, 30000);
  // At 0.85 speed the 10000 frames last about 11765 output frames: 1000 to 9000 lies inside the
  // tone, and everything from 15000 on lies after it.
  EXPECT_GT(Loudest(once, 1000, 9000), 1000);
  EXPECT_EQ(Loudest(once, 15000, 30000), 0);

  // End point at column 150 (frame 150 * 10000 / 188 = 7978), loop point at column 40
  // (2127), then LOOPING: the loop sounds on long after the tone's length.
  ChoosePoint(kEnd);
  // The selectors exclude each other: choosing the end point also clears the start selector.
  EXPECT_EQ(Property(kEndSelector, Property::Value), 1);
  EXPECT_EQ(Property(kStartSelector, Property::Value), 0);
  ClickView(150);
  ChoosePoint(kLoop);
  ClickView(40);
  EXPECT_EQ(ins.sampleEnd, 7978);
  EXPECT_EQ(ins.sampleLoopStart, 2127);
  // Both conversions round down, so a marker can stand one column left of the click: column 150
  // gives frame 7978, and 7978 * 188 / 10000 is 149.98.
  EXPECT_EQ(MarkerColumn(kEnd), 149) << "7978 * 188 / 10000";
  EXPECT_EQ(MarkerColumn(kLoop), 39) << "2127 * 188 / 10000";
  EXPECT_EQ(BoxValue(kLoop), 2127);
  ClickLooping();
  EXPECT_EQ(ins.sampleLoop, 1);
  std::vector<std::int16_t> looped = Render(1, 30000);
  // Without the loop the note would end at frame 7978, after some 9400 output frames, so sound
  // from 20000 on can only come from repeating.
  EXPECT_GT(Loudest(looped, 20000, 30000), 1000);
}

TEST_F(SamplePageTest, ABorrowerOfARemovedSampleStopsSharingAndKeepsItsPointsInItsOwnData) {
  plinket::AddInstrument(*engine, plinket::DefaultInstrument("Inst2"));
  plinket::SetName(Instrument(1).name, "Drums");
  OpenSamplePage(1);
  LoadSample(ToneFile(10000));

  // Instrument 2 has a short sample of its own, and borrows the drums.
  OpenSamplePage(2);
  LoadSample(ToneFile(300, "short.wav"));
  ChooseShareRow(1);  // NO SHARING, DRUMS, INST2
  plinket::Instrument& borrower = Instrument(2);
  // sampleShare holds the owner's instrument number, with 0 for no sharing.
  EXPECT_EQ(borrower.sampleShare, 1);
  EXPECT_EQ(borrower.sampleEnd, 10000) << "the borrowed sample's length";
  EXPECT_EQ(Property(kShareList, Property::Value), 1);
  // DragBox moves a value by an amount and does not set it: 10000 - 4000 gives the end 6000, and 0
  // + 3000 gives the start.
  DragBox(kEnd, -4000);
  DragBox(kStart, 3000);
  ChoosePoint(kLoop);
  ClickView(38);  // frame 2021
  EXPECT_EQ(borrower.sampleEnd, 6000);
  EXPECT_EQ(borrower.sampleStart, 3000);
  EXPECT_EQ(borrower.sampleLoopStart, 2021);
  // The 300 frames must survive the borrowing, because the points fall back on them when the
  // owner's sample goes.
  EXPECT_EQ(borrower.sampleData.size(), 300u) << "its own data stays while it borrows";

  OpenSamplePage(1);
  // Done from the owner's page while instrument 2 is not shown, so the borrower has to be repaired
  // through the song and not through its own page.
  RemoveSample();
  EXPECT_FALSE(Instrument(1).OwnsSample());
  EXPECT_EQ(Instrument(1).sampleSize, 0);
  EXPECT_EQ(Property(kSampleView, Property::Enabled), 0);
  EXPECT_EQ(MarkerColumn(kStart), -1) << "no markers without a sample";
  EXPECT_EQ(MarkerColumn(kEnd), -1);
  EXPECT_EQ(borrower.sampleShare, 0);
  // Inside its own 300 frames: the end at the end, start and loop 128 before it.
  EXPECT_EQ(borrower.sampleEnd, 300);
  // 300 - 128 = 172. Start 3000 and loop point 2021 both lie beyond that and are cut to it.
  EXPECT_EQ(borrower.sampleStart, 172);
  EXPECT_EQ(borrower.sampleLoopStart, 172);
  EXPECT_TRUE(platform.dialogs().Asked().size() == 2u) << "two file dialogs, no question";
}

TEST_F(SamplePageTest, RemovingABorrowedSampleAsksToStopSharingInstead) {
  plinket::AddInstrument(*engine, plinket::DefaultInstrument("Inst2"));
  OpenSamplePage(1);
  LoadSample(ToneFile(1000));
  OpenSamplePage(2);
  ChooseShareRow(1);
  ASSERT_EQ(Instrument(2).sampleShare, 1);

  // The answer must be queued before RemoveSample, which asks its question during the call.
  platform.dialogs().Answer(ScriptedAnswer::No());
  RemoveSample();
  EXPECT_EQ(LastAsked().title, "Oh oh...");
  EXPECT_EQ(LastAsked().text,
            "This instrument uses shared sample data so I can't delete the sample... Shall I stop "
            "sharing the sample space instead?");
  EXPECT_EQ(LastAsked().buttons, platform::MessageButtons::YesNo);
  EXPECT_EQ(LastAsked().icon, platform::MessageIcon::Warning);
  // After No both sides are as before: the borrower still shares and the owner still has its data.
  EXPECT_EQ(Instrument(2).sampleShare, 1);
  EXPECT_TRUE(Instrument(1).OwnsSample());

  platform.dialogs().Answer(ScriptedAnswer::Yes());
  RemoveSample();
  EXPECT_EQ(Instrument(2).sampleShare, 0);
  // With no frames to play, the end point has nowhere to be but 0.
  EXPECT_EQ(Instrument(2).sampleEnd, 0) << "it has no data of its own";
  EXPECT_TRUE(Instrument(1).OwnsSample()) << "the owner keeps its sample";
  EXPECT_EQ(Property(kShareList, Property::Value), 0);
  EXPECT_EQ(Property(kSampleView, Property::Enabled), 0);
}

TEST_F(SamplePageTest, TheShareListOffersTheInstrumentsThatOwnSamples) {
  for (int n = 2; n <= 7; ++n)
    plinket::AddInstrument(*engine, plinket::DefaultInstrument("Inst" + std::to_string(n)));
  // Each owner's sample has its own length, 2000, 5000 or 7000 frames, so the end point tells
  // which one was borrowed.
  for (int n : {2, 5, 7}) {
    OpenSamplePage(n);
    LoadSample(ToneFile(1000 * n, std::to_string(n) + ".wav"));
  }
  OpenSamplePage(1);
  EXPECT_EQ(Property(kShareList, Property::Value), 0) << "NO SHARING";
  ChooseShareRow(2);  // NO SHARING, INST2, INST5, INST7
  plinket::Instrument& ins = Instrument(1);
  // Row 2 stands for instrument 5, since the list skips instruments without samples. A row must be
  // translated to an instrument number and never stored as one.
  EXPECT_EQ(ins.sampleShare, 5);
  EXPECT_EQ(ins.sampleStart, 0);
  EXPECT_EQ(ins.sampleLoopStart, 0);
  EXPECT_EQ(ins.sampleEnd, 5000);
  // The translation back: the list shows row 2 for a share of 5.
  EXPECT_EQ(Property(kShareList, Property::Value), 2);
  EXPECT_EQ(Property(kSampleView, Property::Enabled), 1) << "the borrowed sample is shown";
  EXPECT_EQ(BoxValue(kEnd), 5000);

  ChooseShareRow(0);
  EXPECT_EQ(ins.sampleShare, 0);
  EXPECT_EQ(ins.sampleEnd, 0);
  EXPECT_EQ(Property(kSampleView, Property::Enabled), 0);
}

// ---- the points' limits ----

TEST_F(SamplePageTest, PointsKeepTheMinimumLoopLengthAndStayInsideTheSample) {
  OpenSamplePage();
  LoadSample(ToneFile(10000));
  plinket::Instrument& ins = Instrument(1);
  DragBox(kStart, 9950);
  EXPECT_EQ(ins.sampleStart, 9872) << "128 frames before the end";
  EXPECT_EQ(BoxValue(kStart), 9872);
  // Puts the start back to 0, so that the loop point alone limits the end in the next step.
  DragBox(kStart, -9872);
  DragBox(kLoop, 500);
  ChoosePoint(kEnd);
  ClickView(2);  // frame 106
  // Column 2 asks for frame 2 * 10000 / 188 = 106, but the end may not come closer than 128 to the
  // loop point: 500 + 128 = 628.
  EXPECT_EQ(ins.sampleEnd, 628) << "128 frames after the loop point";
  EXPECT_EQ(BoxValue(kEnd), 628);
  // 628 + 19372 asks for 20000, twice the sample's length, and the end stops at 10000.
  DragBox(kEnd, 19372);
  EXPECT_EQ(ins.sampleEnd, 10000);
  EXPECT_EQ(ins.sampleStart, 0);
  EXPECT_EQ(ins.sampleLoopStart, 500);
}

TEST_F(SamplePageTest, InASampleShorterThanTheMinimumLoopTheEndIsItsEndAndTheOthersZero) {
  OpenSamplePage();
  LoadSample(ToneFile(80));
  plinket::Instrument& ins = Instrument(1);
  // 80 frames cannot hold a loop of 128, so no request may move a point: the end stays 80 and the
  // other two stay 0.
  DragBox(kEnd, -50);
  EXPECT_EQ(ins.sampleEnd, 80);
  DragBox(kStart, 40);
  DragBox(kLoop, 70);
  EXPECT_EQ(ins.sampleStart, 0);
  EXPECT_EQ(ins.sampleLoopStart, 0);
  // The first column, one near the middle and the last, each tried with all three points, so the
  // view is held to the same rule as the boxes.
  for (int column : {0, 90, 187}) {
    for (Point p : {kStart, kLoop, kEnd}) {
      ChoosePoint(p);
      ClickView(column);
    }
  }
  EXPECT_EQ(ins.sampleStart, 0);
  EXPECT_EQ(ins.sampleLoopStart, 0);
  EXPECT_EQ(ins.sampleEnd, 80);
}

// The number boxes take any frame of a long sample: dragging the end box of a
// 20000-frame sample moves it from 20000, and values of seven digits are shown whole.
TEST_F(SamplePageTest, NumberBoxesFollowPointsAboveTwelveThousand) {
  OpenSamplePage();
  LoadSample(ToneFile(20000));
  plinket::Instrument& ins = Instrument(1);
  EXPECT_EQ(BoxValue(kEnd), 20000);
  DragBox(kEnd, -5);
  EXPECT_EQ(ins.sampleEnd, 19995);
  DragBox(kStart, 15000);
  EXPECT_EQ(ins.sampleStart, 15000);
  DragBox(kStart, 9000);
  // The drag asks for 24000. The limit follows the end point, which is at 19995 by now, and not
  // the sample's length.
  EXPECT_EQ(ins.sampleStart, 19995 - 128);

  LoadSample(ToneFile(1234567, "long.wav"));
  EXPECT_EQ(BoxValue(kEnd), 1234567);
  // The seventh digit's cell (x 210..214 of the end box's row) holds white pixels.
  int lit = 0;
  // A digit cell is 6 pixels wide, so the seventh starts 36 pixels into the text that begins at x
  // 174. Each near-white pixel of its 5 by 5 area adds one.
  for (int y = 260; y < 265; ++y)
    for (int x = 174 + 36; x < 174 + 41; ++x) lit += Near(ScreenPixel(x, y), 0xFFFFFF);
  EXPECT_GT(lit, 3);
}

// ---- flags, selectors, cancel and the editing state ----

TEST_F(SamplePageTest, LoopingOffDimsBidirectionalWhichKeepsItsValue) {
  OpenSamplePage();
  LoadSample(ToneFile(1000));
  plinket::Instrument& ins = Instrument(1);
  EXPECT_EQ(Property(kBidiBox, Property::Enabled), 0);
  // 64 is the dimmed alpha and 255 the full one; box and label must change together.
  EXPECT_EQ(Property(kBidiLabel, Property::Alpha), 64);
  ClickLooping();
  EXPECT_EQ(Property(kBidiBox, Property::Enabled), 1);
  EXPECT_EQ(Property(kBidiLabel, Property::Alpha), 255);
  ClickBidirectional();
  EXPECT_EQ(ins.sampleBidi, 1);
  ClickLooping();
  EXPECT_EQ(ins.sampleLoop, 0);
  // Switching LOOPING off only disables the bidirectional box. Its stored flag stays, ready for
  // when looping is switched on again.
  EXPECT_EQ(ins.sampleBidi, 1);
  EXPECT_EQ(Property(kBidiBox, Property::Enabled), 0);
  EXPECT_EQ(Property(kBidiBox, Property::Alpha), 64);
  EXPECT_EQ(Property(kBidiLabel, Property::Alpha), 64);
  ClickBidirectional();  // disabled: nothing
  EXPECT_EQ(ins.sampleBidi, 1);
  EXPECT_EQ(Property(kLoopingBox, Property::Value), 0);
}

TEST_F(SamplePageTest, CancellingLoadSampleChangesNothing) {
  OpenSamplePage();
  LoadSample(ToneFile(1000));
  // A start point other than 0 shows that the cancel does not reset the points either.
  DragBox(kStart, 100);
  const plinket::Instrument before = Instrument(1);
  platform.dialogs().Answer(ScriptedAnswer::Cancel());
  ChooseFileMenuRow(0);
  EXPECT_EQ(Instrument(1).sampleData, before.sampleData);
  EXPECT_EQ(Instrument(1).sampleStart, 100);
  // The file dialogs of the first load and of the cancelled one.
  EXPECT_EQ(platform.dialogs().Asked().size(), 2u) << "no message after the cancel";
}

TEST_F(SamplePageTest, LoadSampleStopsTheSongAndSilencesTheVoices) {
  PressStart();
  PressPlayStop();  // the sequencer plays the subsong
  // Both this and the sounding voice below are preconditions: if nothing were playing, the checks
  // after the import would pass without proving anything.
  ASSERT_EQ(engine->clock.playing, 1);
  OpenSamplePage();
  {
    // The engine is shared state, so the note is started under its lock, and the block releases it
    // before LoadSample works on the engine.
    std::lock_guard lock(engine->lock);
    plinket::PlayNote(*engine, 0, 1, 60);
  }
  ASSERT_FALSE(engine->voices[0].Idle());
  LoadSample(ToneFile(1000));
  EXPECT_EQ(engine->clock.playing, 0);
  EXPECT_TRUE(engine->voices[0].Idle());
  PressPlayStop();  // STOP on this page: nothing plays, nothing starts
  EXPECT_EQ(engine->clock.playing, 0);
}

TEST_F(SamplePageTest, ThePointModeIsForgottenByANewSong) {
  OpenSamplePage();
  LoadSample(ToneFile(1000));
  ChoosePoint(kEnd);
  // The mode is 2 for the end point and 0 for the start point.
  EXPECT_EQ(window->Editor<SamplePageState>().samplePointMode, 2);
  // NewSong asks for confirmation, so the Yes has to be waiting.
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  window->NewSong();
  EXPECT_EQ(window->Editor<SamplePageState>().samplePointMode, 0);
  OpenSamplePage();
  LoadSample(ToneFile(1000));
  // The page is built anew from the reset state, so its selectors must agree with mode 0 and not
  // with the earlier choice.
  EXPECT_EQ(Property(kStartSelector, Property::Value), 1);
  EXPECT_EQ(Property(kEndSelector, Property::Value), 0);
}

TEST_F(SamplePageTest, ReturnGoesBackToTheInstrumentPage) {
  OpenSamplePage();
  ClickWidget(8, 296, 72, 24);
  EXPECT_EQ(window->CurrentPage(), PageKind::InstrumentEditor);
}

TEST_F(SamplePageTest, WithoutACurrentInstrumentTheSequencerIsShownInstead) {
  OpenSamplePage();
  // 0 means no current instrument, as numbers start at 1. The page is then built directly, because
  // the check belongs to BuildPage and not to the way a user gets there.
  window->Shared().currentInstrument = 0;
  window->BuildPage(PageKind::SampleEditor);
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
}

}  // namespace
}  // namespace quavrel::shell::testing
