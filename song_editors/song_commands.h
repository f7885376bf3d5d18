#pragma once
// The sequencer's song commands: LOAD SONG, SAVE SONG and SAVE SONG AS, and a
// song opened from the command line.
//
// A song file is read into memory and checked by reading it into a scratch
// engine first; the song in memory is replaced only when the file is good, so
// a broken file costs nothing. Saves go through the atomic save helper: a
// failed save leaves the old file as it was.

#include <filesystem>
#include <string>

#include "platform/dialogs.h"

namespace quavrel::shell {

class MainWindow;

// The file the song in memory was last loaded from or saved as; empty at
// start-up, after NEW song (so that SAVE SONG asks for a name rather than
// writing the empty song over the last file), after a song that could not be
// opened and after a failed save-as.
struct SongFileState {
  std::string currentSongPath;
};

// The dialogs' filters: "Quavrel Song (*.zvs)" and "All Files (*.*)".
platform::FileRequest SongFileRequest();

void LoadSongCommand(MainWindow& window);
void SaveSongCommand(MainWindow& window);
void SaveSongAsCommand(MainWindow& window);

enum class SongLoad { Loaded, CannotOpen, NotASong };
// Loads the song file `path` as LOAD SONG does after its dialog, messages
// included: the song is replaced and the editor state reset only when the
// file is a good song. Builds no page.
SongLoad LoadSongFile(MainWindow& window, const std::filesystem::path& path);

// The song named on the command line, loaded into the editor that has just
// started (the start page stays). A missing file or a folder is also told on
// standard error. True when the song was loaded.
bool OpenSongAtStartup(MainWindow& window, const std::filesystem::path& path);

}  // namespace quavrel::shell
