// The real editor under Xvfb on the sequencer page: an entry placed with real
// clicks and saved through zenity's save dialog, the file's bytes read back
// with the engine's reader; a song opened from the command line and exported
// to WAV through zenity's entry and save dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "engine/song_file.h"
#include "platform/desktop/child_process.h"
#include "xvfb_session.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Waits up to 10 s for `path` to exist with at least `size` bytes.
bool WaitForFile(const fs::path& path, std::uintmax_t size) {
  for (int i = 0; i < 200; ++i) {
    std::error_code error;
    if (fs::exists(path, error) && fs::file_size(path, error) >= size) return true;
    Sleep(50);
  }
  return false;
}

class XvfbSequencer : public XvfbSession {
 protected:
  void SetUp() override {
    XvfbSession::SetUp();
    if (IsSkipped()) return;
    if (platform::FindOnPath("zenity").empty()) GTEST_SKIP() << "zenity missing";
  }
  // A point of the screen area.
  bool Screen(int x, int y) { return ClickAt(kScreenX + x, kScreenY + y); }
  bool FileMenuRow(int row) { return Screen(18, 12) && Screen(20, 16 * (row + 1) + 8); }
};

TEST_F(XvfbSequencer, AnEntryPlacedWithClicksIsSavedThroughTheSaveDialog) {
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(Screen(196, 302));       // START: the sequencer, eight channel rows
  ASSERT_TRUE(Screen(51 + 20, 234 + 12));  // the PATTERN list opens upward...
  ASSERT_TRUE(Screen(51 + 20, 234 - 8));   // ...its last row: PAT1
  ASSERT_TRUE(Screen(70 + 10, 81 + 16 + 8));  // the first entry of channel 2
  ASSERT_TRUE(Screen(133 + 20, 234 + 12));    // INS
  Shot("sequencer-entry.png");
  ASSERT_TRUE(FileMenuRow(5));  // SAVE SONG AS
  const fs::path song = folder.Path() / "placed";
  ASSERT_TRUE(AnswerDialog("Save As", {"type --delay 10 '" + song.string() + "'", "sleep 0.6", "key Return"}));
  const fs::path saved = folder.Path() / "placed.zvs";  // the default extension added
  ASSERT_TRUE(WaitForFile(saved, 52));
  Sleep(300);

  const std::vector<std::uint8_t> bytes = FileBytes(saved);
  plinket::Engine read;
  ASSERT_EQ(plinket::ReadSong(read, bytes), plinket::ReadResult::Loaded);
  const plinket::Subsong& s = read.song.subsongs.at(0);
  EXPECT_EQ(s.orderLists[1][0], (plinket::OrderEntry{1, 64})) << "PAT1 on channel 2";
  EXPECT_EQ(s.orderLists[1][1], (plinket::OrderEntry{0, 64}));
  EXPECT_EQ(s.orderLists[0][0], (plinket::OrderEntry{1, 64})) << "the start-up song's PAT1";
  EXPECT_EQ(s.endRow, 16);
  EXPECT_EQ(read.song.patternNames, (std::vector<std::string>{"Empty", "Pat1"}));
  plinket::VectorSink again;
  plinket::WriteSong(read.song, again);
  EXPECT_EQ(again.bytes, bytes) << "the file is exactly the song's layout";
  EXPECT_FALSE(editor.Poll()) << "still running";
}

TEST_F(XvfbSequencer, ASongOnTheCommandLineIsExportedThroughTheDialogs) {
  // A song with a second subsong, written by the engine.
  plinket::Engine made;
  plinket::NewSong(made);
  plinket::AddSubsong(made);
  made.song.subsongs[0].bpm = 133;
  plinket::VectorSink sink;
  plinket::WriteSong(made.song, sink);
  const fs::path song = folder.Path() / "given.zvs";
  std::ofstream(song, std::ios::binary).write(reinterpret_cast<const char*>(sink.bytes.data()),
                                              static_cast<std::streamsize>(sink.bytes.size()));

  // Named relative to the folder the editor is started from, which it leaves
  // for its own folder at start-up.
  const fs::path relative = fs::relative(song, fs::current_path());
  ASSERT_TRUE(relative.is_relative());
  ASSERT_TRUE(Launch({}, {relative.string()}));
  ASSERT_TRUE(Screen(196, 302));  // START
  ASSERT_TRUE(FileMenuRow(7));    // EXPORT TO WAV
  ASSERT_TRUE(AnswerDialog("Quavrel - Export", {"key ctrl+a", "type --delay 10 '1'", "sleep 0.3", "key Return"}));
  const fs::path wav = folder.Path() / "given.wav";
  ASSERT_TRUE(AnswerDialog("Save As", {"type --delay 10 '" + (folder.Path() / "given").string() + "'",
                                       "sleep 0.6", "key Return"}));
  ASSERT_TRUE(WaitForFile(wav, 44 + 176400));
  Sleep(500);
  const std::vector<std::uint8_t> bytes = FileBytes(wav);
  ASSERT_EQ(bytes.size(), 44u + 176400u);
  EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
  std::uint32_t dataSize = 0;
  std::memcpy(&dataSize, bytes.data() + 40, 4);
  EXPECT_EQ(dataSize, 176400u);

  // The subsong list holds the song's two subsongs: open it and pick the second.
  ASSERT_TRUE(Screen(20 + 30, 44 + 12));
  ASSERT_TRUE(Screen(20 + 30, 44 + 2 * 16 + 8));
  ASSERT_TRUE(FileMenuRow(4));  // SAVE SONG: to the file it was opened from, without asking
  Sleep(800);
  EXPECT_FALSE(DialogShown("Save As"));
  EXPECT_EQ(FileBytes(song), sink.bytes) << "the song given, saved back unchanged";
  plinket::Engine read;
  ASSERT_EQ(plinket::ReadSong(read, FileBytes(song)), plinket::ReadResult::Loaded);
  EXPECT_EQ(read.song.subsongs.size(), 2u);
  EXPECT_EQ(read.song.subsongs[0].bpm, 133);
  EXPECT_FALSE(editor.Poll()) << "still running";
}

}  // namespace
}  // namespace quavrel::shell::testing
