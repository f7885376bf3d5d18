// The menu bar's rows: every page's code relies on these row numbers.
#include <gtest/gtest.h>

#include "app/editor_pages.h"
#include "shell/menu_bar.h"
#include "toolkit/basic_widgets.h"
#include "shell_session.h"

namespace quavrel::shell {
namespace {

const Page* PageOf(PageKind kind) {
  for (const Page* page : app::EditorPages())
    if (page->kind == kind) return page;
  return nullptr;
}

// A row that does not exist gives an empty view instead of a null dereference, so comparing it
// with a real caption fails the test and does not crash it.
std::string_view RowText(PageKind kind, ControlId menu, int row) {
  const MenuRow* r = MenuRowAt(PageOf(kind), menu, row);
  return r ? r->text : std::string_view{};
}

TEST(MenuBar, ShellCommandsSitOnTheRowsOfEachPage) {
  struct Case {
    PageKind page;
    // Row numbers count from 0 with the separators included. In each case the three commands lie
    // two rows apart and EXIT is the last row, so exit equals rows - 1.
    int settings, allNotesOff, exit;
    size_t rows;
  } cases[] = {
      {PageKind::Sequencer, 9, 11, 13, 14},     {PageKind::PatternEditor, 8, 10, 12, 13},
      {PageKind::InstrumentEditor, 8, 10, 12, 13}, {PageKind::SampleEditor, 4, 6, 8, 9},
      {PageKind::WaveBank, 0, 2, 4, 5},         {PageKind::WaveEditor, 0, 2, 4, 5},
      {PageKind::WaveFxEditor, 0, 2, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.page));
    const Page* page = PageOf(c.page);
    // Ends the whole test, not just this case, because the rows below are read through the page.
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(MenuRowAt(page, kFileMenuId, c.settings)->run, &SettingsCommand);
    EXPECT_EQ(MenuRowAt(page, kFileMenuId, c.allNotesOff)->run, &AllNotesOffCommand);
    EXPECT_EQ(MenuRowAt(page, kFileMenuId, c.exit)->run, &ExitCommand);
    // The row just past EXIT has to be null, which pins the menu's length: a row added at the end
    // of a 5-row menu would appear at row 4 + 1 and fail here.
    EXPECT_EQ(MenuRowAt(page, kFileMenuId, static_cast<int>(c.rows)), nullptr);
    // Every other odd row below EXIT is a separator, except the sequencer's SAVE SONG AS.
    for (size_t row = 1; row < c.rows; row += 2) {
      // From row 5 on, the sequencer's odd rows hold commands (5 SAVE SONG AS, 7 EXPORT TO WAV, 9
      // SETTINGS), so only its rows 1 and 3 are checked. A 13-row page has rows 1, 3, 5, 7, 9 and
      // 11 checked.
      if (c.page == PageKind::Sequencer && row >= 5) break;
      const MenuRow* separator = MenuRowAt(page, kFileMenuId, static_cast<int>(row));
      EXPECT_EQ(separator->run, nullptr) << row;
      EXPECT_EQ(separator->text, kMenuSeparatorText);
    }
  }
}

TEST(MenuBar, PageCommandsAndEditMenus) {
  EXPECT_EQ(MenuRowAt(PageOf(PageKind::Sequencer), kFileMenuId, 0)->run, &NewSongCommand);
  EXPECT_EQ(RowText(PageKind::Sequencer, kFileMenuId, 5), "SAVE SONG AS");
  EXPECT_EQ(RowText(PageKind::Sequencer, kFileMenuId, 7), "EXPORT TO WAV");
  EXPECT_EQ(RowText(PageKind::PatternEditor, kFileMenuId, 6), "REMOVE PATTERN");
  EXPECT_EQ(RowText(PageKind::SampleEditor, kFileMenuId, 2), "REMOVE SAMPLE");
  EXPECT_EQ(RowText(PageKind::Sequencer, kEditMenuId, 4), "GO TO PATTERN");
  EXPECT_EQ(RowText(PageKind::Sequencer, kEditMenuId, 3), kMenuSeparatorText);
  EXPECT_EQ(RowText(PageKind::PatternEditor, kEditMenuId, 7), "CHANGE INSTRUMENT");
  EXPECT_EQ(RowText(PageKind::PatternEditor, kEditMenuId, 10), "PASTE PATTERN");
  for (int row : {1, 6, 8}) EXPECT_EQ(RowText(PageKind::PatternEditor, kEditMenuId, row), kMenuSeparatorText);
  EXPECT_TRUE(PageOf(PageKind::InstrumentEditor)->editMenu.empty());
  EXPECT_EQ(MenuRowAt(PageOf(PageKind::Sequencer), kFileMenuId, 14), nullptr);
  // A negative row gives null just as one past the end does, so a caller may look up a row number
  // without checking its range first.
  EXPECT_EQ(MenuRowAt(PageOf(PageKind::Sequencer), kFileMenuId, -1), nullptr);
  EXPECT_EQ(MenuRowAt(PageOf(PageKind::Sequencer), kEditMenuId, 5), nullptr);
}

class MenuSession : public testing::ShellSession {};

TEST_F(MenuSession, ASelectOnASeparatorDoesNothing) {
  PressStart();
  const size_t widgets = window->Widgets().WidgetCount();
  // These are the separators of the sequencer's file menu; they turn even after SAVE SONG AS at 5
  // and EXPORT TO WAV at 7. The events go straight to the window, so no drop-down has to be open.
  for (int row : {1, 3, 6, 8, 10, 12}) window->DispatchWidgetEvent(kFileMenuId, toolkit::WidgetEventKind::Select, row, 0);
  window->DispatchWidgetEvent(kEditMenuId, toolkit::WidgetEventKind::Select, 3, 0);
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  EXPECT_TRUE(platform.dialogs().Asked().empty());
  EXPECT_FALSE(platform.QuitRequested());
  // An unchanged count shows that no widgets were added or removed by the selects.
  EXPECT_EQ(window->Widgets().WidgetCount(), widgets);
}

TEST_F(MenuSession, TheTabOfThePageShownIsHighlightedAndTheIndicatorsFollowThePage) {
  struct Case {
    PageKind page;
    ControlId highlighted;  // a Picture in place of the tab's Button
  } cases[] = {{PageKind::Sequencer, kSequencerTabId}, {PageKind::PatternEditor, kPatternEditorTabId}};
  for (const Case& c : cases) {
    window->BuildPage(c.page);
    EXPECT_EQ(dynamic_cast<const toolkit::Button*>(window->Widgets().FindWidget(c.highlighted)), nullptr);
    // The cast above also gives null for a missing widget, so this check is what proves that the
    // tab is there as a picture.
    EXPECT_NE(dynamic_cast<const toolkit::Picture*>(window->Widgets().FindWidget(c.highlighted)), nullptr);
  }
  window->BuildPage(PageKind::InstrumentEditor);
  EXPECT_EQ(window->Widgets().FindWidget(kInstrumentTabId), nullptr) << "a decoration there";
  EXPECT_EQ(window->Widgets().FindWidget(kWaveTabId), nullptr);
  window->BuildPage(PageKind::WaveBank);
  EXPECT_NE(dynamic_cast<const toolkit::Button*>(window->Widgets().FindWidget(kInstrumentTabId)), nullptr);
  EXPECT_NE(dynamic_cast<const toolkit::Picture*>(window->Widgets().FindWidget(kEditMenuId)), nullptr) << "greyed";
}

}  // namespace
}  // namespace quavrel::shell
