// The instrument page's file commands: SAVE INSTRUMENT and LOAD INSTRUMENT.
// Both hold the engine lock from before their dialog to the end; the sound
// device's notices go on being handled inside the dialog (the lock is
// re-entrant), so sounding notes decay while the user chooses.
#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "base/atomic_file.h"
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

// The first kMostFileBytes bytes of a file (what lies beyond cannot belong to an
// instrument); false when it cannot be opened or read.
bool ReadFileStart(const std::string& path, std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bytes.clear();
  std::uint8_t chunk[65536];
  bool ok = true;
  while (bytes.size() < kMostFileBytes) {
    const size_t wanted = std::min(sizeof chunk, kMostFileBytes - bytes.size());
    const size_t got = std::fread(chunk, 1, wanted, file);
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (got < wanted) {
      ok = std::ferror(file) == 0;
      break;
    }
  }
  std::fclose(file);
  return ok;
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
  std::vector<std::uint8_t> bytes;
  if (!ReadFileStart(choice.path, bytes)) return ShowInstrumentError(window, kCannotLoad);
  plinket::Instrument loaded;
  const InstrumentFileResult result = sound_editors::ReadInstrumentFile(bytes, loaded);
  if (result == InstrumentFileResult::ReadError) return ShowInstrumentError(window, kCannotLoad);
  if (result == InstrumentFileResult::WrongVersion) return ShowInstrumentError(window, kWrongVersion);
  const int index = plinket::AddInstrument(engine, loaded);
  window.Shared().currentInstrument = index + 1;
  window.RefreshPage();
  if (result == InstrumentFileResult::NoMemoryForSample) ShowInstrumentError(window, kNoMemory);
}

}  // namespace quavrel::shell
