#include "song_editors/song_commands.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <mutex>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "engine/byte_io.h"
#include "engine/engine.h"
#include "engine/player.h"
#include "engine/song_file.h"
#include "shell/main_window.h"

namespace quavrel::shell {
namespace {

namespace fs = std::filesystem;
using platform::DialogStatus;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::MessageRequest;

const MessageRequest kCannotLoad{"Quavrel Error!", "Couldn't load song", MessageIcon::Warning,
                                 MessageButtons::Ok};
const MessageRequest kNotASong{"", "Could not init Quavrel song", MessageIcon::None, MessageButtons::Ok};
const MessageRequest kCannotCreate{"Quavrel Error!",
                                   "Couldn't save song.\nCheck if the filename or filelocation is valid",
                                   MessageIcon::Warning, MessageButtons::Ok};
const MessageRequest kWriteFailed{
    "Quavrel Error!", "Couldn't save song.\nCheck if there's still enough diskspace left and try again",
    MessageIcon::Warning, MessageButtons::Ok};

std::string& CurrentSongPath(MainWindow& window) { return window.Editor<SongFileState>().currentSongPath; }

// Whether the bytes begin with a song file's version (little-endian int16).
bool HasSongVersion(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 2) return false;
  const auto version = static_cast<std::int16_t>(bytes[0] | bytes[1] << 8);
  return version == plinket::kSongVersion || version == plinket::kOldSongVersion;
}

// The whole file: nullopt when it cannot be opened (missing, unreadable, a
// folder or a device); `complete` false when reading it failed part way.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& path, bool& complete) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (!HasSongVersion(bytes)) break;  // no song: the rest (a film, say) need not be read
  }
  complete = std::ferror(file.get()) == 0;
  return bytes;
}

// Whether `image` reads as a song, tried on an engine of its own.
bool IsGoodSong(std::span<const std::uint8_t> image) {
  auto scratch = std::make_unique<plinket::Engine>();
  return plinket::ReadSong(*scratch, image) == plinket::ReadResult::Loaded;
}

// Writes the song to `path` under the engine lock, playback stopped and the
// echo cleared; shows the failure's message. The old file survives a failure.
base::SaveResult WriteSongFile(MainWindow& window, const fs::path& path) {
  const base::SaveResult result = base::SaveFileAtomically(path, [&](std::FILE* file) {
    plinket::FileSink sink(file);
    return plinket::WriteSong(window.Engine().song, sink) && sink.Flush();
  });
  if (result == base::SaveResult::CannotCreate) window.Dialogs().ShowMessage(kCannotCreate);
  if (result == base::SaveResult::WriteFailed) window.Dialogs().ShowMessage(kWriteFailed);
  return result;
}

}  // namespace

platform::FileRequest SongFileRequest() {
  return {"", {{"Quavrel Song (*.zvs)", {"*.zvs"}}, {"All Files (*.*)", {"*"}}}, ".zvs", ""};
}

SongLoad LoadSongFile(MainWindow& window, const fs::path& path) {
  bool complete = true;
  const std::optional<std::vector<std::uint8_t>> image = ReadWholeFile(path, complete);
  if (!image) {
    CurrentSongPath(window).clear();
    window.Dialogs().ShowMessage(kCannotLoad);
    return SongLoad::CannotOpen;
  }
  if (!complete) window.Dialogs().ShowMessage(kCannotLoad);
  // A file that is no song leaves the song, its path and the editor state as they were.
  if (!IsGoodSong(*image)) {
    window.Dialogs().ShowMessage(kNotASong);
    return SongLoad::NotASong;
  }
  plinket::Engine& engine = window.Engine();
  {
    std::lock_guard lock(engine.lock);
    plinket::EndPlayer(engine);
    plinket::LoadSongImage(engine, *image);
  }
  window.ResetEditorState();
  CurrentSongPath(window) = path.string();
  return SongLoad::Loaded;
}

void LoadSongCommand(MainWindow& window) {
  plinket::StopPlayback(window.Engine());
  const platform::FileChoice choice = window.Dialogs().OpenFile(SongFileRequest());
  if (choice.status != DialogStatus::Ok) return;
  if (LoadSongFile(window, choice.path) == SongLoad::CannotOpen) return;  // the page stays as it was
  window.BuildPage(PageKind::Sequencer);
}

void SaveSongCommand(MainWindow& window) {
  if (CurrentSongPath(window).empty()) return SaveSongAsCommand(window);
  plinket::Engine& engine = window.Engine();
  plinket::StopPlayback(engine);
  {
    std::lock_guard lock(engine.lock);
    plinket::ClearEchoBuffers(engine);
    WriteSongFile(window, CurrentSongPath(window));
  }
  window.BuildPage(PageKind::Sequencer);
}

void SaveSongAsCommand(MainWindow& window) {
  plinket::Engine& engine = window.Engine();
  plinket::StopPlayback(engine);
  {
    std::lock_guard lock(engine.lock);
    plinket::ClearEchoBuffers(engine);
    const platform::FileChoice choice = window.Dialogs().SaveFile(SongFileRequest());
    if (choice.status == DialogStatus::Ok) {
      const bool created = WriteSongFile(window, choice.path) != base::SaveResult::CannotCreate;
      CurrentSongPath(window) = created ? choice.path : std::string();
    }
  }
  window.BuildPage(PageKind::Sequencer);
}

bool OpenSongAtStartup(MainWindow& window, const fs::path& path) {
  std::error_code error;
  if (!fs::exists(path, error)) {
    std::fprintf(stderr, "quavrel: %s: no such file\n", path.c_str());
  } else if (fs::is_directory(path, error)) {
    std::fprintf(stderr, "quavrel: %s: a folder, not a song file\n", path.c_str());
  }
  const SongLoad result = LoadSongFile(window, path);
  if (result == SongLoad::NotASong) std::fprintf(stderr, "quavrel: %s: not a Quavrel song\n", path.c_str());
  return result == SongLoad::Loaded;
}

}  // namespace quavrel::shell
