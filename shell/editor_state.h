#pragma once
// The pages of the editor and the editor state the main window keeps for them.

#include <array>
#include <cstdint>

namespace quavrel::shell {

enum class PageKind : std::int32_t {
  PatternEditor = 0,
  Sequencer = 1,
  InstrumentEditor = 2,
  WaveEditor = 3,
  SampleEditor = 4,
  WaveBank = 5,
  WaveFxEditor = 6,
  SettingsPage = 7,
  StartPage = 8,
};

// Pages with the menu bar (all but the settings and start pages).
constexpr bool IsEditorPage(PageKind page) {
  return page >= PageKind::PatternEditor && page <= PageKind::WaveFxEditor;
}
// Pages where the hardware buttons play preview notes.
constexpr bool IsSoundPage(PageKind page) {
  return page >= PageKind::InstrumentEditor && page <= PageKind::WaveFxEditor;
}

// Limits of the preview note the direction pad moves.
inline constexpr int kLowestPreviewNote = 47;
inline constexpr int kHighestPreviewNote = 113;
inline constexpr int kInitialPreviewNote = 80;

// The editor state that start-up and the NEW song command reset: the
// initial values are those of a fresh editor. (The engine keeps its own part:
// currentSubsong, patternModePattern and patternModeRows.)
struct EditorState {
  int currentInstrument = 0;     // 1-based instrument being edited, 0 for none
  int octaveBase = 80;           // pattern editor: note on the grid's top line
  int shownQuarter = 0;          // pattern editor: which 16 rows the grid shows
  int editMode = 1;              // pattern editor: edit mode
  int currentEffect = 0;         // pattern editor: effect code of ADD EFFECT
  int firstShownPosition = 0;    // sequencer: order position at the left edge
  int snap = 64;                 // sequencer: grid in rows
  int newPatternLength = 64;     // sequencer: length of order entries placed
  int showAllChannels = 1;       // sequencer: 1 eight channel rows, 0 two rows
  int firstShownChannel = 0;     // sequencer: first channel of the two-row view
  int pressX = -1;               // sequencer: last press in the order area
  int pressY = -1;
  std::array<char, 128> editText{};  // text on the text-entry keyboard
  int editTarget = 0;            // what editText will be written to
  int editMaxLength = 0;         // and its length limit
};

}  // namespace quavrel::shell
