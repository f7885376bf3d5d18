/*
 * Decides which wave data a view shows and edits. BindPreviewWave looks up the current instrument,
 * then asks SoundingPreviewVoice, which narrows LastNoteVoiceOfCurrentInstrument to running
 * previews. The view receives raw pointers, so it has to be bound again when a preview starts or
 * ends.
 */
#include "shell/preview_binding.h"

#include <algorithm>

#include "shell/main_window.h"

namespace quavrel::shell {

using toolkit::Property;

plinket::Instrument* CurrentInstrument(MainWindow& window) {
  auto& instruments = window.Engine().song.instruments;
  // currentInstrument counts from 1: 1 gives index 0, while 0 gives -1 and so null.
  const int index = window.Shared().currentInstrument - 1;
  if (index < 0 || index >= static_cast<int>(instruments.size())) return nullptr;
  return &instruments[static_cast<size_t>(index)];
}

plinket::Voice* LastNoteVoiceOfCurrentInstrument(MainWindow& window) {
  plinket::Engine& e = window.Engine();
  const int channel = e.clock.lastNoteChannel;
  if (channel < 0 || channel >= plinket::kChannels) return nullptr;
  plinket::Voice& voice = e.voices[static_cast<size_t>(channel)];
  const int index = window.Shared().currentInstrument - 1;
  // Voices store the zero-based index, hence the same subtraction.
  return !voice.Idle() && voice.instrument == index ? &voice : nullptr;
}

plinket::Voice* SoundingPreviewVoice(MainWindow& window) {
  return window.PreviewActive() ? LastNoteVoiceOfCurrentInstrument(window) : nullptr;
}

void BindPreviewWave(MainWindow& window, toolkit::ControlId view, int wave) {
  toolkit::WidgetManager& w = window.Widgets();
  plinket::Instrument* instrument = CurrentInstrument(window);
  if (!instrument) {
    w.SetProperty(view, Property::Data, nullptr);
    w.SetProperty(view, Property::MirrorData, nullptr);
    return;
  }
  const auto index = static_cast<size_t>(std::clamp(wave, 0, plinket::kWaves - 1));
  plinket::Wave& stored = instrument->waves[index];
  if (plinket::Voice* voice = SoundingPreviewVoice(window)) {
    w.SetProperty(view, Property::Data, voice->waves[index].data());
    w.SetProperty(view, Property::MirrorData, stored.data());
  } else {
    // Both properties are set in each branch, so no pointer from an earlier binding remains.
    w.SetProperty(view, Property::Data, stored.data());
    w.SetProperty(view, Property::MirrorData, nullptr);
  }
}

}  // namespace quavrel::shell
