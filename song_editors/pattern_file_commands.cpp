#include "song_editors/pattern_file_commands.h"

#include <mutex>

#include "shell/main_window.h"
#include "song_editors/pattern_editor_page.h"
#include "song_editors/pattern_file.h"

namespace quavrel::shell {
namespace {

using platform::DialogStatus;
using platform::FileRequest;
using platform::MessageRequest;

const FileRequest kPatternFileRequest{
    "", {{"Quavrel Pattern (*.zvp)", {"*.zvp"}}, {"All Files (*.*)", {"*"}}}, ".zvp", ""};

MessageRequest Error(const char* text) {
  return {"Quavrel Error!", text, platform::MessageIcon::Warning, platform::MessageButtons::Ok};
}

// Adds the file's pattern as the new last one and makes it the current pattern.
void AppendPattern(MainWindow& window, const PatternFileContents& contents) {
  plinket::Engine& e = window.Engine();
  const int added = plinket::AddPattern(e, contents.name);
  e.song.patterns[static_cast<size_t>(added)] = contents.pattern;
  e.clock.patternModePattern = added;
}

void LoadChosenFile(MainWindow& window, const std::string& path) {
  const PatternRead read = ReadPatternFile(path);
  switch (read.status) {
    case PatternReadStatus::Loaded:
      if (RoomForAnotherPattern(window.Engine().song)) return AppendPattern(window, read.contents);
      window.Dialogs().ShowMessage(Error("Couldn't load pattern"));  // the song is full
      return;
    case PatternReadStatus::TooShort: window.Dialogs().ShowMessage(Error("Pattern isn't valid...")); return;
    // A read error adds nothing: the song stays as it was.
    case PatternReadStatus::CannotOpen:
    case PatternReadStatus::ReadFailed: window.Dialogs().ShowMessage(Error("Couldn't load pattern")); return;
  }
}

}  // namespace

void LoadPattern(MainWindow& window) {
  plinket::Engine& e = window.Engine();
  {
    // Playback stops and the echo is cleared while the dialog is open; the
    // sound device's notices still mix inside it (the lock is re-entrant), so
    // sounding notes decay.
    std::lock_guard lock(e.lock);
    plinket::ClearEchoBuffers(e);
    plinket::StopPlayback(e);
    const platform::FileChoice choice = window.Dialogs().OpenFile(kPatternFileRequest);
    if (choice.status == DialogStatus::Ok) LoadChosenFile(window, choice.path);
  }
  window.BuildPage(PageKind::PatternEditor);
}

void SavePattern(MainWindow& window) {
  plinket::Engine& e = window.Engine();
  plinket::StopPlayback(e);
  {
    std::lock_guard lock(e.lock);
    plinket::ClearEchoBuffers(e);
    const platform::FileChoice choice = window.Dialogs().SaveFile(kPatternFileRequest);
    const auto current = static_cast<size_t>(e.clock.patternModePattern);
    if (choice.status == DialogStatus::Ok && current >= 1 && current < e.song.patterns.size()) {
      const std::string& name = current < e.song.patternNames.size() ? e.song.patternNames[current] : "";
      if (SavePatternFile(choice.path, e.song.patterns[current], name) != base::SaveResult::Saved)
        window.Dialogs().ShowMessage(Error("Couldn't save pattern"));
    }
  }
  // The page stays; the play button shows that playback stopped.
  window.RefreshPage();
}

}  // namespace quavrel::shell
