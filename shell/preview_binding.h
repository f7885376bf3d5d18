#pragma once
// The preview binding of the sound pages' wave views.
//
// A hardware button plays the current instrument on a voice; while it sounds,
// every wave view that shows one of the instrument's waves shows the voice's
// working copy instead (which the wave effects rewrite every tick) and mirrors
// the user's drawing into the stored wave, so a stroke changes what is heard
// and what is kept at once. Otherwise a view shows the stored wave alone, so
// drawing can never reach a wave of another instrument.

#include "engine/engine.h"
#include "toolkit/widget.h"

namespace quavrel::shell {

class MainWindow;

// The edited instrument (Shared().currentInstrument), or null when it names none.
plinket::Instrument* CurrentInstrument(MainWindow& window);

// The voice of the channel that last received a note-on, when it is playing the
// current instrument; null otherwise.
plinket::Voice* LastNoteVoiceOfCurrentInstrument(MainWindow& window);

// That voice while it plays a preview started with the hardware buttons
// (previewActive); null otherwise.
plinket::Voice* SoundingPreviewVoice(MainWindow& window);

// Binds wave view `view` to wave `wave` (0..15, clamped) of the current
// instrument as described above. Without a current instrument the view shows
// nothing.
void BindPreviewWave(MainWindow& window, toolkit::ControlId view, int wave);

}  // namespace quavrel::shell
