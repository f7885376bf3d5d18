#pragma once
// The wave bank page (ids 1700..1799): the instrument's 16 waves, five at a
// time, the role each plays, and the choice of a wave for the field the page
// was opened for (SoundEditingState::waveBankTarget).

#include "shell/page.h"

namespace quavrel::shell {

class MainWindow;

// Stores wave `w` (0..15, or -1 for DISABLE) in the field of waveBankTarget:
// the timbre wave, an envelope wave (w + 1, DISABLE 0), a unit's destination,
// sources or oscillator (w + 1, DISABLE 0). A 0-based field never takes -1.
void AssignWave(MainWindow& window, int w);

extern const Page kWaveBankPage;

}  // namespace quavrel::shell
