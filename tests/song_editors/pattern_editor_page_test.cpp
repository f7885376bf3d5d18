// The pattern editor as a musician uses it: notes, slides and effects entered
// with the mouse, the edit menu, the pattern list and pattern mode.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <set>

#include "pattern_editor_session.h"
#include "platform/headless/headless_platform.h"
#include "shell/name_numbers.h"
#include "toolkit/combo_box.h"
#include "toolkit/surface.h"

namespace quavrel::shell::testing {
namespace {

using platform::ScriptedAnswer;
using plinket::PatternRow;

class PatternEditor : public PatternEditorSession {};

// ---- the melody, from the grid to a pattern file and into a fresh song ----

TEST_F(PatternEditor, AMelodyWithASlideAndAVolumeEffectTransposedCopiedSavedAndLoadedIntoANewSong) {
  ChooseInstrument(1);  // the song's one instrument
  // Four notes with the top line at note 80: lines 4, 2, 0 and 5.
  PressGrid(0, 4);
  PressGrid(4, 2);
  PressGrid(8, 0);
  PressGrid(12, 5);
  // A slide from the second note up to 80, speed 32 (amount 160 - 128).
  ChooseMode(Mode::Slide);
  PressGrid(4, 0);
  ChooseMode(Mode::Amount);
  PressAmount(4, 160);
  // A volume of 128 on the third note.
  ChooseEffect(2);  // VOLUME
  ChooseMode(Mode::Effect);
  PressGrid(8, 9);
  ChooseMode(Mode::Amount);
  PressAmount(8, 128);

  EXPECT_EQ(RowAt(1, 0), (PatternRow{76, 0, 1, 0, 0}));
  EXPECT_EQ(RowAt(1, 4), (PatternRow{78, 80, 1, 32, 1}));
  EXPECT_EQ(RowAt(1, 8), (PatternRow{80, 128, 1, 0, 4}));
  EXPECT_EQ(RowAt(1, 12), (PatternRow{75, 0, 1, 0, 0}));
  EXPECT_EQ(State().currentEffect, 4);

  ChooseEditMenuRow(2);  // TRANSPOSE +12
  EXPECT_EQ(RowAt(1, 0).note, 88);
  EXPECT_EQ(RowAt(1, 4), (PatternRow{90, 92, 1, 32, 1})) << "the slide target moves too";
  EXPECT_EQ(RowAt(1, 8), (PatternRow{92, 128, 1, 0, 4})) << "an effect's value does not";
  EXPECT_EQ(RowAt(1, 12).note, 87);

  // The copy is taken after the transposition, so the paste below must give the transposed rows.
  ChooseEditMenuRow(9);  // COPY PATTERN
  ChooseFileMenuRow(0);  // NEW (pattern)
  // Patterns 0 and 1 are there from the start, so the new one gets index 2.
  ASSERT_EQ(PatternCount(), 3);
  EXPECT_EQ(Current(), 2);
  EXPECT_EQ(engine->song.patternNames[2], "Pat2");
  EXPECT_EQ(PatternAt(2), plinket::Pattern{});
  ChooseEditMenuRow(10);  // PASTE PATTERN
  EXPECT_EQ(PatternAt(2), PatternAt(1));

  const auto file = folder.Path() / "melody";
  // The answer is queued before the menu row is chosen, because the dialog opens while that choice
  // is being handled. The path given has no extension; the file is then looked for with .zvp
  // added.
  platform.dialogs().Answer(ScriptedAnswer::Path(file.string()));
  ChooseFileMenuRow(4);  // SAVE PATTERN
  const auto saved = file.string() + ".zvp";
  const std::vector<std::uint8_t> bytes = FileBytes(saved);
  ASSERT_EQ(bytes.size(), 325u) << "320 bytes of rows, \"Pat2\" and a zero byte";
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 320), BytesOf(PatternAt(1)));
  // The explicit length 5 takes in the literal's closing zero byte, which the file holds as well.
  EXPECT_EQ(std::string(bytes.begin() + 320, bytes.end()), std::string("Pat2", 5));
  const platform::AskedDialog& asked = platform.dialogs().Asked().back();
  EXPECT_EQ(asked.kind, platform::DialogKind::SaveFile);
  EXPECT_EQ(asked.defaultExtension, ".zvp");
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(asked.filters[0].label, "Quavrel Pattern (*.zvp)");
  EXPECT_EQ(asked.filters[0].patterns, std::vector<std::string>{"*.zvp"});
  EXPECT_EQ(asked.filters[1].label, "All Files (*.*)");

  // A fresh song, and the pattern brought into it.
  OpenSequencer();
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  // The file menu depends on the page shown: row 0 made a pattern above and makes a song here. The
  // queued Yes answers its question.
  ChooseFileMenuRow(0);  // NEW song
  ASSERT_EQ(PatternCount(), 2);
  OpenPatternEditor();
  platform.dialogs().Answer(ScriptedAnswer::Path(saved));
  ChooseFileMenuRow(2);  // LOAD PATTERN
  // Loading adds a pattern behind 0 and 1 instead of overwriting the one shown.
  ASSERT_EQ(PatternCount(), 3);
  EXPECT_EQ(Current(), 2) << "the loaded pattern is shown";
  EXPECT_EQ(engine->song.patternNames[2], "Pat2");
  EXPECT_EQ(BytesOf(PatternAt(2)), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 320));
  EXPECT_EQ(window->CurrentPage(), PageKind::PatternEditor);
}

// ---- what the grid shows ----

// The pixel of a skin image the build made.
std::uint32_t SkinPixel(const std::string& image, int x, int y) {
  toolkit::Surface surface;
  EXPECT_TRUE(surface.Load(image));  // the session runs in the program folder
  return surface.Pixel(x, y) & 0xFFFFFFu;
}

// Colours equal but for the blending's rounding.
bool Near(std::uint32_t a, std::uint32_t b) {
  // Each channel may differ by at most 4: 0x80 and 0x84 match, 0x80 and 0x85 do not.
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 4) return false;
  return true;
}
bool Bright(std::uint32_t c) { return ((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0xC0 && (c & 0xFF) > 0xC0; }

TEST_F(PatternEditor, BricksShowWhetherARowHasAnInstrumentAndAnEffectAndNamesRunUpward) {
  // These rows are written straight into the song, past the page's own editing, so RefreshPage has
  // to follow before the pixels are read.
  RowAt(1, 0) = PatternRow{75, 0, 0, 0, 0};  // no instrument
  RowAt(1, 1) = PatternRow{75, 0, 1, 0, 0};  // an instrument
  RowAt(1, 2) = PatternRow{75, 9, 1, 0, 4};  // an instrument and an effect
  RowAt(1, 3) = PatternRow{75, 78, 1, 0, 1};  // a slide to 78: its target brick
  window->RefreshPage();
  // Note 75 is five lines below the top note 80, and the grid starts at y 101: 101 + 40 = 141.
  const int brickTop = 101 + 8 * 5;
  EXPECT_TRUE(Near(ScreenPixel(2 + 6, brickTop + 3), SkinPixel("bricke.tga", 6, 3)));
  EXPECT_TRUE(Near(ScreenPixel(2 + 14 + 6, brickTop + 3), SkinPixel("brickb.tga", 6, 3)));
  EXPECT_TRUE(Near(ScreenPixel(2 + 28 + 6, brickTop + 3), SkinPixel("brickl.tga", 6, 3)));
  EXPECT_TRUE(Near(ScreenPixel(2 + 42 + 6, 101 + 8 * 2 + 3), SkinPixel("brickr.tga", 6, 3)));

  // "EMPTY" upward from the brick in 6 x 6 letters, white; none without an instrument.
  auto whiteIn = [&](int x, int y) {
    int white = 0;
    for (int dy = 0; dy < 6; ++dy)
      for (int dx = 0; dx < 6; ++dx) white += Bright(ScreenPixel(x + dx, y + dy));
    return white;
  };
  for (int letter = 0; letter < 5; ++letter) {
    // The letter cells are stacked upward from the brick: the first starts at y 135, the fifth at
    // 111. A sixth would start at 105 and must hold no white.
    const int y = brickTop - 6 * (letter + 1);
    EXPECT_GT(whiteIn(4 + 14, y), 0) << "letter " << letter;
    EXPECT_EQ(whiteIn(4, y), 0) << "letter " << letter;
  }
  EXPECT_EQ(whiteIn(4 + 14, brickTop - 36), 0) << "the name has five letters";
}

TEST_F(PatternEditor, EffectBarsStandOnTheBottomLineAndSlidesGoUpOrDownFromTheCentre) {
  constexpr std::uint32_t kBar = 0x777777;
  // Note and instrument are 0 so that no brick or name covers a bar, and the slide target 90 lies
  // above the shown notes 65 to 80. The lengths fit half the amount plus 1 upward (128 gives 65,
  // 32 gives 17) and half of it minus 1 downward (40 gives 19, 2 gives 0).
  RowAt(1, 0) = PatternRow{0, 128, 0, 0, 4};     // value 128: 65 pixels from y 229 up
  RowAt(1, 1) = PatternRow{0, 90, 0, 32, 1};     // speed 32: 17 pixels up to the centre
  RowAt(1, 2) = PatternRow{0, 90, 0, -40, 1};    // speed -40: 19 pixels down from it
  RowAt(1, 3) = PatternRow{0, 90, 0, -2, 1};     // speed -2: nothing
  window->RefreshPage();
  auto barAt = [&](int column, int y) { return ScreenPixel(6 + 14 * column + 2, y) == kBar; };
  EXPECT_TRUE(barAt(0, 165));
  EXPECT_TRUE(barAt(0, 228));
  EXPECT_FALSE(barAt(0, 163));
  EXPECT_TRUE(barAt(1, 148));
  EXPECT_TRUE(barAt(1, 164));
  EXPECT_FALSE(barAt(1, 146));
  EXPECT_FALSE(barAt(1, 166));
  EXPECT_TRUE(barAt(2, 165));
  EXPECT_TRUE(barAt(2, 183));
  EXPECT_FALSE(barAt(2, 185));
  EXPECT_FALSE(barAt(2, 163));
  // Checked over the whole grid height, since a bar of no length must leave no pixel on either
  // side of the centre.
  for (int y = 101; y < 229; ++y) EXPECT_FALSE(barAt(3, y)) << y;
}

TEST_F(PatternEditor, TheListsOfferPatternsWithoutPatternZeroInstrumentsAfterNoInitAndTheEighteenEffects) {
  PressNew();
  engine->song.patternNames[2] = "Bass";
  window->RefreshPage();
  auto& w = window->Widgets();
  ClickWidget(20, 44, 72, 24);  // open the pattern list
  // List rows count from 0 and pattern 0 is left out, so pattern n stands in row n - 1: the new
  // pattern 2 gives 1.
  ASSERT_EQ(w.GetProperty(2100, toolkit::Property::Value), 1);
  const auto* list = dynamic_cast<const toolkit::ComboBox*>(w.FindWidget(2100));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->ItemCount(), 2u) << "PAT1 and BASS, never EMPTY";
  EXPECT_EQ(std::string(toolkit::TextOf(w.GetProperty(0x4002, toolkit::Property::Text))), "PAT1");
  EXPECT_EQ(std::string(toolkit::TextOf(w.GetProperty(0x4003, toolkit::Property::Text))), "BASS");
  ClickAt(40, 44 + 16 + 8);  // PAT1
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(dynamic_cast<const toolkit::ComboBox*>(w.FindWidget(2117))->ItemCount(), 2u);
  EXPECT_EQ(dynamic_cast<const toolkit::ComboBox*>(w.FindWidget(2118))->ItemCount(), 18u);
  // The effect list stores the code, not the row; the list follows currentEffect.
  window->DispatchWidgetEvent(2118, toolkit::WidgetEventKind::Select, 17, 0);
  // Row 17 gives code 54 and row 5 gives code 74, so the codes do not rise with the rows. The page
  // has to map both ways: row to code on a selection, code back to row on a refresh.
  EXPECT_EQ(State().currentEffect, 54);
  window->DispatchWidgetEvent(2118, toolkit::WidgetEventKind::Select, 5, 0);
  EXPECT_EQ(State().currentEffect, 74);
  ChooseMode(Mode::Erase);  // any refresh shows the effect's row
  window->RefreshPage();
  EXPECT_EQ(w.GetProperty(2118, toolkit::Property::Value), 5);
}

TEST_F(PatternEditor, ModeButtonsShowOneModeAndItsText) {
  struct Case {
    // `button` picks the widget, 2112 plus its enum value, while `mode` is the number the state
    // must then hold; the two are checked separately.
    Mode button;
    int mode;
    // Names the case in a failure message; the drawn label itself is compared by pixels only.
    const char* text;
  } cases[] = {{Mode::Effect, 0, "EDIT MODE: ADD EFFECT"},   {Mode::Note, 1, "EDIT MODE: INSERT NOTE"},
               {Mode::Slide, 2, "EDIT MODE: INSERT SLIDE"},  {Mode::Erase, 3, "EDIT MODE: ERASE NOTE"},
               {Mode::Amount, 4, "EDIT MODE: CHNG FX AMOUNT"}};
  auto& w = window->Widgets();
  // The label's text as drawn, told apart by its pixels.
  auto label = [&] {
    std::vector<std::uint32_t> pixels;
    for (int y = 310; y < 318; ++y)
      for (int x = 10; x < 170; ++x) pixels.push_back(ScreenPixel(x, y));
    return pixels;
  };
  // Taken before any mode is chosen, so the comparison for mode 1 shows that the page starts out
  // inserting notes.
  const auto insertNote = label();
  std::set<std::vector<std::uint32_t>> shown;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ChooseMode(c.button);
    EXPECT_EQ(State().editMode, c.mode);
    shown.insert(label());
    if (c.mode == 1) {
      EXPECT_EQ(label(), insertNote);
    }
    // One button alone may be down: the comparison on the right is 1 for the chosen widget and 0
    // for the other four.
    for (int id = 2112; id <= 2116; ++id)
      EXPECT_EQ(w.GetProperty(id, toolkit::Property::Value), id == 2112 + static_cast<int>(c.button)) << id;
  }
  // The set drops equal pictures, so five entries mean that no two modes draw the same label.
  EXPECT_EQ(shown.size(), 5u) << "five texts";
}

// ---- the grid press at its edges ----

TEST_F(PatternEditor, PressesOutsideTheActiveRectangleDoNothing) {
  ChooseInstrument(1);
  // x 224 is the first pixel after 16 columns of 14, and y 229 the first after 16 lines of 8 that
  // start at y 101. The y 101 press falls on the grid's own top pixel row, which is inactive.
  for (auto [x, y] : {std::pair{224, 150}, {239, 150}, {100, 101}, {100, 229}, {100, 240}})
    ClickAt(x, y);
  EXPECT_EQ(PatternAt(1), plinket::Pattern{});
  ClickAt(223, 102);  // the last column, the top line's lowest active pixel row
  EXPECT_EQ(RowAt(1, 15).note, 80);
  ClickAt(1, 228);  // the hot zone's outermost pixels do not react
  EXPECT_EQ(RowAt(1, 0).note, 65);
}

TEST_F(PatternEditor, WithTheTopLineAtNoteZeroAPressBelowItInsertsNoNoteWithTheInstrument) {
  ChooseInstrument(1);
  for (int i = 0; i < 8; ++i) PressOctaveDown();
  EXPECT_EQ(State().octaveBase, 0);
  EXPECT_EQ(window->Widgets().GetProperty(2108, toolkit::Property::Value), 0);
  RowAt(1, 2).note = 50;
  PressGrid(2, 3);
  EXPECT_EQ(RowAt(1, 2), (PatternRow{0, 0, 1, 0, 0}));
}

TEST_F(PatternEditor, TheShownQuarterPicksTheRows) {
  PressQuarterUp();
  PressQuarterUp();
  EXPECT_EQ(State().shownQuarter, 2);
  EXPECT_EQ(window->Widgets().GetProperty(2111, toolkit::Property::Value), 32) << "the first row shown";
  PressGrid(5, 1);
  EXPECT_EQ(RowAt(1, 37).note, 79);
  // Pressing the box without moving keeps the quarter it shows.
  const platform::Point box = OnScreen(200, 80);
  ui.Press(box.x, box.y);
  ui.Release();
  EXPECT_EQ(State().shownQuarter, 2);
}

TEST_F(PatternEditor, ChangingTheAmountOfARowWithoutEffectLeavesItWithout) {
  ChooseMode(Mode::Amount);
  RowAt(1, 3).note = 60;
  // The row has no effect for an amount to belong to, so the 200 is dropped and neither value nor
  // param changes.
  PressAmount(3, 200);
  EXPECT_EQ(RowAt(1, 3), (PatternRow{60, 0, 0, 0, 0}));
  EXPECT_EQ(State().currentEffect, 0);
  RowAt(1, 4) = PatternRow{60, 0, 0, 5, 1};  // a slide without target is none
  PressAmount(4, 254);
  // A target of 0 makes the press remove the effect altogether: the param 5 and the code 1 both
  // become 0.
  EXPECT_EQ(RowAt(1, 4), (PatternRow{60, 0, 0, 0, 0}));
  RowAt(1, 5) = PatternRow{60, 9, 0, 7, 8};  // any other effect: the value, param cleared
  PressAmount(5, 2);
  EXPECT_EQ(RowAt(1, 5), (PatternRow{60, 2, 0, 0, 8}));
  EXPECT_EQ(State().currentEffect, 8);
  RowAt(1, 6) = PatternRow{60, 70, 0, 0, 1};
  PressAmount(6, 2);
  // A slide keeps its amount in param, counted from 128: 2 - 128 = -126 here, and 254 - 128 = 126
  // below. The value stays the target note.
  EXPECT_EQ(RowAt(1, 6).param, -126);
  PressAmount(6, 254);
  EXPECT_EQ(RowAt(1, 6).param, 126);
}

TEST_F(PatternEditor, EraseClearsTheRowAndAddEffectResetsOperandsOnlyForANewEffect) {
  RowAt(1, 0) = PatternRow{60, 70, 1, 10, 1};
  ChooseMode(Mode::Effect);
  // Set directly to match the row, so the first press adds the effect that the row already has.
  State().currentEffect = 1;
  PressGrid(0, 3);
  EXPECT_EQ(RowAt(1, 0), (PatternRow{60, 70, 1, 10, 1})) << "same effect: kept";
  ChooseEffect(3);  // FINETUNE
  PressGrid(0, 3);
  // The 70 and 10 were the slide's target and speed and would be misread by another effect, so
  // both go to 0. Note and instrument stay.
  EXPECT_EQ(RowAt(1, 0), (PatternRow{60, 0, 1, 0, 8}));
  ChooseMode(Mode::Erase);
  PressGrid(0, 3);
  EXPECT_EQ(RowAt(1, 0), PatternRow{});
  EXPECT_EQ(State().currentEffect, 0);
}

// ---- the edit menu ----

TEST_F(PatternEditor, TransposeKeepsNotesAndSlideTargetsWithin1To115) {
  // The rows sit at the edges of the range, with a slide that has no target and a note of 120
  // above the limit. A 0 stays 0, because it means no note or no target. The 120 lands on 108 with
  // -12, but on 115 with -1, since 119 is still too high.
  const PatternRow start[] = {{1, 0, 0, 0, 0},   {12, 0, 0, 0, 0},  {13, 1, 0, 0, 1}, {102, 0, 0, 0, 0},
                              {103, 115, 0, 0, 1}, {115, 40, 0, 0, 4}, {0, 0, 0, 0, 1}, {120, 0, 0, 0, 0}};
  struct Case {
    int menuRow;
    std::array<int, 8> notes, values;
  } cases[] = {
      {2, {13, 24, 25, 114, 115, 115, 0, 115}, {0, 0, 13, 0, 115, 40, 0, 0}},  // +12
      {3, {1, 1, 1, 90, 91, 103, 0, 108}, {0, 0, 1, 0, 103, 40, 0, 0}},        // -12
      {4, {2, 13, 14, 103, 104, 115, 0, 115}, {0, 0, 2, 0, 115, 40, 0, 0}},    // +1
      {5, {1, 11, 12, 101, 102, 114, 0, 115}, {0, 0, 1, 0, 114, 40, 0, 0}},    // -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menuRow);
    // Each case starts from the same rows again; otherwise the transpositions would add up.
    for (size_t r = 0; r < std::size(start); ++r) RowAt(1, static_cast<int>(r)) = start[r];
    ChooseEditMenuRow(c.menuRow);
    for (size_t r = 0; r < std::size(start); ++r) {
      EXPECT_EQ(RowAt(1, static_cast<int>(r)).note, c.notes[r]) << r;
      EXPECT_EQ(RowAt(1, static_cast<int>(r)).value, c.values[r]) << r;
    }
  }
}

TEST_F(PatternEditor, ClearAndChangeInstrument) {
  engine->song.instruments.push_back(plinket::DefaultInstrument("Lead"));
  // The instrument went into the song directly, so the refresh comes before it is chosen from the
  // list.
  window->RefreshPage();
  RowAt(1, 0) = PatternRow{60, 0, 1, 0, 0};
  RowAt(1, 1) = PatternRow{61, 0, 0, 0, 0};
  ChooseInstrument(2);
  ChooseEditMenuRow(7);  // CHANGE INSTRUMENT
  // Rows count instruments from 1, which keeps 0 free for none: the second instrument is 2.
  EXPECT_EQ(RowAt(1, 0).instrument, 2);
  EXPECT_EQ(RowAt(1, 1).instrument, 0) << "a row without instrument keeps none";
  ChooseEditMenuRow(0);  // CLEAR
  EXPECT_EQ(PatternAt(1), plinket::Pattern{});
}

TEST_F(PatternEditor, PasteBeforeAnyCopyClearsThePatternAndRestartsPatternMode) {
  RowAt(1, 9) = PatternRow{60, 1, 1, 1, 4};
  // A row other than 0, so that the return to the start can be seen after the paste.
  engine->clock.patternModeRow = 40;
  ChooseEditMenuRow(10);
  EXPECT_EQ(PatternAt(1), plinket::Pattern{});
  EXPECT_EQ(engine->clock.patternModeRow, 0);
}

TEST_F(PatternEditor, TheCopyBufferSurvivesANewSong) {
  RowAt(1, 9) = PatternRow{60, 1, 1, 1, 4};
  // Held by value, because the new song replaces the pattern it was read from.
  const plinket::Pattern copied = PatternAt(1);
  ChooseEditMenuRow(9);
  OpenSequencer();
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  ChooseFileMenuRow(0);
  OpenPatternEditor();
  // With the new song's pattern shown to be empty, the rows after the paste can only come from the
  // copy buffer.
  EXPECT_EQ(PatternAt(1), plinket::Pattern{});
  ChooseEditMenuRow(10);
  EXPECT_EQ(PatternAt(1), copied);
}

// ---- the pattern list ----

TEST(PatternNames, TheNumberOfANameStartsAtItsFirstDigit) {
  // Reading ends at the first character after the digits, so A12B3 gives 12. A minus sign is not
  // part of the number, and a name without digits gives 0. A number that is too large ends at
  // INT_MAX - 1, which leaves room for the 1 that NEW adds to the highest number.
  struct Case {
    const char* name;
    int number;
  } cases[] = {{"Pat1", 1}, {"A12B3", 12}, {"Bass", 0}, {"", 0}, {"P-5", 5}, {"007", 7},
               {"Pat99999999999999", INT_MAX - 1}};
  for (const Case& c : cases) EXPECT_EQ(NumberInName(c.name), c.number) << c.name;
}

TEST_F(PatternEditor, NewNamesThePatternAfterTheHighestNumberInTheNames) {
  engine->song.patternNames[1] = "Bass";
  PressNew();
  EXPECT_EQ(engine->song.patternNames.back(), "Pat2") << "at least 1, so the first new one is Pat2";
  // The highest number is now the 7 inside x7y, in front of a letter and in a name unlike PatN, so
  // the next pattern is Pat8.
  engine->song.patternNames[1] = "Lead1";
  engine->song.patternNames[2] = "x7y";
  PressNew();
  EXPECT_EQ(engine->song.patternNames.back(), "Pat8");
  EXPECT_EQ(Current(), 3);
  EXPECT_EQ(window->Widgets().GetProperty(2100, toolkit::Property::Value), 2);
}

TEST_F(PatternEditor, WithOnlyPatternsZeroAndOneDelShowsTheError) {
  PressDelete();
  ASSERT_EQ(platform.dialogs().Asked().size(), 1u);
  const platform::AskedDialog& asked = platform.dialogs().Asked()[0];
  EXPECT_EQ(asked.title, "Quavrel Error!");
  EXPECT_EQ(asked.text, "You can't delete this pattern.\nThere always has to be at least one pattern...");
  EXPECT_EQ(asked.icon, platform::MessageIcon::Warning);
  EXPECT_EQ(PatternCount(), 2);
}

// Starts from six patterns, 0 to 5, with pattern 3 current and used in order lists of both
// subsongs. The tests remove a pattern and check what becomes of the numbers that referred to it
// or to its neighbours.
class RemovingPatternThree : public PatternEditorSession {
 protected:
  void SetUp() override {
    PatternEditorSession::SetUp();
    for (int i = 0; i < 4; ++i) PressNew();  // patterns 1..5
    // The first note of each pattern is its own number, a mark that shows which pattern ended up
    // at which index.
    for (int p = 1; p <= 5; ++p) RowAt(p, 0).note = static_cast<std::uint8_t>(p);
    plinket::AddSubsong(*engine);
    auto& first = engine->song.subsongs[0].orderLists[0];
    // Gives 3, 4, 5, 3: the number to be removed twice, and both numbers above it.
    for (int k = 0; k < 4; ++k) first[static_cast<size_t>(k)].pattern = static_cast<std::int16_t>(3 + k % 3);
    engine->song.subsongs[1].orderLists[7][10].pattern = 3;
    engine->song.subsongs[1].orderLists[15][255].pattern = 5;
    // A number below the removed one, which must stay as it is.
    engine->song.subsongs[1].orderLists[15][254].pattern = 2;
    window->DispatchWidgetEvent(2100, toolkit::WidgetEventKind::Select, 2, 0);  // PAT3
  }
};

TEST_F(RemovingPatternThree, RenumbersEveryOrderListOfEverySubsongAfterAsking) {
  ASSERT_EQ(Current(), 3);
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  PressDelete();
  ASSERT_EQ(platform.dialogs().Asked().size(), 1u);
  EXPECT_EQ(platform.dialogs().Asked()[0].title, "Oh oh...");
  EXPECT_EQ(platform.dialogs().Asked()[0].text, "The pattern is still used in the song\nContinue anyway?");
  EXPECT_EQ(platform.dialogs().Asked()[0].buttons, platform::MessageButtons::YesNo);
  ASSERT_EQ(PatternCount(), 5);
  // Entries with the removed number fall back to 0, higher ones go down by one so that they still
  // refer to the same pattern, and lower ones stay.
  const auto& first = engine->song.subsongs[0].orderLists[0];
  EXPECT_EQ(first[0].pattern, 0);  // was 3
  EXPECT_EQ(first[1].pattern, 3);  // was 4
  EXPECT_EQ(first[2].pattern, 4);  // was 5
  EXPECT_EQ(first[3].pattern, 0);
  EXPECT_EQ(engine->song.subsongs[1].orderLists[7][10].pattern, 0);
  EXPECT_EQ(engine->song.subsongs[1].orderLists[15][255].pattern, 4);
  EXPECT_EQ(engine->song.subsongs[1].orderLists[15][254].pattern, 2);
  EXPECT_EQ(Current(), 3);
  EXPECT_EQ(RowAt(3, 0).note, 4) << "the current pattern is the former pattern 4";
  // Names move along with their patterns and are not renumbered, so index 3 now carries Pat4.
  EXPECT_EQ(engine->song.patternNames[3], "Pat4");
}

TEST_F(RemovingPatternThree, NoKeepsEverything) {
  platform.dialogs().Answer(ScriptedAnswer::No());
  PressDelete();
  EXPECT_EQ(PatternCount(), 6);
  EXPECT_EQ(engine->song.subsongs[0].orderLists[0][0].pattern, 3);
}

TEST_F(RemovingPatternThree, AnUnusedLastPatternGoesWithoutAQuestionAndTheNewLastIsShown) {
  // Takes out each use of 5 while 2, 3 and 4 stay in use, so the missing question shows that only
  // the pattern being removed counts.
  for (auto& subsong : engine->song.subsongs)
    for (auto& list : subsong.orderLists)
      for (auto& entry : list)
        if (entry.pattern == 5) entry.pattern = 0;
  window->DispatchWidgetEvent(2100, toolkit::WidgetEventKind::Select, 4, 0);  // PAT5
  ChooseFileMenuRow(6);  // REMOVE PATTERN
  EXPECT_TRUE(platform.dialogs().Asked().empty());
  EXPECT_EQ(PatternCount(), 5);
  // Index 5 is gone, so the current pattern steps back to 4.
  EXPECT_EQ(Current(), 4);
}

// ---- pattern mode ----

TEST_F(PatternEditor, PlayRepeatsThePatternForItsPlayLengthOnChannelZero) {
  ChooseInstrument(1);
  PressGrid(0, 4);
  ChoosePlayLength(0);  // 16 rows
  EXPECT_EQ(engine->clock.patternModeRows, 16);
  PressPlayStop();
  ASSERT_EQ(engine->clock.playing, 1);
  EXPECT_EQ(engine->clock.patternMode, 1);
  // `last` starts at -1, below any row, so the first buffer cannot count as a wrap.
  int highest = -1, wraps = 0, last = -1;
  for (int buffer = 0; buffer < 120; ++buffer) {
    ASSERT_GE(platform.sound().DeliverNext(), 0);
    const int row = engine->clock.patternModeRow;
    highest = std::max(highest, row);
    // A row lower than the one seen after the previous buffer means that the pattern has started
    // again.
    wraps += row < last;
    last = row;
  }
  // A play length of 16 reaches rows 0 to 15 and turns back before row 16, although the pattern
  // goes on.
  EXPECT_EQ(highest, 15);
  EXPECT_GE(wraps, 1);
  // Voices count instruments from 0 while rows count them from 1, so the row's instrument 1 is 0
  // here.
  EXPECT_EQ(engine->voices[0].instrument, 0) << "row 0's note plays instrument 1 on channel 0";
  EXPECT_EQ(engine->voices[0].note, 76);
  PressPlayStop();
  EXPECT_EQ(engine->clock.playing, 0);
  EXPECT_EQ(engine->clock.patternMode, 0);
}

TEST_F(PatternEditor, EditOpensTheKeyboardOnThePatternNameWithoutStoppingPlayback) {
  PressPlayStop();
  ClickWidget(200, 44, 40, 24);  // EDIT
  ASSERT_TRUE(window->TextEntryOpen());
  EXPECT_EQ(engine->clock.playing, 1);
  // Keys stand 16 pixels apart from x 32, so the fourth key of this line starts at x 80.
  ClickWidget(32 + 16 * 3, 156, 16, 16);  // R
  ClickWidget(170, 206, 72, 24);          // OKAY
  // The text entry stores the whole name in upper case, so the letters of Pat1 that were not typed
  // change too.
  EXPECT_EQ(engine->song.patternNames[1], "PAT1R");
  EXPECT_EQ(window->CurrentPage(), PageKind::PatternEditor);
}

}  // namespace
}  // namespace quavrel::shell::testing
