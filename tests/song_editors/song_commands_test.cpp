// LOAD SONG, SAVE SONG and SAVE SONG AS from the sequencer's file menu, and a
// song named on the command line: a song arranged with the mouse survives a
// save and a load into a fresh editor; failed saves keep the old file and
// every message; a broken file costs nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/byte_io.h"
#include "engine/song_file.h"
#include "song_editors/song_commands.h"
#include "sequencer_test_support.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;
using platform::AskedDialog;
using platform::DialogKind;
using platform::ScriptedAnswer;

// Drives the song commands through a scripted set of dialogs: a test queues the answers, picks a
// zero-based row of the file menu, then looks at the dialogs that were recorded, the files on disk
// and the engine's song. Songs are compared in their written form, so memory and file can be held
// against each other byte for byte. The current song path in the editor state ties the commands
// together: saving under a name and loading set it, SAVE SONG relies on it, and the failure tests
// check when it is kept and when it is cleared.
constexpr int kLoadRow = 2, kSaveRow = 4, kSaveAsRow = 5;
const char* const kCannotCreate = "Couldn't save song.\nCheck if the filename or filelocation is valid";
const char* const kWriteFailed = "Couldn't save song.\nCheck if there's still enough diskspace left and try again";

// Goes through the engine's own writer, so two songs count as equal when their files would be
// equal; anything the writer leaves out is not compared.
std::vector<std::uint8_t> SongBytes(const plinket::Engine& e) {
  plinket::VectorSink sink;
  plinket::WriteSong(e.song, sink);
  return sink.bytes;
}

class SongCommands : public SequencerSession {
 protected:
  void SetUp() override {
    SequencerSession::SetUp();
    // The songs get a folder of their own, so that FolderContents can be checked against an exact
    // list and a stray temporary file shows up.
    songs = folder.Path() / "songs";
    fs::create_directory(songs);
  }
  void SaveAs(const std::string& path) {
    // The answer has to be queued before the row is chosen, because the command asks while it
    // runs. Only the path is queued: for a file or folder that already exists, the caller must
    // queue a Yes as well.
    platform.dialogs().Answer(ScriptedAnswer::Path(path));
    ChooseFileMenuRow(kSaveAsRow);
  }
  void Load(const std::string& path) {
    platform.dialogs().Answer(ScriptedAnswer::Path(path));
    ChooseFileMenuRow(kLoadRow);
  }
  // Handed out by reference so that tests can also set or clear the path without going through a
  // dialog.
  std::string& SongPath() { return window->Editor<SongFileState>().currentSongPath; }
  // The messages asked since `from`.
  std::vector<AskedDialog> AskedSince(size_t from) {
    // `from` must be a count taken earlier with AskedCount, never more than the present size. The
    // result is a copy, so it stays usable when more dialogs are asked.
    const auto& all = platform.dialogs().Asked();
    return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
  }
  size_t AskedCount() { return platform.dialogs().Asked().size(); }
  // Files beside the songs, temporaries included.
  std::vector<std::string> FolderContents() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(songs)) names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so the names are sorted before
    // they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Two patterns on two channels, 140 BPM, SWING, a loop mark.
  void ArrangeASong() {
    // Insert puts the new entry in front of the pressed one. That is why the start-up PAT1 of
    // channel 1 ends up at position 1, behind EMPTY, and why the second insert on channel 2 lands
    // between PAT1 (32) and EMPTY.
    ChoosePattern(1);          // PAT1
    ChoosePatternLength(3);    // 32 rows
    PressEntry(1, 10);
    Insert();                  // channel 2: PAT1 (32), then EMPTY
    ChoosePatternLength(7);    // 64
    PressEntry(1, 40);
    Insert();                  // channel 2: PAT1 (32), PAT1 (64)
    ChoosePattern(0);
    PressEntry(0, 10);
    Insert();                  // channel 1: EMPTY, then the start-up PAT1
    ShowSubsongSettings();
    DragNumber(18, 256, 20);   // 140 BPM
    ChooseRow(168, 192, 72, 2, 4);  // SWING
    ClickWidget(216, 244, 24, 24);  // loop mark one step later
  }
  fs::path songs;
};

TEST_F(SongCommands, AnArrangedSongComesBackWhole) {
  ArrangeASong();
  const std::string path = (songs / "first").string();
  SaveAs(path);
  const AskedDialog& dialog = LastAsked();
  EXPECT_EQ(dialog.kind, DialogKind::SaveFile);
  ASSERT_EQ(dialog.filters.size(), 2u);
  EXPECT_EQ(dialog.filters[0].label, "Quavrel Song (*.zvs)");
  EXPECT_EQ(dialog.filters[0].patterns, std::vector<std::string>{"*.zvs"});
  EXPECT_EQ(dialog.filters[1].label, "All Files (*.*)");
  EXPECT_EQ(dialog.defaultExtension, ".zvs");
  ASSERT_TRUE(fs::exists(path + ".zvs")) << "the default extension is added";
  EXPECT_EQ(SongPath(), path + ".zvs");
  // Taken before the editor ends, as the reference for both the file and the song loaded later.
  const std::vector<std::uint8_t> saved = SongBytes(*engine);
  EXPECT_EQ(FileBytes(path + ".zvs"), saved);
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"first.zvs"}) << "no temporary file is left";

  // Assigning a new engine destroys the old one, so the editor working on it is ended first and
  // another is started on the new engine.
  EndEditor();
  engine = std::make_unique<plinket::Engine>();
  StartEditor();
  PressStart();
  // Any value other than 0 will do: it makes the later check for 0 prove that loading reset the
  // state.
  State().firstShownPosition = 3;
  Load(path + ".zvs");
  EXPECT_EQ(LastAsked().kind, DialogKind::OpenFile);
  EXPECT_EQ(LastAsked().filters.size(), 2u);
  EXPECT_EQ(SongBytes(*engine), saved) << "every field of every record";
  // The byte comparison would also pass if none of the mouse edits had taken effect, so the edited
  // values are checked by name too.
  EXPECT_EQ(Subsong().bpm, 140);
  EXPECT_EQ(Subsong().groove, 2);
  EXPECT_EQ(Subsong().loopRow, 8);
  EXPECT_EQ(Entry(1, 0), (plinket::OrderEntry{1, 32}));
  EXPECT_EQ(Entry(1, 1), (plinket::OrderEntry{1, 64}));
  EXPECT_EQ(Entry(0, 1), (plinket::OrderEntry{1, 64}));
  EXPECT_EQ(State().firstShownPosition, 0) << "loading resets the editor state";
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  EXPECT_EQ(SongPath(), path + ".zvs");

  // SAVE SONG writes to the path of the song loaded, without asking.
  Subsong().bpm = 150;
  const size_t asked = AskedCount();
  ChooseFileMenuRow(kSaveRow);
  EXPECT_EQ(AskedCount(), asked);
  // The file held 140 BPM until now and memory holds 150, so the two can only match if SAVE SONG
  // really wrote.
  EXPECT_EQ(FileBytes(path + ".zvs"), SongBytes(*engine));
}

TEST_F(SongCommands, SaveSongWithoutAPathAsksLikeSaveAs) {
  // Starts playback, so that the check further down has something that must have been stopped.
  PressPlayStop();
  platform.dialogs().Answer(ScriptedAnswer::Cancel());
  ChooseFileMenuRow(kSaveRow);
  EXPECT_EQ(LastAsked().kind, DialogKind::SaveFile);
  EXPECT_FALSE(engine->clock.playing) << "playback is stopped";
  EXPECT_EQ(window->CurrentPage(), PageKind::Sequencer);
  EXPECT_TRUE(SongPath().empty());
}

// NEW song forgets the file: SAVE SONG then asks for a name instead of writing
// the empty song over the last one.
TEST_F(SongCommands, AfterNewSongSaveSongAsksForAName) {
  // Only the path is set; no such file is created. If it exists at the end, SAVE SONG wrote to the
  // forgotten path.
  SongPath() = (songs / "kept.zvs").string();
  platform.dialogs().Answer(ScriptedAnswer::Yes());
  ChooseFileMenuRow(0);  // NEW
  EXPECT_TRUE(SongPath().empty());
  platform.dialogs().Answer(ScriptedAnswer::Cancel());
  ChooseFileMenuRow(kSaveRow);
  EXPECT_EQ(LastAsked().kind, DialogKind::SaveFile);
  EXPECT_FALSE(fs::exists(songs / "kept.zvs"));
}

TEST_F(SongCommands, EverySaveFailureIsToldAndCostsNothing) {
  struct Case {
    std::string path;
    const char* message;
    // Applies to SAVE SONG AS only: a path that could not be created is dropped, while one that
    // opened but failed during writing stays current. SAVE SONG keeps its path in both cases.
    bool pathKept;
  };
  const fs::path folderNamedLikeASong = songs / "folder.zvs";
  fs::create_directory(folderNamedLikeASong);
  // A full disk: a name that leads to /dev/full (a name without an extension
  // would get ".zvs" added).
  const fs::path fullDisk = songs / "full.zvs";
  // Opening /dev/full succeeds and writing to it fails for lack of space, which leads to the write
  // message and not to the one about creating the file.
  fs::create_symlink("/dev/full", fullDisk);
  const Case cases[] = {
      {(songs / "missing-folder" / "song.zvs").string(), kCannotCreate, false},
      {folderNamedLikeASong.string(), kCannotCreate, false},
      {fullDisk.string(), kWriteFailed, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // SAVE SONG AS (an existing file or folder is replaced after a Yes; a
    // device is written as it is named, without the question).
    size_t from = AskedCount();
    // Both checks follow symbolic links, so the link to /dev/full counts as neither file nor
    // folder. Of the three cases only folder.zvs gives true.
    const bool exists = fs::is_regular_file(c.path) || fs::is_directory(c.path);
    if (exists) platform.dialogs().Answer(ScriptedAnswer::Path(c.path)), platform.dialogs().Answer(ScriptedAnswer::Yes());
    else platform.dialogs().Answer(ScriptedAnswer::Path(c.path));
    ChooseFileMenuRow(kSaveAsRow);
    std::vector<AskedDialog> asked = AskedSince(from);
    // For folder.zvs these are the save dialog, the question about replacing and the error, 3 in
    // all; the other two cases skip the question and give 2.
    ASSERT_EQ(asked.size(), exists ? 3u : 2u);
    EXPECT_EQ(asked.back().title, "Quavrel Error!");
    EXPECT_EQ(asked.back().text, c.message);
    EXPECT_EQ(asked.back().icon, platform::MessageIcon::Warning);
    EXPECT_EQ(SongPath(), c.pathKept ? c.path : "") << "a path that cannot be created is forgotten";
    // SAVE SONG on the same path.
    SongPath() = c.path;
    from = AskedCount();
    ChooseFileMenuRow(kSaveRow);
    asked = AskedSince(from);
    ASSERT_EQ(asked.size(), 1u) << "no dialog, only the message";
    EXPECT_EQ(asked[0].text, c.message);
    EXPECT_EQ(SongPath(), c.path) << "SAVE SONG keeps the path";
    // Lets the next case start without a current path, as the first one did.
    SongPath().clear();
  }
  EXPECT_EQ(FolderContents(), (std::vector<std::string>{"folder.zvs", "full.zvs"})) << "nothing else was left there";
  // is_symlink looks at the link itself: the save must write through it and not put a regular file
  // in its place.
  EXPECT_TRUE(fs::is_symlink(fullDisk));
}

// A full disk for a regular file: the process may not write past a few bytes.
class FileSizeLimit {
 public:
  // Exceeding the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write returns an error instead, and the save code can report it.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is lifted before the old signal handling returns, so no write can meet the limit
    // with the default action in force. Both settings belong to the whole process, so an object of
    // this class should live only around the save under test.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(SongCommands, AFailedWriteLeavesThePreviousFileAsItWas) {
  const fs::path path = songs / "kept.zvs";
  SaveAs(path.string());
  const std::vector<std::uint8_t> before = FileBytes(path);
  ASSERT_FALSE(before.empty());
  // Makes memory differ from the file, so that unchanged bytes on disk show the old song and not a
  // successful save.
  Subsong().bpm = 99;
  {
    // The save fails only because the song needs more than 4096 bytes. The braces end the limit
    // before the files are checked.
    FileSizeLimit full(4096);
    ChooseFileMenuRow(kSaveRow);
  }
  EXPECT_EQ(LastAsked().text, kWriteFailed);
  EXPECT_EQ(FileBytes(path), before) << "the old song is untouched";
  EXPECT_EQ(FolderContents(), std::vector<std::string>{"kept.zvs"}) << "no temporary file is left";
  EXPECT_EQ(Subsong().bpm, 99) << "the song in memory stays";
}

TEST_F(SongCommands, AFileThatIsNoSongCostsNothing) {
  ArrangeASong();
  const std::string good = (songs / "good.zvs").string();
  SaveAs(good);
  const std::vector<std::uint8_t> song = SongBytes(*engine);
  std::vector<std::uint8_t> truncated = FileBytes(good);
  truncated.resize(truncated.size() / 2);
  std::vector<std::uint8_t> newer = FileBytes(good);
  // The version is stored low byte first: 0x0D82 is 13 * 256 + 130 = 3458. `older` is copied from
  // this one and keeps the 0x0D, so 0x0D7F gives 13 * 256 + 127 = 3455.
  newer[0] = 0x82;  // version 3458
  newer[1] = 0x0D;
  std::vector<std::uint8_t> older = newer;
  older[0] = 0x7F;  // 3455
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Case cases[] = {{"truncated.zvs", truncated}, {"newer.zvs", newer}, {"older.zvs", older}, {"empty.zvs", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path bad = songs / c.name;
    WriteFileBytes(bad, c.bytes);
    Load(bad.string());
    EXPECT_EQ(LastAsked().title, "");
    EXPECT_EQ(LastAsked().text, "Could not init Quavrel song");
    EXPECT_EQ(LastAsked().icon, platform::MessageIcon::None);
    EXPECT_EQ(LastAsked().buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(SongBytes(*engine), song) << "the song in memory stays";
    // A file that opens but holds no song leaves the path alone, unlike one that cannot be opened,
    // which clears it. Every case therefore starts from the same good song and path.
    EXPECT_EQ(SongPath(), good) << "and so does the file it belongs to";
    EXPECT_EQ(State().showAllChannels, 0) << "the editor state too";
  }
}

TEST_F(SongCommands, AFileThatCannotBeOpenedLeavesThePageAsItWas) {
  // Set only so that its clearing can be seen; nothing is read from or written to it.
  SongPath() = "/somewhere/else.zvs";
  PressPlayStop();
  Load((songs / "missing.zvs").string());
  EXPECT_EQ(LastAsked().title, "Quavrel Error!");
  EXPECT_EQ(LastAsked().text, "Couldn't load song");
  EXPECT_EQ(LastAsked().icon, platform::MessageIcon::Warning);
  EXPECT_TRUE(SongPath().empty());
  EXPECT_FALSE(engine->clock.playing);
  Load(songs.string());  // a folder
  EXPECT_EQ(LastAsked().text, "Couldn't load song");
  platform.dialogs().Answer(ScriptedAnswer::Cancel());
  const size_t asked = AskedCount();
  ChooseFileMenuRow(kLoadRow);
  // The one dialog added is the file chooser itself; an error message would make it two.
  EXPECT_EQ(AskedCount(), asked + 1) << "a cancelled dialog says nothing more";
}

TEST_F(SongCommands, ASongNamedOnTheCommandLineOpensWithTheEditor) {
  ArrangeASong();
  const std::string path = (songs / "opened.zvs").string();
  SaveAs(path);
  const std::vector<std::uint8_t> song = SongBytes(*engine);
  EndEditor();

  engine = std::make_unique<plinket::Engine>();
  StartEditor();
  EXPECT_TRUE(OpenSongAtStartup(*window, path));
  EXPECT_EQ(SongBytes(*engine), song);
  EXPECT_EQ(window->CurrentPage(), PageKind::StartPage);
  EXPECT_EQ(SongPath(), path);
  // Leaving the start page must not replace the song already opened, hence the look at the BPM
  // afterwards.
  PressStart();
  EXPECT_EQ(Subsong().bpm, 140);

  const std::vector<std::uint8_t> kept = SongBytes(*engine);
  const fs::path notASong = songs / "notes.txt";
  WriteFileBytes(notASong, {'h', 'e', 'l', 'l', 'o'});
  // A missing file, a folder and a readable file with other content: each must return false, name
  // its path on stderr and leave the song alone.
  for (const fs::path& bad : {songs / "missing.zvs", songs, notASong}) {
    SCOPED_TRACE(bad.string());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(OpenSongAtStartup(*window, bad));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find(bad.string()), std::string::npos) << said;
    EXPECT_EQ(SongBytes(*engine), kept);
  }
  // notes.txt was tried last, and its failure shows the same message as LOAD SONG gives for a file
  // that holds no song.
  EXPECT_EQ(platform.dialogs().Asked().back().text, "Could not init Quavrel song");
}

}  // namespace
}  // namespace quavrel::shell::testing
