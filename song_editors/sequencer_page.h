#pragma once
// The sequencer page (ids 2000..2099): subsongs, order lists, tempo, groove,
// echo and mute.

#include "shell/page.h"

namespace quavrel::shell {

// The page's state: what it shows and the last press in the order area.
// Reset at start-up and by NEW song; it survives page changes.
struct SequencerState {
  int firstShownPosition = 0;  // order position at the left edge
  int snap = 64;               // grid in rows
  int newPatternLength = 64;   // rows of the order entries placed
  int showAllChannels = 1;     // 1: eight channel rows; 0: two rows and the subsong settings
  int firstShownChannel = 0;   // first channel of the two-row view
  int pressX = -1, pressY = -1;  // last press in the order area, relative to it
  // The last hit test of the order area.
  int selectedEntry = -1, selectedChannel = -1, selectedPattern = -1;
  int trimRows = 0;
};

extern const Page kSequencerPage;

}  // namespace quavrel::shell
