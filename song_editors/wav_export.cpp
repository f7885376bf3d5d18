#include "song_editors/wav_export.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "base/atomic_file.h"
#include "engine/byte_io.h"
#include "engine/engine.h"
#include "engine/wav_render.h"
#include "shell/main_window.h"

namespace quavrel::shell {
namespace {

using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;

constexpr size_t kMaxTextLength = 100;

const platform::TextRequest kLengthQuestion{"Quavrel - Export", "Nr of Seconds:", ""};
const platform::ProgressRequest kWaitWindow{"Quavrel - Export",
                                            "Please wait while Quavrel is rendering the song to a wav file."};
const MessageRequest kCannotCreate{"Quavrel error!",
                                   "Couldn't save sample.\nCheck if the filename or filelocation is valid",
                                   MessageIcon::Warning, MessageButtons::Ok};
const MessageRequest kWriteFailed{
    "Quavrel error!", "Couldn't save sample.\nCheck if there's still enough diskspace left and try again",
    MessageIcon::Warning, MessageButtons::Ok};

MessageRequest TooLongMessage() {
  return {"Quavrel error!",
          "A wav file can hold at most " + std::to_string(plinket::kMaxWavSeconds) +
              " seconds.\nPlease enter a shorter length.",
          MessageIcon::Warning, MessageButtons::Ok};
}

// Writes to a file and moves the wait window's bar as the bytes go out.
class ProgressSink final : public plinket::ByteSink {
 public:
  ProgressSink(std::FILE* file, platform::Progress& progress, std::uint64_t total)
      : file_(file), progress_(progress), total_(total) {}
  bool Write(const void* data, size_t n) override {
    if (!file_.Write(data, n)) return false;
    written_ += n;
    progress_.Update(total_ == 0 ? 100 : static_cast<int>(written_ * 100 / total_));
    return true;
  }
  bool Flush() { return file_.Flush(); }

 private:
  plinket::FileSink file_;
  platform::Progress& progress_;
  std::uint64_t total_;
  std::uint64_t written_ = 0;
};

// The render runs on a copy of the engine, so that the sound notices handled
// meanwhile (which mix the editor's engine on this thread) do not advance the
// song being rendered. Afterwards the editor's engine takes over the copy's
// playing state, as if it had rendered itself (the copy's voices point into the
// copy's samples, so ResetVoices follows at once).
void TakePlayingState(plinket::Engine& engine, const plinket::Engine& copy) {
  engine.voices = copy.voices;
  engine.clock = copy.clock;
  engine.output = copy.output;
  engine.channelCount = copy.channelCount;
  engine.noiseSeed = copy.noiseSeed;
  plinket::ResetVoices(engine);
}

// Renders `seconds` into `path`; the result of the save.
base::SaveResult RenderToFile(MainWindow& window, const std::string& path, int seconds) {
  plinket::Engine& engine = window.Engine();
  plinket::StopPlayback(engine);  // the editor's engine stays silent while the copy renders
  const std::unique_ptr<plinket::Engine> copy = plinket::CopyOfEngine(engine);
  const auto total = static_cast<std::uint64_t>(seconds) * plinket::kWavBytesPerSecond + sizeof(plinket::WavHeader);
  const base::SaveResult result = base::SaveFileAtomically(path, [&](std::FILE* file) {
    const std::unique_ptr<platform::Progress> progress = window.Dialogs().ShowProgress(kWaitWindow);
    ProgressSink sink(file, *progress, total);
    return plinket::RenderWav(*copy, sink, seconds) && sink.Flush();
  });
  TakePlayingState(engine, *copy);
  return result;
}

}  // namespace

int ExportSeconds(std::string_view text) {
  text = text.substr(0, std::min(text.size(), kMaxTextLength));
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > plinket::kMaxWavSeconds) return negative ? 0 : kTooLong;
  }
  return negative ? 0 : static_cast<int>(value);
}

void ExportToWavCommand(MainWindow& window) {
  ExportState& state = window.Session<ExportState>();
  platform::TextRequest question = kLengthQuestion;
  question.initialText = std::to_string(state.seconds);
  const platform::TextChoice answer = window.Dialogs().AskText(question);
  if (answer.status != platform::DialogStatus::Ok) return;
  const int seconds = ExportSeconds(answer.text);
  if (seconds == kTooLong) {
    window.Dialogs().ShowMessage(TooLongMessage());
    return;
  }
  state.seconds = seconds;
  plinket::Engine& engine = window.Engine();
  std::lock_guard lock(engine.lock);
  plinket::ClearEchoBuffers(engine);
  plinket::ResetVoices(engine);
  const platform::FileChoice file =
      window.Dialogs().SaveFile({"", {{"Wav file (*.wav)", {"*.wav"}}}, ".wav", ""});
  if (file.status == platform::DialogStatus::Ok) {
    const base::SaveResult result = RenderToFile(window, file.path, seconds);
    if (result == base::SaveResult::CannotCreate) window.Dialogs().ShowMessage(kCannotCreate);
    if (result == base::SaveResult::WriteFailed) window.Dialogs().ShowMessage(kWriteFailed);
  }
  plinket::ClearEchoBuffers(engine);
  plinket::ResetVoices(engine);
  window.RefreshPage();  // the play button shows the stopped sequencer
}

}  // namespace quavrel::shell
