// The instrument page's file commands: SAVE INSTRUMENT and LOAD INSTRUMENT.
// Both hold the engine lock from before their dialog to the end; the sound
// device's notices go on being handled inside the dialog (the lock is
// re-entrant), so sounding notes decay while the user chooses.
#include <cstdio>
#include <mutex>

#include "base/atomic_file.h"
#include "base/regular_file.h"
#include "shell/main_window.h"
#include "shell/preview_binding.h"
#include "sound_editors/instrument_file.h"
#include "sound_editors/instrument_page.h"

namespace quavrel::shell {
namespace {

using sound_editors::InstrumentFileResult;

constexpr char kNoInstrument[] = "Select an instrument first to save!";
constexpr char kSharedSample[] =
    "This instrument uses shared sample data so I can't save the instrument.\n"
    "You can only save these instruments by saving the total song!";
constexpr char kCannotSave[] = "Couldn't save instrument";
constexpr char kCannotLoad[] = "Couldn't load instrument";
constexpr char kWrongVersion[] =
    "The instrument isn't saved with a compatible version of Quavrel or is not saved with "
    "Quavrel at all";
constexpr char kNoMemory[] = "Couldn't allocate memory for the sampledata";

// The largest file that can hold an instrument: the record and the largest sample.
constexpr size_t kMostFileBytes = sizeof(plinket::InstrumentRecord) + plinket::kMaxSampleBytes;

platform::FileRequest InstrumentFileRequest() {
  return {"", {{"Quavrel Instrument (*.zvi)", {"*.zvi"}}, {"All Files (*.*)", {"*"}}}, ".zvi", ""};
}

}  // namespace

void SaveInstrumentFile(MainWindow& window) {
  plinket::Engine& engine = window.Engine();
  plinket::StopPlayback(engine);
  const plinket::Instrument* instrument = CurrentInstrument(window);
  if (!instrument) return ShowInstrumentError(window, kNoInstrument);
  std::lock_guard lock(engine.lock);
  plinket::ClearEchoBuffers(engine);
  if (instrument->sampleShare != 0) return ShowInstrumentError(window, kSharedSample);
  const platform::FileChoice choice = window.Dialogs().SaveFile(InstrumentFileRequest());
  if (choice.status != platform::DialogStatus::Ok) return;
  const base::SaveResult saved = base::SaveFileAtomically(choice.path, [&](std::FILE* file) {
    plinket::FileSink sink(file);
    return sound_editors::WriteInstrumentFile(*instrument, sink) && sink.Flush();
  });
  if (saved != base::SaveResult::Saved) ShowInstrumentError(window, kCannotSave);
}

void LoadInstrumentFile(MainWindow& window) {
  plinket::Engine& engine = window.Engine();
  std::lock_guard lock(engine.lock);
  plinket::ClearEchoBuffers(engine);
  if (InstrumentListFull(window)) return;
  const platform::FileChoice choice = window.Dialogs().OpenFile(InstrumentFileRequest());
  plinket::StopPlayback(engine);
  if (choice.status != platform::DialogStatus::Ok) return;
  // What lies beyond the record and the largest sample cannot belong to an instrument.
  const auto bytes = base::ReadRegularFile(choice.path, kMostFileBytes);
  if (!bytes) return ShowInstrumentError(window, kCannotLoad);
  plinket::Instrument loaded;
  const InstrumentFileResult result = sound_editors::ReadInstrumentFile(*bytes, loaded);
  if (result == InstrumentFileResult::ReadError) return ShowInstrumentError(window, kCannotLoad);
  if (result == InstrumentFileResult::WrongVersion) return ShowInstrumentError(window, kWrongVersion);
  const int index = plinket::AddInstrument(engine, loaded);
  window.Shared().currentInstrument = index + 1;
  window.RefreshPage();
  if (result == InstrumentFileResult::NoMemoryForSample) ShowInstrumentError(window, kNoMemory);
}

}  // namespace quavrel::shell
