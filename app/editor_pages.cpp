/*
 * Gathers the addresses of the seven page objects, each declared in its own header, into one table
 * that lives as long as the program, so the returned span stays valid.
 */
#include "app/editor_pages.h"

#include "song_editors/pattern_editor_page.h"
#include "song_editors/sequencer_page.h"
#include "sound_editors/instrument_page.h"
#include "sound_editors/sample_page.h"
#include "sound_editors/wave_bank_page.h"
#include "sound_editors/wave_edit_page.h"
#include "sound_editors/wave_fx_page.h"

namespace quavrel::app {

std::span<const shell::Page* const> EditorPages() {
  static const shell::Page* const kPages[] = {
      &shell::kPatternEditorPage, &shell::kSequencerPage, &shell::kInstrumentPage,
      &shell::kWaveEditPage,      &shell::kSamplePage,    &shell::kWaveBankPage,
      &shell::kWaveFxPage,
  };
  return kPages;
}

}  // namespace quavrel::app
