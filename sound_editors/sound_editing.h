#pragma once
// What the sound pages share: the wave shown and edited, the wave-effect unit
// shown, and for which field and with which choices the wave bank was opened.
// It lives as long as the window (reset by nothing), so that the wave bank,
// wave edit, wave FX and sample pages edit what the instrument page chose and
// return to the page that opened them.

namespace quavrel::shell {

struct SoundEditingState {
  int currentWave = 0;         // 0-based wave of the wave edit page; -1: none highlighted
  int currentFxSlot = 0;       // 0..3, the unit the wave FX page shows
  int waveBankTarget = 0;      // the field CHOOSE and DISABLE of the wave bank write (0..7)
  int waveBankMayDisable = 0;  // 1: the wave bank offers DISABLE
};

}  // namespace quavrel::shell
