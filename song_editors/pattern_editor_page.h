#pragma once
// The pattern editor page (ids 2100..2199): one pattern as a note grid, edited
// with the mouse.

#include <string_view>

#include "engine/song.h"
#include "shell/page.h"

namespace quavrel::shell {

// The page's state (the current pattern is the engine's patternModePattern).
// Reset at start-up and by NEW song; it survives page changes.
struct PatternEditorState {
  int octaveBase = 80;    // note on the grid's top line, 0..108 in steps of 12
  int shownQuarter = 0;   // which 16 rows the grid shows, 0..3
  int editMode = 1;       // 0 add effect, 1 insert note, 2 insert slide, 3 erase, 4 effect amount
  int currentEffect = 0;  // effect code ADD EFFECT writes
};

// COPY PATTERN's buffer: one pattern, all zero until the first copy. It lives
// as long as the window (window.Session<PatternClipboard>()), NEW song included.
struct PatternClipboard {
  plinket::Pattern pattern;
};

extern const Page kPatternEditorPage;

// The list commands of the NEW and DEL buttons and of the file menu. NEW does
// nothing in a song that already has the most patterns a song file keeps.
void NewPattern(MainWindow& window);
void RemovePattern(MainWindow& window);

// Whether the song may take one more pattern (NEW, LOAD PATTERN).
bool RoomForAnotherPattern(const plinket::Song& song);

}  // namespace quavrel::shell
