// A short song from start to end: arranged on the sequencer with the mouse,
// saved, loaded into a fresh editor, exported there, and rendered by the
// player program quavrel-render from the saved file: both renders agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "run_program.h"
#include "sequencer_test_support.h"
#include "song_editors/song_commands.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedAnswer;

class SequencerSong : public SequencerSession {};

TEST_F(SequencerSong, ArrangedSavedReloadedAndRenderedByThePlayer) {
  // The notes of pattern 1 and a sounding instrument (the pattern editor's part).
  MakePatternOneAudible();
  // Channel 2: PAT1 for 32 rows, then PAT1 again; channel 1 keeps its PAT1.
  ChoosePattern(1);
  ChoosePatternLength(3);
  PressEntry(1, 10);
  Insert();
  ChoosePatternLength(7);
  PressEntry(1, 40);
  Insert();
  // The song plays its first position and loops from its start.
  ShowSubsongSettings();
  for (int i = 0; i < 6; ++i) ClickWidget(216, 228, 24, 24);  // END + six times: 0, 16 -> 1, 0
  ASSERT_EQ(Subsong().endPosition, 1);
  ASSERT_EQ(Subsong().endRow, 0);
  DragNumber(18, 256, 20);  // 140 BPM

  const fs::path song = folder.Path() / "tune.zvs";
  platform.dialogs().Answer(ScriptedAnswer::Path(song.string()));
  ChooseFileMenuRow(5);  // SAVE SONG AS
  ASSERT_TRUE(fs::exists(song));

  EndEditor();
  engine = std::make_unique<plinket::Engine>();
  StartEditor();
  PressStart();
  platform.dialogs().Answer(ScriptedAnswer::Path(song.string()));
  ChooseFileMenuRow(2);  // LOAD SONG
  ASSERT_EQ(Subsong().bpm, 140);
  const fs::path exported = folder.Path() / "tune-editor.wav";
  platform.dialogs().Answer(ScriptedAnswer::Text("3"));
  platform.dialogs().Answer(ScriptedAnswer::Path(exported.string()));
  ChooseFileMenuRow(7);  // EXPORT TO WAV

  const fs::path rendered = folder.Path() / "tune-player.wav";
  const test::ProgramResult player =
      test::RunProgram(QUAVREL_RENDER, {song.string(), "--seconds", "3", "-o", rendered.string()});
  ASSERT_EQ(player.status, 0) << player.err;
  const std::vector<std::uint8_t> fromEditor = FileBytes(exported);
  const std::vector<std::uint8_t> fromPlayer = FileBytes(rendered);
  ASSERT_EQ(fromEditor.size(), 44u + 3 * 176400u);
  EXPECT_GT(std::count_if(fromEditor.begin() + 44, fromEditor.end(), [](std::uint8_t b) { return b != 0; }),
            100000)
      << "the song sounds";
  EXPECT_TRUE(fromPlayer == fromEditor) << "the player renders the saved song as the editor exports it";
}

}  // namespace
}  // namespace quavrel::shell::testing
