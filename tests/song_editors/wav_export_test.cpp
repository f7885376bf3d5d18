// EXPORT TO WAV from the sequencer's file menu: the length typed, the file's
// exact sizes, the wait window that follows the render while sound notices
// go on, the messages, and the lengths that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/engine.h"
#include "engine/wav_render.h"
#include "song_editors/wav_export.h"
#include "sequencer_test_support.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;
using platform::AskedDialog;
using platform::DialogKind;
using platform::ScriptedAnswer;

// Runs the export command with scripted answers, then checks the recorded dialogs and the bytes of
// the file written. The command asks for a length, then for a path, and shows a progress window
// while it renders; the length is kept in the session's ExportState and offered the next time.
// Sizes are checked by arithmetic, at 176400 bytes of sound a second behind a 44 byte header. The
// last test compares whole files with each other and with a render made by the engine alone.
constexpr int kExportRow = 7;

// Reads four bytes, lowest first: A0 EA 1A 00 gives 1764000. The top byte is cast before its
// shift, since a value of 0x80 or more would otherwise reach the sign bit of an int. `at` throws
// on a file that is too short instead of reading past its end.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<std::uint32_t>(b.at(at + 3)) << 24;
}

TEST(ExportLength, ReadsTheLeadingNumberAndRefusesWhatNoWavFileHolds) {
  struct Case {
    std::string text;
    int seconds;
  };
  const std::string hundredNines(100, '9');
  // Text without a number and negative numbers give 0, even a negative one too large for an int;
  // only lengths that are too large give kTooLong. The two rows of zeros mark the cut: after 99
  // zeros the 7 is character 100 and counts, after 100 zeros it is character 101 and is dropped.
  const Case cases[] = {
      {"10", 10},
      {"  +12 seconds", 12},
      {"abc", 0},
      {"", 0},
      {"-5", 0},
      {"-99999999999", 0},
      {"99999999999", kTooLong},
      {hundredNines, kTooLong},
      {std::to_string(plinket::kMaxWavSeconds), plinket::kMaxWavSeconds},
      {std::to_string(plinket::kMaxWavSeconds + 1), kTooLong},
      {std::string(99, '0') + "7", 7},
      {std::string(100, '0') + "7", 0},  // only the first 100 characters count
      {"7" + std::string(150, 'x'), 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ExportSeconds(c.text), c.seconds) << "'" << c.text.substr(0, 20) << "'";
}

class WavExport : public SequencerSession {
 protected:
  // Answers the length question with `text` and the save dialog with `path`.
  void Export(const std::string& text, const std::string& path) {
    // The answers are queued in the order the command asks for them. A path that already exists
    // needs a further Yes from the caller.
    platform.dialogs().Answer(ScriptedAnswer::Text(text));
    platform.dialogs().Answer(ScriptedAnswer::Path(path));
    ChooseFileMenuRow(kExportRow);
  }
  const AskedDialog* FindAsked(DialogKind kind) {
    const auto& asked = platform.dialogs().Asked();
    // Searches from the newest dialog back, so after several exports the last one's dialog is
    // found. The result points into the recorded list, or is null if no such dialog was asked, so
    // use it before causing more dialogs.
    for (auto it = asked.rbegin(); it != asked.rend(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  }
  fs::path Out(const char* name) { return folder.Path() / name; }
};

TEST_F(WavExport, TenSecondsHaveTheExactSizesAndTheWaitWindowMoves) {
  Export("10", Out("song.wav").string());
  const AskedDialog* length = FindAsked(DialogKind::Text);
  ASSERT_NE(length, nullptr);
  EXPECT_EQ(length->title, "Quavrel - Export");
  EXPECT_EQ(length->text, "Nr of Seconds:");
  EXPECT_EQ(length->initial, "10") << "10 at start-up";
  const AskedDialog* save = FindAsked(DialogKind::SaveFile);
  ASSERT_NE(save, nullptr);
  ASSERT_EQ(save->filters.size(), 1u);
  EXPECT_EQ(save->filters[0].label, "Wav file (*.wav)");
  EXPECT_EQ(save->filters[0].patterns, std::vector<std::string>{"*.wav"});
  EXPECT_EQ(save->defaultExtension, ".wav");

  const std::vector<std::uint8_t> wav = FileBytes(Out("song.wav"));
  ASSERT_EQ(wav.size(), 44u + 1764000u);
  EXPECT_EQ(std::memcmp(wav.data(), "RIFF", 4), 0);
  // The RIFF size leaves out the first 8 bytes of the file: 1764044 - 8 = 1764036. The size at
  // offset 40 counts the sound data alone.
  EXPECT_EQ(Le32(wav, 4), 1764036u);
  EXPECT_EQ(Le32(wav, 40), 1764000u);

  const AskedDialog* wait = FindAsked(DialogKind::Progress);
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->text, "Please wait while Quavrel is rendering the song to a wav file.");
  // Ten seconds make 20 half-second steps. The checks that follow allow repeated values but no
  // step back, and need a low start, so a bar that jumps straight to 100 fails.
  ASSERT_GE(wait->progress.size(), 20u) << "one step a half second of sound";
  EXPECT_TRUE(std::is_sorted(wait->progress.begin(), wait->progress.end()));
  EXPECT_EQ(wait->progress.back(), 100);
  EXPECT_LT(wait->progress.front(), 10);
  EXPECT_TRUE(wait->closed);
  EXPECT_FALSE(engine->clock.playing) << "the sequencer is stopped afterwards";
}

TEST_F(WavExport, ZeroAndNegativeLengthsWriteOnlyTheHeader) {
  Export("0", Out("zero.wav").string());
  std::vector<std::uint8_t> wav = FileBytes(Out("zero.wav"));
  ASSERT_EQ(wav.size(), 44u);
  EXPECT_EQ(Le32(wav, 4), 36u);
  EXPECT_EQ(Le32(wav, 40), 0u);
  Export("-5", Out("negative.wav").string());
  // -5 is read as 0, so the file must equal the one for "0" byte for byte: 44 bytes, with a RIFF
  // size of 44 - 8 = 36.
  EXPECT_EQ(FileBytes(Out("negative.wav")), wav);
  EXPECT_EQ(window->Session<ExportState>().seconds, 0);
  platform.dialogs().Answer(ScriptedAnswer::Cancel());
  ChooseFileMenuRow(kExportRow);
  EXPECT_EQ(platform.dialogs().Asked().back().initial, "0") << "the length is remembered";
  EXPECT_EQ(platform.dialogs().Asked().back().kind, DialogKind::Text) << "cancel ends the command";
}

TEST_F(WavExport, ALengthNoWavFileHoldsIsRefusedBeforeAnyFileIsChosen) {
  // Only the length is answered, because the command must stop before it gets to the save dialog.
  platform.dialogs().Answer(ScriptedAnswer::Text("99999999999"));
  ChooseFileMenuRow(kExportRow);
  const AskedDialog& told = platform.dialogs().Asked().back();
  EXPECT_EQ(told.kind, DialogKind::Message);
  EXPECT_EQ(told.title, "Quavrel error!");
  // The sizes in the header are 32 bits wide, at most 4294967295. 24347 seconds take 24347 *
  // 176400 = 4294810800 bytes and fit with the header; one second more takes 4294987200 and does
  // not.
  EXPECT_EQ(told.text, "A wav file can hold at most 24347 seconds.\nPlease enter a shorter length.");
  EXPECT_EQ(FindAsked(DialogKind::SaveFile), nullptr);
  EXPECT_EQ(window->Session<ExportState>().seconds, 10) << "the last good length stays";
}

TEST_F(WavExport, EveryFailureIsToldAndLeavesNoFile) {
  const fs::path fullDisk = Out("full.wav");
  // This path can be opened but not written, while the other case fails when the file is created,
  // so both messages are covered.
  fs::create_symlink("/dev/full", fullDisk);
  struct Case {
    fs::path path;
    const char* message;
  };
  const Case cases[] = {
      {Out("missing") / "song.wav", "Couldn't save sample.\nCheck if the filename or filelocation is valid"},
      {fullDisk, "Couldn't save sample.\nCheck if there's still enough diskspace left and try again"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    platform.dialogs().Answer(ScriptedAnswer::Text("1"));
    platform.dialogs().Answer(ScriptedAnswer::Path(c.path.string()));
    if (fs::exists(c.path)) platform.dialogs().Answer(ScriptedAnswer::Yes());
    ChooseFileMenuRow(kExportRow);
    const AskedDialog& told = platform.dialogs().Asked().back();
    EXPECT_EQ(told.title, "Quavrel error!");
    EXPECT_EQ(told.text, c.message);
    EXPECT_EQ(told.icon, platform::MessageIcon::Warning);
  }
  EXPECT_FALSE(fs::exists(Out("missing")));
  // The link full.wav may stay in the folder, so only names containing ".tmp" are looked for.
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// The sound device's notices are handled while the song renders, and they do
// not disturb what is rendered: the file is the same as one rendered alone.
// (Each export starts from the wave phases the last one left, so each file
// comes from an editor of its own.)
TEST_F(WavExport, SoundNoticesDuringTheRenderLeaveTheFileAsRenderedAlone) {
  // Kept as a lambda so that the second editor gets exactly the same song as the first; any
  // difference between the files then comes from the rendering.
  const auto arrange = [&] {
    ChoosePattern(1);
    PressEntry(1, 10);
    Insert();
    MakePatternOneAudible();
  };
  arrange();
  Export("2", Out("quiet.wav").string());
  const std::vector<std::uint8_t> alone = FileBytes(Out("quiet.wav"));
  ASSERT_EQ(alone.size(), 44u + 2 * 176400u);
  // At least one byte of sound must differ from zero, or two silent files would match and prove
  // nothing.
  EXPECT_NE(std::count(alone.begin() + 44, alone.end(), 0), static_cast<std::ptrdiff_t>(alone.size() - 44))
      << "the song sounds";

  // The same as the engine renders it by itself.
  plinket::Engine fresh;
  // Only the song is copied. The fresh engine brings its own playing state, and its output stage
  // is set up before it renders.
  fresh.song = engine->song;
  plinket::InitOutputStage(fresh);
  plinket::VectorSink sink;
  ASSERT_TRUE(plinket::RenderWav(fresh, sink, 2));
  EXPECT_EQ(sink.bytes, alone);

  EndEditor();
  engine = std::make_unique<plinket::Engine>();
  StartEditor();
  PressStart();
  arrange();
  int notices = 0;
  // Each progress step delivers one sound notice in the middle of the render; a negative result is
  // not counted.
  platform.dialogs().OnProgress([&](int) {
    if (platform.sound().DeliverNext() >= 0) ++notices;
  });
  PressPlayStop();  // playing when the export starts
  Export("2", Out("busy.wav").string());
  // The callback refers to the local `notices`, so it is removed while that variable still exists.
  platform.dialogs().OnProgress({});
  // Without a single notice delivered, the comparison below would only repeat the quiet case.
  EXPECT_GT(notices, 0);
  EXPECT_EQ(FileBytes(Out("busy.wav")), alone);
  EXPECT_FALSE(engine->clock.playing);
}

}  // namespace
}  // namespace quavrel::shell::testing
