// The instrument page as a user works it: the list, NEW, DEL and EDIT, the
// sliders, knobs and number boxes, the envelopes, the lamp, and the ways to
// the other sound pages.
#include <gtest/gtest.h>

#include <string>

#include "instrument_page_session.h"
#include "shell/menu_bar.h"
#include "sound_editors/instrument_page.h"
#include "sound_editors/sound_editing.h"

namespace quavrel::shell::testing {
namespace {

using platform::ScriptedAnswer;
using toolkit::Property;

// Adds names for the page's buttons and the text-entry keys to the session. The helpers click at
// screen positions like a user, so they work only while the page or the keyboard they belong to is
// showing.
class InstrumentPage : public InstrumentPageSession {
 protected:
  // Keys of the text-entry keyboard (16 x 16, top-left corners).
  void Key(int x, int y) { ClickWidget(x, y, 16, 16); }
  // Takes one letter off the name, so a test presses it once for each letter to remove.
  void DeleteKey() { Key(192, 140); }
  void Okay() { ClickWidget(170, 206, 72, 24); }

  // These positions are those of the instrument page. On another page the same click would reach
  // some other control or none.
  void PressNew() { ClickWidget(120, 44, 40, 24); }
  void PressDel() { ClickWidget(160, 44, 40, 24); }
  void PressEdit() { ClickWidget(200, 44, 40, 24); }
  void PressArpeggioDown() { ClickWidget(88, 288, 24, 24); }
  void PressArpeggioUp() { ClickWidget(136, 288, 24, 24); }

  // Takes the number as the page shows it, from 1. A number outside the song throws.
  std::string Name(int number) { return plinket::NameText(Instrument(number).name); }
  // Call only after a dialog has been asked, since back() on an empty list is undefined.
  const platform::AskedDialog& LastAsked() { return platform.dialogs().Asked().back(); }

  // Instruments 2..count appended as the engine would (names "Empty").
  void AddInstruments(int count) {
    while (Count() < count) plinket::AddInstrument(*engine, plinket::DefaultInstrument());
    // The engine doesn't go through the page here, so the page must read the song again to list
    // the new instruments.
    window->RefreshPage();
  }
};

TEST_F(InstrumentPage, OpensOnTheFirstInstrumentWithItsValues) {
  EXPECT_EQ(window->CurrentPage(), PageKind::InstrumentEditor);
  EXPECT_EQ(window->Shared().currentInstrument, 1) << "0 becomes 1";
  // Control 1636 is the volume, 1620 and 1621 are the knob and number box of the wave length, 1630
  // and 1631 the pair for the volume loop, and 1607 the arpeggio table.
  EXPECT_EQ(Value(1636), 255);
  EXPECT_EQ(Value(1620), 256);
  EXPECT_EQ(Value(1621), 256);
  EXPECT_EQ(Value(1630), 255);
  EXPECT_EQ(Value(1631), 255);
  EXPECT_EQ(Value(1607), 0);
  EXPECT_TRUE(Widget(1608).Enabled());
  EXPECT_EQ(Widget(1608).Alpha(), 255);
  EXPECT_EQ(Widget(1638).Y(), 288) << "the lamp moves from the builder's place";
}

// A user makes a bass: NEW, a name, volume, finetune, wave length, a volume
// envelope with speed and loop, and an arpeggio table.
TEST_F(InstrumentPage, AUserShapesANewInstrument) {
  PressNew();
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(window->Shared().currentInstrument, 2);
  EXPECT_EQ(Name(2), "Inst2");

  PressEdit();
  ASSERT_TRUE(window->TextEntryOpen());
  // The new instrument is called "Inst2", so five presses empty the field before the new name is
  // typed.
  for (int i = 0; i < 5; ++i) DeleteKey();
  Key(48 + 4 * 16, 188);  // B
  Key(40, 172);           // A
  Key(40 + 16, 172);      // S
  Key(40 + 16, 172);      // S
  Okay();
  EXPECT_EQ(Name(2), "BASS");

  Drag(210, 82, -24, 0);  // volume thumb from the right end: 255 x 96 / 120
  EXPECT_EQ(Current().volume, 204);
  Drag(90, 96, 56, 0);  // finetune thumb: 15 x 56 / 120
  EXPECT_EQ(Current().finetune, 7);
  // A turn to 100 is stored as 128, the next playable length, while the knob itself stays at 100
  // until the page is refreshed.
  TurnKnob(15, 206, 100);
  EXPECT_EQ(Current().waveLength, 128);
  // A number box moves one step per pixel, and dragging down raises it.
  Drag(94, 226, 0, 3);  // volume SPD number box: 1 + 3
  EXPECT_EQ(Current().volEnvSpeed, 4);
  EXPECT_EQ(Value(1622), 4) << "the knob follows its twin";
  TurnKnob(75, 228, 64);  // volume LOOP knob
  EXPECT_EQ(Current().volEnvLoop, 64);
  EXPECT_EQ(Value(1631), 64);
  for (int i = 0; i < 3; ++i) PressArpeggioUp();
  EXPECT_EQ(Current().arpeggio, 3);
  EXPECT_EQ(Value(1607), 3);

  EXPECT_EQ(Instrument(1).volume, 255) << "the first instrument is untouched";
  // Refreshing reads the controls back from the record, so the checks below see what was stored
  // and not where the pointer left the thumb and knob.
  window->RefreshPage();
  EXPECT_EQ(Value(1636), 204);
  EXPECT_EQ(Value(1620), 128);
}

TEST_F(InstrumentPage, WaveLengthKnobSnapsToPlayableLengths) {
  struct Case {
    // Positions are rounded up to 32, 64, 128 or 256: 33 gives 64, 128 stays, and 129 already
    // gives 256.
    int turnedTo, stored;
  } cases[] = {{33, 64}, {128, 128}, {129, 256}, {0, 32}, {32, 32}, {255, 256}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnedTo);
    TurnKnob(15, 206, c.turnedTo);
    EXPECT_EQ(Value(1620), c.turnedTo) << "the knob keeps its raw position";
    EXPECT_EQ(Value(1621), c.stored);
    EXPECT_EQ(Current().waveLength, c.stored);
  }
  window->RefreshPage();
  // The last case left the knob at 255, its highest position for the pointer. The refresh shows
  // the stored 256 instead.
  EXPECT_EQ(Value(1620), 256) << "until the next refresh";
}

// Decision: the wave length's number box only shows the length; dragging it
// changes nothing, not even the number shown.
TEST_F(InstrumentPage, WaveLengthNumberIsReadOnly) {
  // The box is enabled, so it isn't a dimmed control that makes the drag below do nothing.
  ASSERT_TRUE(Widget(1621).Enabled());
  // Dragged upward, because that lowers an ordinary number box. From 256 an editable one would
  // move away, while a downward drag might just meet the upper limit.
  Drag(34, 246, 0, -40);
  EXPECT_EQ(Value(1621), 256);
  EXPECT_EQ(Current().waveLength, 256);
}

TEST_F(InstrumentPage, SpeedAndLoopTwinsFollowEachOther) {
  struct Case {
    int x, y;           // the control dragged (a number box) or turned (a knob)
    bool knob;
    ControlId twin;
    // Points at the record field that both controls of the pair edit, so one loop can check four
    // different fields.
    std::int16_t plinket::InstrumentRecord::*field;
  } cases[] = {
      {142, 220, false, 1624, &plinket::InstrumentRecord::freqEnvSpeed},
      {195, 186, true, 1627, &plinket::InstrumentRecord::panEnvSpeed},
      {142, 262, false, 1632, &plinket::InstrumentRecord::freqEnvLoop},
      {195, 228, true, 1635, &plinket::InstrumentRecord::panEnvLoop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.twin);
    // Read before the gesture, because a number box moves relative to its old value while a knob
    // is set to a value outright.
    const int before = Current().*c.field;
    if (c.knob) {
      TurnKnob(c.x, c.y, 200);
      EXPECT_EQ(Current().*c.field, 200);
    } else {
      Drag(c.x + 12, c.y + 6, 0, 20);
      EXPECT_EQ(Current().*c.field, before + 20);
    }
    // The twin wasn't touched, so its value can only have come from the control that was.
    EXPECT_EQ(Value(c.twin), Current().*c.field);
  }
}

// The envelope views are drawn into (they are editable); a read-only view picks
// a point instead, and the page moves that envelope's loop there.
TEST_F(InstrumentPage, PickOnAnEnvelopeViewMovesItsLoop) {
  // An editable view would take the click as drawing and change the wave, leaving the loop where
  // it was.
  window->Widgets().SetProperty(1610, Property::Editable, 0);
  // The area is one pixel wide, which pins the click to plot column 33: 33 x 256 / 42 is 201 after
  // rounding down.
  ClickWidget(121 + 7 + 33, 127 + 4, 1, 20);  // plot column 33: point 33 x 256 / 42
  EXPECT_EQ(Current().freqEnvLoop, 201);
  EXPECT_EQ(Value(1632), 201);
  EXPECT_EQ(Value(1633), 201);
  EXPECT_EQ(Current().volEnvLoop, 255) << "the volume loop stays";
  // Marker 2 (yellow) at column 201 x 42 / 256 = 32 of the plot.
  const std::uint32_t marker = ScreenPixel(121 + 7 + 32, 127 + 4 + 1);
  // Yellow means strong red and green with hardly any blue. The limits leave a little room for
  // rounding when the marker is blended.
  EXPECT_GE(marker >> 16, 0xF0u);
  EXPECT_GE((marker >> 8) & 0xFF, 0xF0u);
  EXPECT_LE(marker & 0xFF, 0x10u);
}

TEST_F(InstrumentPage, DrawingIntoAnEnvelopeViewChangesItsWave) {
  // The plot has 42 columns, so a move of 41 reaches from the first to the last. Its top row
  // stands for the lowest values, near -32768.
  Drag(62 + 7, 127 + 4, 41, 0);  // along the top of the volume view
  EXPECT_LT(Current().waves[1][0], -32000);
  // Points 0 and 255 are the two ends of the wave, so the stroke filled the whole width and not
  // just the places where the pointer was seen.
  EXPECT_LT(Current().waves[1][255], -32000);
  EXPECT_EQ(Current().volEnvLoop, 255);
}

TEST_F(InstrumentPage, AnEnvelopeThatIsOffIsDimmedAndItsHeaderStillOpensTheBank) {
  // 0 in an envelope's wave field switches that envelope off. The field was set directly, so the
  // page has to be refreshed to notice.
  Current().freqEnvWave = 0;
  window->RefreshPage();
  for (const ControlId id : {1610, 1624, 1625, 1632, 1633}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Widget(id).Alpha(), 64);
    EXPECT_FALSE(Widget(id).Enabled());
  }
  for (const ControlId id : {1609, 1622, 1630}) EXPECT_TRUE(Widget(id).Enabled()) << id;
  ClickWidget(120, 111, 72, 5);  // the FREQUENCY header picture above its title
  EXPECT_EQ(window->CurrentPage(), PageKind::WaveBank);
  const auto& sound = window->Session<SoundEditingState>();
  // The bank gets the field minus one, so an envelope that is off gives -1, which is no wave at
  // all.
  EXPECT_EQ(sound.currentWave, -1) << "nothing highlighted";
  EXPECT_EQ(sound.waveBankTarget, 2);
  EXPECT_EQ(sound.waveBankMayDisable, 1);
}

TEST_F(InstrumentPage, HeadersOpenTheWaveBankForTheirField) {
  // A number that none of the envelopes uses, so the timbre's cases can't pass by showing an
  // envelope's wave.
  Current().wave = 5;
  struct Case {
    int x, y, w, h;  // a title label or a header picture
    int wave, target, mayDisable;
  } cases[] = {
      {2, 116, 60, 8, 5, 0, 0},     {2, 111, 72, 4, 5, 0, 0},    {66, 116, 50, 8, 1, 1, 1},
      {61, 111, 72, 4, 1, 1, 1},    {123, 116, 50, 8, 2, 2, 1},  {182, 116, 50, 8, 3, 3, 1},
      {179, 111, 60, 4, 3, 3, 1},
  };
  for (const Case& c : cases) {
    // Packs the position into one number for the failure message: x 66 and y 116 read as 66116.
    SCOPED_TRACE(c.x * 1000 + c.y);
    // The click of the case before has left for the wave bank, so the page must be opened again
    // each time.
    OpenInstrumentPage();
    ClickWidget(c.x, c.y, c.w, c.h);
    EXPECT_EQ(window->CurrentPage(), PageKind::WaveBank);
    const auto& sound = window->Session<SoundEditingState>();
    EXPECT_EQ(sound.currentWave, c.wave);
    EXPECT_EQ(sound.waveBankTarget, c.target);
    EXPECT_EQ(sound.waveBankMayDisable, c.mayDisable);
  }
}

TEST_F(InstrumentPage, SampleAndWaveFxButtonsOpenTheirPages) {
  // Starts from a slot other than 0, so the check below shows that the button resets it.
  window->Session<SoundEditingState>().currentFxSlot = 3;
  ClickWidget(170, 273, 72, 24);
  EXPECT_EQ(window->CurrentPage(), PageKind::WaveFxEditor);
  EXPECT_EQ(window->Session<SoundEditingState>().currentFxSlot, 0);
  OpenInstrumentPage();
  ClickWidget(6, 273, 72, 12);
  EXPECT_EQ(window->CurrentPage(), PageKind::SampleEditor);
}

TEST_F(InstrumentPage, ASampleInstrumentLightsTheLampAndDimsTheTimbre) {
  // Taken while the instrument has no sample, to compare the lamp's pixels with later.
  const auto lampOff = ScreenPixels();
  ASSERT_TRUE(plinket::SetSampleData(*engine, 0, std::vector<std::int16_t>(100, 1000)));
  window->RefreshPage();
  for (const ControlId id : {1608, 1620, 1621}) {
    EXPECT_EQ(Widget(id).Alpha(), 64) << id;
    EXPECT_FALSE(Widget(id).Enabled()) << id;
  }
  const auto lampOn = ScreenPixels();
  bool lampChanged = false;
  // Covers the lamp's 24 x 24 pixels, with its corner at (26, 288). The screen is stored row by
  // row, 240 pixels to a row.
  for (int y = 288; y < 312; ++y)
    for (int x = 26; x < 50; ++x) lampChanged |= lampOn[y * 240 + x] != lampOff[y * 240 + x];
  EXPECT_TRUE(lampChanged) << "lampje_aan.tga instead of lampje_uit.tga";

  // The instrument's own data goes first, so that the borrowing set next is the only thing that
  // can still dim the timbre.
  plinket::FreeSampleData(*engine, 0);
  Current().sampleShare = 2;  // a borrower counts as a sample instrument too
  window->RefreshPage();
  EXPECT_EQ(Widget(1608).Alpha(), 64);
  Current().sampleShare = 0;
  window->RefreshPage();
  EXPECT_EQ(Widget(1608).Alpha(), 255);
  EXPECT_TRUE(Widget(1620).Enabled());
}

TEST_F(InstrumentPage, ArpeggioStopsAtItsEnds) {
  PressArpeggioDown();
  EXPECT_EQ(Current().arpeggio, 0);
  // 15 is the last table. Setting it directly saves fifteen clicks, and the refresh below brings
  // the page in step before the button is pressed.
  Current().arpeggio = 15;
  window->RefreshPage();
  PressArpeggioUp();
  EXPECT_EQ(Current().arpeggio, 15);
  EXPECT_EQ(Value(1607), 15);
}

TEST_F(InstrumentPage, TheListAndItsButtonsChooseWithinTheList) {
  AddInstruments(3);
  plinket::SetName(Instrument(3).name, "lead");
  // List rows count from 0, so row 2 is instrument 3, the last one, and the + button after it has
  // nowhere to go.
  ChooseRow(20, 46, 72, 2, 3);
  EXPECT_EQ(window->Shared().currentInstrument, 3);
  ClickWidget(84, 46, 24, 24);  // +
  EXPECT_EQ(window->Shared().currentInstrument, 3);
  // One click more than needed: the selection goes from 3 to 2 to 1, and the third click leaves it
  // at 1.
  for (int i = 0; i < 3; ++i) ClickWidget(6, 46, 14, 24);  // -
  EXPECT_EQ(window->Shared().currentInstrument, 1);
}

// The new number is one above the highest found in the names: 12 in "Bass12" beats 7 in "Inst7"
// and gives 13. In "A1B99" the 99 doesn't count. A number too large for an int ends as 2147483647
// instead of wrapping round to a negative one.
TEST_F(InstrumentPage, NewNamesAfterTheHighestNumberInTheNames) {
  struct Case {
    std::vector<const char*> names;
    const char* made;
  } cases[] = {
      {{"Empty"}, "Inst2"},
      {{"Empty", "Bass12", "Inst7"}, "Inst13"},
      {{"A1B99"}, "Inst2"},
      {{"X0", "7up"}, "Inst8"},
      {{"Bass99999999999999"}, "Inst2147483647"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.made);
    // Each case needs a song holding only its own names, as instruments left from the case before
    // would raise the number.
    engine->song.instruments.clear();
    for (const char* name : c.names) plinket::AddInstrument(*engine, plinket::DefaultInstrument(name));
    PressNew();
    EXPECT_EQ(Name(Count()), c.made);
    EXPECT_EQ(window->Shared().currentInstrument, Count());
  }
}

TEST_F(InstrumentPage, TheFileMenuNewMakesAnInstrumentToo) {
  ChooseFileMenuRow(0);
  EXPECT_EQ(Count(), 2);
  EXPECT_EQ(window->Shared().currentInstrument, 2);
}

// Decision: a pattern row names instruments 1..255, so the 256th is refused.
TEST_F(InstrumentPage, NewRefusesA256thInstrument) {
  // Pattern rows store the instrument in one byte with 0 for none, which is why the list has to
  // end at 255.
  AddInstruments(kMostInstruments);
  PressNew();
  EXPECT_EQ(Count(), kMostInstruments);
  EXPECT_EQ(LastAsked().title, "Quavrel Error!");
  EXPECT_EQ(LastAsked().text, kTooManyInstruments);
}

TEST_F(InstrumentPage, TheLastInstrumentCannotBeDeleted) {
  PressDel();
  EXPECT_EQ(Count(), 1);
  // One dialog only: the refusal comes at once, without asking the user to confirm first.
  ASSERT_EQ(platform.dialogs().Asked().size(), 1u);
  EXPECT_EQ(LastAsked().title, "Quavrel Error!");
  EXPECT_EQ(LastAsked().text, "There should always be at least 1 instrument");
  EXPECT_EQ(LastAsked().icon, platform::MessageIcon::Warning);
  ChooseFileMenuRow(6);  // REMOVE INSTRUMENT
  // The menu row is refused with a message of its own, so both ways to delete keep the last
  // instrument.
  EXPECT_EQ(platform.dialogs().Asked().size(), 2u);
  EXPECT_EQ(Count(), 1);
}

// Sets up a song in which deleting instrument 3 touches numbers below, at and above it. Rows 0 to
// 5 name instruments 0 to 5, instruments 1 and 2 borrow from numbers above 3, and instrument 4
// borrows from 3 itself.
class DeleteThirdOfFive : public InstrumentPage {
 protected:
  void SetUp() override {
    InstrumentPage::SetUp();
    AddInstruments(5);
    // Names them I1 to I5, so a name still tells which instrument it was after the numbers have
    // moved.
    for (int n = 1; n <= 5; ++n) plinket::SetName(Instrument(n).name, std::string(1, 'I') += std::to_string(n));
    auto& rows = engine->song.patterns.at(1).rows;
    for (int n = 0; n <= 5; ++n) rows[static_cast<size_t>(n)].instrument = static_cast<std::uint8_t>(n);
    Instrument(1).sampleShare = 4;
    Instrument(2).sampleShare = 5;
    Instrument(4).sampleShare = 3;  // borrows from an instrument without data
    window->Shared().currentInstrument = 3;
    window->RefreshPage();
  }
  // Returns an int, so a failed check prints a number and not a character.
  int RowInstrument(int row) { return engine->song.patterns.at(1).rows[static_cast<size_t>(row)].instrument; }
};

TEST_F(DeleteThirdOfFive, RenumbersPatternRowsAndShares) {
  PressHardwareButton();  // a voice plays instrument 3
  // The note must really be sounding, or the idle voices checked at the end would prove nothing.
  ASSERT_FALSE(engine->voices[0].Idle());
  // One answer is enough: instrument 3 has no sample data, so only the question about the patterns
  // comes up although instrument 4 names it as its source.
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  PressDel();
  EXPECT_EQ(LastAsked().title, "Oh oh...");
  EXPECT_EQ(LastAsked().text, "The instrument is still used in some of the patterns\nContinue anyway?");
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(Name(3), "I4");
  // Rows that named 3 become 0, no instrument, and higher numbers drop by one: 4 becomes 3 and 5
  // becomes 4. Lower ones stay.
  const int expected[] = {0, 1, 2, 0, 3, 4};
  for (int row = 0; row <= 5; ++row) EXPECT_EQ(RowInstrument(row), expected[row]) << row;
  // The shares move with the list: the source that was number 4 is now 3, and the one that was 5
  // is now 4.
  EXPECT_EQ(Instrument(1).sampleShare, 3);
  EXPECT_EQ(Instrument(2).sampleShare, 4);
  EXPECT_EQ(Instrument(3).sampleShare, 0)
      << "a borrower of the deleted instrument stops sharing instead of naming itself";
  // The instrument before the deleted one is selected.
  EXPECT_EQ(window->Shared().currentInstrument, 2);
  for (const plinket::Voice& voice : engine->voices) EXPECT_TRUE(voice.Idle());
}

TEST_F(DeleteThirdOfFive, NoLeavesEverythingAsItWas) {
  platform.dialogs().Answer(ScriptedAnswer::No());
  ChooseFileMenuRow(6);
  EXPECT_EQ(Count(), 5);
  EXPECT_EQ(RowInstrument(3), 3);
  EXPECT_EQ(Instrument(1).sampleShare, 4);
  EXPECT_EQ(window->Shared().currentInstrument, 3);
}

TEST_F(DeleteThirdOfFive, ASharedSampleIsAskedAboutFirst) {
  // Index 2 is instrument 3. Now that it has data, its borrowers would lose something, which
  // brings up the extra question.
  ASSERT_TRUE(plinket::SetSampleData(*engine, 2, std::vector<std::int16_t>(10, 5)));
  Instrument(4).sampleShare = 3;
  platform.dialogs().Answer(ScriptedAnswer::No());
  PressDel();
  EXPECT_EQ(Count(), 5);
  // A No to the first question ends the deletion, so the question about the patterns isn't
  // reached.
  ASSERT_EQ(platform.dialogs().Asked().size(), 1u);
  EXPECT_NE(LastAsked().text.find("also used by other instruments"), std::string::npos);

  // Two answers, used in the order the questions come: the shared sample first, then the patterns.
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  PressDel();
  ASSERT_EQ(Count(), 4);
  EXPECT_EQ(Instrument(3).sampleShare, 0) << "the borrower of the deleted sample stops sharing";
}

TEST_F(InstrumentPage, DeletingTheFirstSelectsTheNewFirst) {
  AddInstruments(2);
  plinket::SetName(Instrument(2).name, "second");
  PressDel();
  ASSERT_EQ(Count(), 1);
  // The one before number 1 would be 0, no instrument, so the selection stays at 1 and now means
  // the former second.
  EXPECT_EQ(window->Shared().currentInstrument, 1);
  EXPECT_EQ(Name(1), "second");
}

}  // namespace
}  // namespace quavrel::shell::testing
