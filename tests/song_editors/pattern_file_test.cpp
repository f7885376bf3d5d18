// Pattern files (.zvp) through the pattern editor's file menu: what loads, what
// is refused with which message, what a save writes and what a failed save leaves.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "pattern_editor_session.h"
#include "pattern_harness.h"
#include "engine/song_file.h"
#include "song_editors/pattern_file.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedAnswer;

constexpr int kLoadRow = 2, kSaveRow = 4;

// The tests count on the session's start: two patterns, the second (index 1) shown. Dialog answers
// are queued before the menu press that opens the dialog.
class PatternFile : public PatternEditorSession {
 protected:
  // 320 bytes of rows (row r's note r + 1) followed by `tail`.
  static std::vector<std::uint8_t> Image(const std::string& tail) {
    // 64 rows of 5 bytes make 320. Only the first byte of a row is set, so row 63 puts 64 at
    // offset 315 and bytes 316 to 319 stay zero.
    std::vector<std::uint8_t> bytes(320, 0);
    for (int r = 0; r < 64; ++r) bytes[static_cast<size_t>(5 * r)] = static_cast<std::uint8_t>(r + 1);
    // The tail is copied by its length, so zeros inside it survive; callers that want a closing
    // zero pass the length, as in std::string("Pat2", 5).
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  }
  void Load(const fs::path& path) {
    platform.dialogs().Answer(ScriptedAnswer::Path(path.string()));
    ChooseFileMenuRow(kLoadRow);
  }
  void Save(const fs::path& path) {
    // Queues one answer, enough for a path where no file exists; replacing a file needs a Yes
    // queued after the path, which the tests do themselves.
    platform.dialogs().Answer(ScriptedAnswer::Path(path.string()));
    ChooseFileMenuRow(kSaveRow);
  }
  // The error messages shown, in order.
  std::vector<std::string> Messages() {
    // Goes through the dialogs asked since the session began, so earlier errors stay in the list
    // and callers compare its size before and after.
    std::vector<std::string> texts;
    for (const platform::AskedDialog& d : platform.dialogs().Asked()) {
      if (d.kind != platform::DialogKind::Message || d.title != "Quavrel Error!") continue;
      EXPECT_EQ(d.icon, platform::MessageIcon::Warning);
      texts.push_back(d.text);
    }
    return texts;
  }
};

// ---- loading ----

TEST_F(PatternFile, WhatLoadsAndWhatIsRefused) {
  // A file needs the 320 bytes of rows and at least one more. The name is what follows the rows,
  // less the file's last byte and ended by the first zero: "ABCDE" gives ABCD, and the lone "X"
  // gives an empty name.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;  // null: loads
    std::string name;
  } cases[] = {
      {"empty file", {}, "Pattern isn't valid...", ""},
      {"319 bytes", std::vector<std::uint8_t>(319, 7), "Pattern isn't valid...", ""},
      {"exactly the rows", Image(""), "Pattern isn't valid...", ""},
      {"321 bytes: an empty name", Image("X"), nullptr, ""},
      {"325 bytes as saved", Image(std::string("Pat2", 5)), nullptr, "Pat2"},
      {"last byte not zero: cut off", Image("ABCDE"), nullptr, "ABCD"},
      {"a zero inside the name ends it", Image(std::string("AB\0CD\0", 6)), nullptr, "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = folder.Path() / "case.zvp";
    WriteFile(file, c.bytes);
    // The cases share one session and a loaded one adds a pattern, so the counts are taken afresh:
    // the first loading case finds 2 patterns, the next 3.
    const int before = PatternCount(), current = Current();
    const size_t asked = Messages().size();
    Load(file);
    EXPECT_EQ(window->CurrentPage(), PageKind::PatternEditor);
    if (c.message) {
      ASSERT_EQ(Messages().size(), asked + 1);
      EXPECT_EQ(Messages().back(), c.message);
      EXPECT_EQ(PatternCount(), before) << "song unchanged";
      EXPECT_EQ(Current(), current);
    } else {
      EXPECT_EQ(Messages().size(), asked);
      ASSERT_EQ(PatternCount(), before + 1);
      EXPECT_EQ(Current(), before) << "the new last pattern is shown";
      EXPECT_EQ(engine->song.patternNames.back(), c.name);
      // Compares the pattern's memory with the file's first 320 bytes, so this also holds the
      // struct to that size.
      EXPECT_EQ(BytesOf(PatternAt(before)), std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.begin() + 320));
    }
  }
}

TEST_F(PatternFile, AFileThatCannotBeOpenedOrReadLeavesTheSongAsItWas) {
  Load(folder.Path() / "missing.zvp");
  Load(folder.Path());  // a folder opens but cannot be read
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Couldn't load pattern", "Couldn't load pattern"}));
  EXPECT_EQ(PatternCount(), 2) << "a read error adds no empty pattern";
  EXPECT_EQ(Current(), 1);
}

TEST_F(PatternFile, AHugeFileLoadsWithItsNameCutAndIsNotReadToItsEnd) {
  // 4 GiB and a little, sparse: only its first blocks exist on the disk.
  const fs::path file = folder.Path() / "huge.zvp";
  const std::vector<std::uint8_t> head = Image(std::string(300, 'A') + "B");
  WriteFile(file, head);
  // Growing the file fills it with zeros. The length modulo 2^32 is 321, so a reader that kept it
  // in 32 bits would take the file for one with an empty name.
  fs::resize_file(file, (std::uintmax_t{1} << 32) + 321);
  Load(file);
  EXPECT_TRUE(Messages().empty());
  ASSERT_EQ(PatternCount(), 3);
  EXPECT_EQ(engine->song.patternNames[2], std::string(kMaxPatternFileName, 'A'));
  EXPECT_EQ(BytesOf(PatternAt(2)), std::vector<std::uint8_t>(head.begin(), head.begin() + 320));
}

TEST_F(PatternFile, TheReaderNeverReadsPastTheNameLimit) {
  // A pipe that never ends: the reader must stop on its own.
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::vector<std::uint8_t> head = Image(std::string(4000, 'N'));
  // The 4320 bytes must fit the pipe's buffer: nothing reads yet, and a full pipe would block the
  // test here.
  ASSERT_EQ(write(fds[1], head.data(), head.size()), static_cast<ssize_t>(head.size()));
  std::FILE* in = fdopen(fds[0], "rb");
  // With the write end open there is no end of file, so a reader that asks for more than was
  // written hangs the test instead of failing an expectation.
  const PatternRead read = ReadPatternStream(in);  // the write end stays open
  EXPECT_EQ(read.status, PatternReadStatus::Loaded);
  EXPECT_EQ(read.contents.name, std::string(kMaxPatternFileName, 'N'));
  // Closes fds[0] too, which the stream took over from fdopen.
  std::fclose(in);
  close(fds[1]);
}

TEST_F(PatternFile, ASongWithTheMostPatternsASongFileKeepsTakesNoMore) {
  const fs::path file = folder.Path() / "one.zvp";
  WriteFile(file, Image(std::string("One", 4)));
  // Patterns and names are parallel lists, so both grow to the limit together.
  engine->song.patterns.resize(plinket::kMaxPatterns);
  engine->song.patternNames.resize(plinket::kMaxPatterns, "P");
  Load(file);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Couldn't load pattern"});
  PressNew();
  EXPECT_EQ(PatternCount(), plinket::kMaxPatterns);
}

TEST_F(PatternFile, CancellingTheLoadDialogStillRebuildsThePageAndStopsPlayback) {
  PressPlayStop();
  ASSERT_EQ(engine->clock.playing, 1);
  window->Widgets().RemoveWidgets(2103, 2103);  // gone until the page is built again
  platform.dialogs().Answer(ScriptedAnswer::Cancel());
  ChooseFileMenuRow(kLoadRow);
  EXPECT_NE(window->Widgets().FindWidget(2103), nullptr);
  EXPECT_EQ(engine->clock.playing, 0);
  EXPECT_EQ(PatternCount(), 2);
  const platform::AskedDialog& asked = platform.dialogs().Asked().back();
  EXPECT_EQ(asked.kind, platform::DialogKind::OpenFile);
  EXPECT_EQ(asked.filters.at(1).label, "All Files (*.*)");
  EXPECT_EQ(asked.filters.at(1).patterns, std::vector<std::string>{"*"});
}

// ---- saving ----

TEST_F(PatternFile, SavingWritesTheRowsTheNameAndAZeroAndLeavesNoTemporaryFile) {
  // Sets the last row, so that rows cut off at the end would show in the comparison.
  RowAt(1, 63) = plinket::PatternRow{70, 71, 1, -5, 1};
  const fs::path file = folder.Path() / "out.zvp";
  WriteFile(file, std::vector<std::uint8_t>(1000, 0xEE));  // an older file, replaced
  platform.dialogs().Answer(ScriptedAnswer::Path(file.string()));
  platform.dialogs().Answer(ScriptedAnswer::Yes());  // replace it
  ChooseFileMenuRow(kSaveRow);
  // 320 bytes of rows and 5 of name and zero make 325, so leftovers of the older 1000 bytes would
  // show.
  std::vector<std::uint8_t> expected = BytesOf(PatternAt(1));
  for (char c : std::string("Pat1", 5)) expected.push_back(static_cast<std::uint8_t>(c));
  EXPECT_EQ(FileBytes(file), expected);
  int files = 0;
  // Adds 1 for an entry not ending in .tga, so a temporary file left beside out.zvp would raise
  // the count to 2.
  for (const auto& entry : fs::directory_iterator(folder.Path())) files += entry.path().extension() != ".tga";
  EXPECT_EQ(files, 1) << "only out.zvp beside the skin";
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PatternFile, ASaveThatFailsSaysSoAndLosesNothing) {
  RowAt(1, 0).note = 40;
  const plinket::Pattern before = PatternAt(1);
  Save(folder.Path() / "no such folder" / "x.zvp");
  // A full disk: the name (with the extension the dialog would add) leads to /dev/full.
  const fs::path full = folder.Path() / "full.zvp";
  // /dev/full can be opened but answers writes with a no-space error, unlike the missing folder
  // above, where there is nothing to open.
  fs::create_symlink("/dev/full", full);
  platform.dialogs().Answer(ScriptedAnswer::Path(full.string()));
  platform.dialogs().Answer(ScriptedAnswer::Yes());  // it exists: replace it
  ChooseFileMenuRow(kSaveRow);
  // The link is still a link, so the failed save neither deleted it nor put a file in its place.
  EXPECT_TRUE(fs::is_symlink(full));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Couldn't save pattern", "Couldn't save pattern"}));
  EXPECT_FALSE(fs::exists(folder.Path() / "no such folder"));
  EXPECT_EQ(PatternAt(1), before);
  EXPECT_EQ(PatternCount(), 2);
  EXPECT_EQ(window->CurrentPage(), PageKind::PatternEditor);
}

TEST_F(PatternFile, CancellingTheSaveDialogChangesNothing) {
  platform.dialogs().Answer(ScriptedAnswer::Cancel());
  ChooseFileMenuRow(kSaveRow);
  EXPECT_TRUE(Messages().empty());
  int files = 0;
  for (const auto& entry : fs::directory_iterator(folder.Path())) files += entry.path().extension() != ".tga";
  EXPECT_EQ(files, 0);
}

// ---- the fuzzer's fixtures ----

TEST(PatternFileFuzzRegression, FixturesReplayWithoutFault) {
  std::vector<fs::path> fixtures;
  for (const auto& entry : fs::directory_iterator(QUAVREL_PATTERN_FUZZ_DATA))
    if (entry.path().extension() == ".zvp") fixtures.push_back(entry.path());
  // Directory order is unspecified; sorting replays the fixtures in the same order on each run.
  std::sort(fixtures.begin(), fixtures.end());
  // An empty folder would let the loop below pass without testing anything.
  ASSERT_FALSE(fixtures.empty());
  for (const fs::path& f : fixtures) {
    SCOPED_TRACE(f.filename().string());
    const std::vector<std::uint8_t> image = PatternEditorSession::FileBytes(f);
    fuzz::ExercisePatternImage(image.data(), image.size());  // aborts on a broken promise
  }
}

}  // namespace
}  // namespace quavrel::shell::testing
