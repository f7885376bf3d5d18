// The menu bar's rows: every page's code relies on these row numbers.
#include <gtest/gtest.h>

#include "shell/menu_bar.h"
#include "toolkit/basic_widgets.h"
#include "shell_session.h"

namespace quavrel::shell {
namespace {

using enum MenuCommand;

// On each of these pages SETTINGS, ALL NOTES OFF and EXIT are two rows apart with a separator
// between them, and EXIT is the last row, so the row count is its number plus one. A row added
// above them shifts all three numbers.
TEST(MenuBar, ShellCommandsSitOnTheRowsOfEachPage) {
  struct Case {
    PageKind page;
    int settings, allNotesOff, exit;
    size_t rows;
  } cases[] = {
      {PageKind::Sequencer, 9, 11, 13, 14},     {PageKind::PatternEditor, 8, 10, 12, 13},
      {PageKind::InstrumentEditor, 8, 10, 12, 13}, {PageKind::SampleEditor, 4, 6, 8, 9},
      {PageKind::WaveBank, 0, 2, 4, 5},         {PageKind::WaveEditor, 0, 2, 4, 5},
      {PageKind::WaveFxEditor, 0, 2, 4, 5},
  };
  for (const Case& c : cases) {
    // Adds the page's number to a failure message, as the line alone would not tell which case
    // failed.
    SCOPED_TRACE(static_cast<int>(c.page));
    EXPECT_EQ(FileMenuRows(c.page).size(), c.rows);
    EXPECT_EQ(MenuCommandAt(c.page, kFileMenuId, c.settings), Settings);
    EXPECT_EQ(MenuCommandAt(c.page, kFileMenuId, c.allNotesOff), AllNotesOff);
    EXPECT_EQ(MenuCommandAt(c.page, kFileMenuId, c.exit), Exit);
    // Every other odd row below EXIT is a separator, except the sequencer's SAVE SONG AS.
    for (size_t row = 1; row < c.rows; row += 2) {
      // Rows 5 and 7 of the sequencer's menu are commands, and its later separators sit on even
      // rows (6, 8, 10, 12), so only rows 1 and 3 are checked here.
      if (c.page == PageKind::Sequencer && row >= 5) break;
      EXPECT_EQ(MenuCommandAt(c.page, kFileMenuId, static_cast<int>(row)), None) << row;
      EXPECT_EQ(FileMenuRows(c.page)[row].text, kMenuSeparator);
    }
  }
}

TEST(MenuBar, PageCommandsAndEditMenus) {
  EXPECT_EQ(MenuCommandAt(PageKind::Sequencer, kFileMenuId, 0), NewSong);
  EXPECT_EQ(MenuCommandAt(PageKind::Sequencer, kFileMenuId, 5), SaveSongAs);
  EXPECT_EQ(MenuCommandAt(PageKind::Sequencer, kFileMenuId, 7), ExportWav);
  EXPECT_EQ(MenuCommandAt(PageKind::PatternEditor, kFileMenuId, 6), RemovePattern);
  EXPECT_EQ(MenuCommandAt(PageKind::SampleEditor, kFileMenuId, 2), RemoveSample);
  EXPECT_EQ(MenuCommandAt(PageKind::Sequencer, kEditMenuId, 4), SequencerGoToPattern);
  EXPECT_EQ(MenuCommandAt(PageKind::Sequencer, kEditMenuId, 3), None);
  EXPECT_EQ(MenuCommandAt(PageKind::PatternEditor, kEditMenuId, 7), PatternChangeInstrument);
  EXPECT_EQ(MenuCommandAt(PageKind::PatternEditor, kEditMenuId, 10), PatternPaste);
  // Separators are rows like the others and take up a number, but give no command.
  for (int row : {1, 6, 8}) EXPECT_EQ(MenuCommandAt(PageKind::PatternEditor, kEditMenuId, row), None);
  EXPECT_TRUE(EditMenuRows(PageKind::InstrumentEditor).empty());
  // The menu has rows 0 to 13, so 14 is the first number past its end. Numbers outside the list
  // give None instead of reading beyond it.
  EXPECT_EQ(MenuCommandAt(PageKind::Sequencer, kFileMenuId, 14), None);
  EXPECT_EQ(MenuCommandAt(PageKind::Sequencer, kFileMenuId, -1), None);
  EXPECT_TRUE(FileMenuRows(PageKind::StartPage).empty());
}

// A name of its own for the tests that need a window: GoogleTest does not accept TEST and TEST_F
// in the same suite.
class MenuSession : public testing::ShellSession {};

TEST_F(MenuSession, ASelectOnASeparatorDoesNothing) {
  PressStart();
  const size_t widgets = window->Widgets().WidgetCount();
  // The events go straight to the window, without the pointer or an open list. An unchanged widget
  // count shows that no page or panel was built in response.
  for (int row : {1, 3, 6, 8, 10, 12}) window->DispatchWidgetEvent(kFileMenuId, toolkit::WidgetEventKind::Select, row, 0);
  window->DispatchWidgetEvent(kEditMenuId, toolkit::WidgetEventKind::Select, 3, 0);
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  EXPECT_TRUE(platform.dialogs().Asked().empty());
  EXPECT_FALSE(platform.QuitRequested());
  EXPECT_EQ(window->Widgets().WidgetCount(), widgets);
}

TEST_F(MenuSession, TheTabOfThePageShownIsHighlightedAndTheIndicatorsFollowThePage) {
  struct Case {
    PageKind page;
    ControlId highlighted;  // a Picture in place of the tab's Button
  } cases[] = {{PageKind::Sequencer, kSequencerTabId}, {PageKind::PatternEditor, kPatternEditorTabId}};
  for (const Case& c : cases) {
    window->BuildPage(c.page);
    // The first check alone would also pass if the widget were missing; the second proves that a
    // picture is there under the tab's id.
    EXPECT_EQ(dynamic_cast<const toolkit::Button*>(window->Widgets().FindWidget(c.highlighted)), nullptr);
    EXPECT_NE(dynamic_cast<const toolkit::Picture*>(window->Widgets().FindWidget(c.highlighted)), nullptr);
  }
  window->BuildPage(PageKind::InstrumentEditor);
  // On this page the tab cannot be found by its id at all, so code that looks it up must expect
  // null. On the wave bank below it is a button again.
  EXPECT_EQ(window->Widgets().FindWidget(kInstrumentTabId), nullptr) << "a decoration there";
  EXPECT_EQ(window->Widgets().FindWidget(kWaveTabId), nullptr);
  window->BuildPage(PageKind::WaveBank);
  EXPECT_NE(dynamic_cast<const toolkit::Button*>(window->Widgets().FindWidget(kInstrumentTabId)), nullptr);
  EXPECT_NE(dynamic_cast<const toolkit::Picture*>(window->Widgets().FindWidget(kEditMenuId)), nullptr) << "greyed";
}

}  // namespace
}  // namespace quavrel::shell
