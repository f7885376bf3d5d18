// Instrument files as a user saves and loads them from the instrument page's
// menu, and the files the reader refuses or mends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/song_file.h"
#include "instrument_harness.h"
#include "instrument_page_session.h"
#include "sound_editors/instrument_file.h"
#include "sound_editors/instrument_page.h"
#include "sound_editors/sound_editing.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedAnswer;
using Bytes = std::vector<std::uint8_t>;

// Size of the fixed part of an instrument file. Sample data, when there is any, starts at this
// offset, so a file without a sample is exactly this long.
constexpr size_t kRecord = sizeof(plinket::InstrumentRecord);
// Rows of the file menu on the instrument page, counted from 0.
constexpr int kSaveRow = 4, kLoadRow = 2;

// A file that can't be opened gives an empty vector and no error, so check the size before looking
// at bytes by offset.
Bytes FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces what the file held before, so one name can serve a whole table of cases. The stream
// closes on return, which puts the bytes on disk before a load reads them.
void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Copies the record part of an instrument as it lies in memory. The sample points are held outside
// it, so two instruments with different samples can still compare equal here.
Bytes RecordBytes(const plinket::InstrumentRecord& record) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
  return Bytes(p, p + kRecord);
}

// A file as another copy of the program may have written it: the record with
// `version`, then `sampleBytes` bytes of sample data when `flagged`.
Bytes InstrumentFile(std::int16_t version, std::int32_t sampleBytes, bool flagged = true) {
  plinket::Instrument ins = plinket::DefaultInstrument("Pluck");
  ins.version = version;
  ins.sampleDataFlag = flagged ? 0xDEADBEEF : 0;  // any non-zero value flags the data
  // The size counts bytes, not points: 1000 here loads as 500 points of 16 bits. It is written
  // even when the flag is 0.
  ins.sampleSize = sampleBytes;
  ins.sampleLoop = 1;
  ins.sampleBidi = 1;
  // The start, loop start and end differ from each other and from the values a reset gives, so a
  // test can tell kept points from fresh ones.
  ins.sampleStart = 10;
  ins.sampleLoopStart = 20;
  ins.sampleEnd = 30;
  ins.sampleShare = 3;
  Bytes bytes = RecordBytes(ins);
  // The bytes count up from 0 and wrap after 255. A negative size adds none, which leaves a
  // flagged record with nothing after it.
  for (std::int32_t i = 0; flagged && i < sampleBytes; ++i) bytes.push_back(static_cast<std::uint8_t>(i));
  return bytes;
}

// Saves and loads through the page's own file menu, with the answer to the file dialog scripted
// beforehand. Files go into a folder that starts out empty, so a test can also show that nothing
// was written.
class InstrumentFiles : public InstrumentPageSession {
 protected:
  // The base set-up goes first: it leaves the start page and opens the instrument page, whose menu
  // Save and Load work.
  void SetUp() override {
    InstrumentPageSession::SetUp();
    dir = folder.Path() / "instruments";
    fs::create_directory(dir);
  }

  void Save(const fs::path& path) {
    // The answer must be waiting before the menu row is chosen, because the dialog opens and is
    // answered while that choice is being handled.
    platform.dialogs().Answer(ScriptedAnswer::Path(path.string()));
    ChooseFileMenuRow(kSaveRow);
  }
  void Load(const fs::path& path) {
    platform.dialogs().Answer(ScriptedAnswer::Path(path.string()));
    ChooseFileMenuRow(kLoadRow);
  }
  // Loads bytes written to a file of that name.
  void LoadBytes(const Bytes& bytes, const std::string& name = "in.zvi") {
    WriteFile(dir / name, bytes);
    Load(dir / name);
  }
  // Needs at least one dialog to have been asked, since back() on an empty list is undefined.
  // ExpectError checks that first.
  const platform::AskedDialog& LastAsked() { return platform.dialogs().Asked().back(); }
  // Looks at the latest dialog only, so after a refused load it must find the message and not the
  // file dialog before it. A failed ASSERT leaves this helper but not the test that called it.
  void ExpectError(const std::string& text) {
    ASSERT_FALSE(platform.dialogs().Asked().empty());
    EXPECT_EQ(LastAsked().kind, platform::DialogKind::Message);
    EXPECT_EQ(LastAsked().title, "Quavrel Error!");
    EXPECT_EQ(LastAsked().icon, platform::MessageIcon::Warning);
    EXPECT_EQ(LastAsked().text, text);
  }
  // A fresh song, as the sequencer's NEW makes it, with the instrument page shown.
  void NewSong() {
    // Leaves the instrument page first, because row 0 of the file menu there adds an instrument
    // instead of starting a new song.
    ClickWidget(82, 0, 16, 24);
    platform.dialogs().Answer(ScriptedAnswer::Yes());
    ChooseFileMenuRow(0);
    OpenInstrumentPage();
  }

  fs::path dir;
};

TEST_F(InstrumentFiles, ASavedInstrumentLoadsIntoAFreshSongByteForByte) {
  // The user shapes an instrument (see the page sessions for each control).
  ClickWidget(120, 44, 40, 24);  // NEW
  Drag(210, 82, -24, 0);         // volume
  Drag(90, 96, 56, 0);           // finetune
  // The knob is turned to 60, and the stored length goes up to the next playable one, 64.
  TurnKnob(15, 206, 60);         // wave length 64
  Drag(94, 226, 0, 5);           // volume envelope speed
  Drag(94, 268, 0, -55);         // volume envelope loop
  for (int i = 0; i < 2; ++i) ClickWidget(136, 288, 24, 24);  // arpeggio
  // The view's corner is (3, 127) and its plot starts 7 right and 4 down. Moving 41 by 47 crosses
  // the 42 x 48 plot from its first column and row to its last.
  Drag(3 + 7, 127 + 4, 41, 47);  // a ramp into the timbre
  plinket::SetName(Current().name, "RAMP");
  // Taken before saving, so the file is compared with what the user made and not with anything
  // saving might have changed.
  const Bytes made = RecordBytes(Current());
  ASSERT_EQ(Current().waveLength, 64);

  Save(dir / "ramp.zvi");
  const platform::AskedDialog& asked = LastAsked();
  EXPECT_EQ(asked.kind, platform::DialogKind::SaveFile);
  EXPECT_EQ(asked.defaultExtension, ".zvi");
  ASSERT_EQ(asked.filters.size(), 2u);
  EXPECT_EQ(asked.filters[0].label, "Quavrel Instrument (*.zvi)");
  EXPECT_EQ(asked.filters[0].patterns, std::vector<std::string>{"*.zvi"});
  EXPECT_EQ(asked.filters[1].label, "All Files (*.*)");
  const Bytes file = FileBytes(dir / "ramp.zvi");
  // Must hold before the memcmp below, which reads four bytes at offset 512.
  ASSERT_EQ(file.size(), kRecord);
  EXPECT_EQ(file, made);
  EXPECT_EQ(std::memcmp(file.data() + 512, "\0\0\0\0", 4), 0) << "no sample data";

  NewSong();
  // The fresh song brings one instrument of its own, so the loaded one is appended as number 2.
  ASSERT_EQ(Count(), 1);
  Load(dir / "ramp.zvi");
  EXPECT_EQ(LastAsked().kind, platform::DialogKind::OpenFile);
  EXPECT_EQ(LastAsked().defaultExtension, ".zvi");
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(window->Shared().currentInstrument, 2);
  EXPECT_EQ(RecordBytes(Instrument(2)), file);
  EXPECT_EQ(RecordBytes(Instrument(1)), RecordBytes(plinket::DefaultInstrument()))
      << "the instrument that was there is unchanged";
  // Control 1620 is the wave length knob. A default instrument shows 256 there, so 64 proves that
  // the page was refreshed after the load.
  EXPECT_EQ(Value(1620), 64) << "the loaded instrument is shown";
}

TEST_F(InstrumentFiles, AnInstrumentTakesItsSampleAlong) {
  std::vector<std::int16_t> pcm(10000);
  // The products outgrow 16 bits and wrap: point 4681 is 32767 and point 4682 is -32762. The
  // sample therefore has values of both signs and high bytes that matter.
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(i * 7);
  // The engine counts instruments from 0, while Instrument() and the page count from 1, so this is
  // instrument 1.
  ASSERT_TRUE(plinket::SetSampleData(*engine, 0, pcm));
  // The last index of 10000 points, so bringing the points into range on load leaves it alone.
  Current().sampleEnd = 9999;
  Current().sampleLoop = 1;
  Save(dir / "sample.zvi");
  const Bytes file = FileBytes(dir / "sample.zvi");
  // 10000 points of two bytes each follow the record.
  ASSERT_EQ(file.size(), kRecord + 20000);
  EXPECT_EQ(std::memcmp(file.data() + 512, "\1\0\0\0", 4), 0) << "the sample flag written is 1";

  Load(dir / "sample.zvi");
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Instrument(2).sampleData, pcm);
  EXPECT_EQ(Instrument(2).sampleEnd, 9999);
  EXPECT_EQ(Instrument(2).sampleLoop, 1);
  EXPECT_EQ(Widget(1638).Y(), 288);
  EXPECT_EQ(Widget(1608).Alpha(), 64) << "shown as a sample instrument";
}

TEST_F(InstrumentFiles, ANameWithoutExtensionGetsZvi) {
  Save(dir / "bass");
  // file_size throws when the file is missing, so this also fails if the name was used without the
  // extension.
  EXPECT_EQ(fs::file_size(dir / "bass.zvi"), kRecord);
}

// The lock is held from before the dialog to the end; the sound device's notices
// are still handled inside the dialog, so a sounding note goes on being mixed.
TEST_F(InstrumentFiles, ANoteGoesOnSoundingWhileTheFileDialogIsOpen) {
  // A flat wave well away from zero gives a non-zero value wherever the note is reading it, so a
  // sounding note can't pass for silence.
  for (std::int16_t& point : Current().waves[0]) point = 12000;
  PressHardwareButton();
  bool heard = false;
  WriteFile(dir / "in.zvi", InstrumentFile(1235, 0, false));
  // The callback runs while the dialog is open. If no sound buffer is waiting, DeliverNext gives a
  // negative number and `heard` stays false, which fails the test below.
  platform.dialogs().Answer(ScriptedAnswer::Path((dir / "in.zvi").string()).WhileOpen([&] {
    const int played = platform.sound().DeliverNext();
    if (played < 0) return;
    for (const std::int16_t s : platform.sound().Contents(played)) heard |= s != 0;
  }));
  ChooseFileMenuRow(kLoadRow);
  EXPECT_TRUE(heard);
  EXPECT_EQ(Count(), 2);
}

TEST_F(InstrumentFiles, SavingNeedsAnInstrumentOfItsOwn) {
  // 0 means that no instrument is selected. Current() would then look up index -1 and throw, so
  // the number goes back to 1 before Current() is used again.
  window->Shared().currentInstrument = 0;
  ChooseFileMenuRow(kSaveRow);
  ExpectError("Select an instrument first to save!");

  window->Shared().currentInstrument = 1;
  // Any borrowed sample blocks saving by this field alone: the song has no instrument 2 to borrow
  // from.
  Current().sampleShare = 2;
  ChooseFileMenuRow(kSaveRow);
  ExpectError(
      "This instrument uses shared sample data so I can't save the instrument.\n"
      "You can only save these instruments by saving the total song!");
  for (const platform::AskedDialog& asked : platform.dialogs().Asked())
    EXPECT_EQ(asked.kind, platform::DialogKind::Message) << "no file dialog opened";
}

TEST_F(InstrumentFiles, SavingStopsPlaybackAndCancelWritesNothing) {
  PressPlayStop();
  // Checked first, because the 0 expected after the menu choice proves nothing unless the song was
  // playing.
  ASSERT_EQ(engine->clock.playing, 1);
  platform.dialogs().Answer(ScriptedAnswer::Cancel());
  ChooseFileMenuRow(kSaveRow);
  EXPECT_EQ(engine->clock.playing, 0);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(InstrumentFiles, AFailedSaveSaysSo) {
  // The folder "missing" was not created, so the file can't be opened for writing.
  Save(dir / "missing" / "x.zvi");
  ExpectError("Couldn't save instrument");
  if (fs::exists("/dev/full")) {  // a full disk
    Save("/dev/full");
    ExpectError("Couldn't save instrument");
  }
}

TEST_F(InstrumentFiles, AnOlderFileGetsFreshSamplePoints) {
  LoadBytes(InstrumentFile(1234, 1000));
  ASSERT_EQ(Count(), 2);
  const plinket::Instrument& loaded = Instrument(2);
  EXPECT_EQ(loaded.version, 1235) << "upgraded to the current layout";
  EXPECT_EQ(loaded.sampleStart, 0);
  EXPECT_EQ(loaded.sampleLoopStart, 0);
  // 1000 bytes make 500 points, so the fresh end is the last index, 499. The 10, 20 and 30 stored
  // in the file are dropped.
  EXPECT_EQ(loaded.sampleEnd, 499);
  EXPECT_EQ(loaded.sampleLoop, 0);
  EXPECT_EQ(loaded.sampleBidi, 0);
  EXPECT_EQ(loaded.sampleShare, 0);
  EXPECT_EQ(loaded.sampleData.size(), 500u);
  EXPECT_EQ(window->Shared().currentInstrument, 2);
}

TEST_F(InstrumentFiles, ACurrentFileKeepsItsSamplePointsButNeverBorrows) {
  LoadBytes(InstrumentFile(1235, 1000));
  ASSERT_EQ(Count(), 2);
  const plinket::Instrument& loaded = Instrument(2);
  EXPECT_EQ(loaded.sampleStart, 10);
  EXPECT_EQ(loaded.sampleLoopStart, 20);
  EXPECT_EQ(loaded.sampleEnd, 30);
  EXPECT_EQ(loaded.sampleLoop, 1);
  EXPECT_EQ(loaded.sampleBidi, 1);
  // The file says 3, a number that had meaning only in the song it came from. Kept, it would point
  // at an unrelated instrument of this song.
  EXPECT_EQ(loaded.sampleShare, 0);
  // The first two sample bytes are 0 and 1, and the low byte comes first.
  EXPECT_EQ(loaded.sampleData.front(), 0x0100);
}

TEST_F(InstrumentFiles, FilesThatAreRefusedAddNothing) {
  const std::string wrongVersion =
      "The instrument isn't saved with a compatible version of Quavrel or is not saved with "
      "Quavrel at all";
  Bytes cutInSample = InstrumentFile(1235, 1000);
  // The record announces 1000 bytes of sample data, but one of them is cut off.
  cutInSample.resize(kRecord + 999);
  // All 999 bytes are present, so only the odd count, which can't be split into 16-bit points, is
  // left as a reason to refuse.
  Bytes oddSample = InstrumentFile(1235, 999);
  Bytes shortRecord = InstrumentFile(1235, 0, false);
  shortRecord.pop_back();
  struct Case {
    const char* name;
    Bytes bytes;
    std::string message;
  } cases[] = {
      {"version 1236", InstrumentFile(1236, 0, false), wrongVersion},
      {"version 0", InstrumentFile(0, 0, false), wrongVersion},
      {"8711 bytes", shortRecord, "Couldn't load instrument"},
      {"empty", Bytes{}, "Couldn't load instrument"},
      {"ends inside its sample", cutInSample, "Couldn't load instrument"},
      {"odd sample size", oddSample, "Couldn't load instrument"},
      {"negative sample size", InstrumentFile(1235, -2), "Couldn't load instrument"},
  };
  // The cases share one song, so a case that wrongly added an instrument would also upset the
  // counts of those after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadBytes(c.bytes);
    ExpectError(c.message);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(window->Shared().currentInstrument, 1);
  }
  Load(dir / "no such file.zvi");
  ExpectError("Couldn't load instrument");
  EXPECT_EQ(Count(), 1);
}

TEST_F(InstrumentFiles, AFifoIsRefusedWithoutWaitingForAWriter) {
  // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
  // here, so a plain open would hang the test. Mode 0600 rules out missing permission as the
  // reason for the refusal.
  ASSERT_EQ(mkfifo((dir / "pipe.zvi").c_str(), 0600), 0);
  Load(dir / "pipe.zvi");
  ExpectError("Couldn't load instrument");
  EXPECT_EQ(Count(), 1);
}

// A hostile file cannot make the editors or the engine index outside a table:
// every field that selects a wave, table entry or point is brought into range.
TEST_F(InstrumentFiles, LoadedFieldsAreBroughtIntoTheirRanges) {
  plinket::Instrument wild = plinket::DefaultInstrument("WILD");
  wild.wave = 99;
  wild.waveLength = 1000;
  wild.volume = -5;
  wild.volEnvWave = 300;
  wild.freqEnvWave = -1;
  wild.volEnvLoop = 999;
  wild.panEnvSpeed = -7;
  wild.finetune = 40;
  wild.arpeggio = 77;
  // Target 77, first source -3 and second source 16 should end as 15, 0 and 15. The kind is
  // overwritten afterwards because the constructor takes only a named FxKind.
  wild.fx[0] = plinket::WaveFxUnit(plinket::FxKind::ScrollLeft, 77, -3, 16);
  wild.fx[0].kind = 99;
  wild.fx[0].oscWave = 40;
  std::fill(wild.name.begin(), wild.name.end(), 'W');  // no NUL
  Bytes bytes = RecordBytes(wild);
  LoadBytes(bytes);
  ASSERT_EQ(Count(), 2);
  const plinket::Instrument& loaded = Instrument(2);
  EXPECT_EQ(loaded.wave, 15);
  EXPECT_EQ(loaded.waveLength, 256);
  EXPECT_EQ(loaded.volume, 0);
  // Envelope fields go up to 16 where `wave` stops at 15: they hold the wave's index plus one, and
  // 0 switches the envelope off.
  EXPECT_EQ(loaded.volEnvWave, 16);
  EXPECT_EQ(loaded.freqEnvWave, 0);
  EXPECT_EQ(loaded.volEnvLoop, 255);
  EXPECT_EQ(loaded.panEnvSpeed, 0);
  EXPECT_EQ(loaded.finetune, 15);
  EXPECT_EQ(loaded.arpeggio, 15);
  EXPECT_EQ(loaded.fx[0].destWave, 15);
  EXPECT_EQ(loaded.fx[0].srcWave1, 0);
  EXPECT_EQ(loaded.fx[0].srcWave2, 15);
  EXPECT_EQ(loaded.fx[0].kind, 17);
  EXPECT_EQ(loaded.fx[0].oscWave, 16);
  EXPECT_EQ(plinket::NameText(loaded.name), std::string(31, 'W'));
  ClickWidget(66, 116, 50, 8);  // the VOLUME header
  // The envelope field was brought down to 16, which opens the bank on index 15, the last wave.
  EXPECT_EQ(window->Session<SoundEditingState>().currentWave, 15);
}

TEST_F(InstrumentFiles, TheSamplePointsOfALoadedFileStayInsideItsData) {
  Bytes bytes = InstrumentFile(1235, 100);
  // The record lies at the start of the file's bytes, so its fields can be changed in place
  // without touching the sample data behind it.
  auto* record = reinterpret_cast<plinket::InstrumentRecord*>(bytes.data());
  record->sampleStart = -40;
  record->sampleLoopStart = 1 << 30;
  record->sampleEnd = 51;
  LoadBytes(bytes);
  ASSERT_EQ(Count(), 2);
  EXPECT_EQ(Instrument(2).sampleStart, 0);
  // 100 bytes make 50 points, and both too-large values come down to 50. The limit is the number
  // of points, one more than the last index.
  EXPECT_EQ(Instrument(2).sampleLoopStart, 50);
  EXPECT_EQ(Instrument(2).sampleEnd, 50);
}

// Decision: a pattern row names instruments 1..255, so LOAD refuses a 256th
// before the file dialog opens.
TEST_F(InstrumentFiles, LoadRefusesA256thInstrument) {
  while (Count() < kMostInstruments) plinket::AddInstrument(*engine, plinket::DefaultInstrument());
  // The instruments were added straight to the engine, so the page has to be told to read the song
  // again.
  window->RefreshPage();
  // A good file is in place, so the full list is the only reason left for a refusal.
  WriteFile(dir / "in.zvi", InstrumentFile(1235, 0, false));
  ChooseFileMenuRow(kLoadRow);
  ExpectError(kTooManyInstruments);
  EXPECT_EQ(Count(), kMostInstruments);
  EXPECT_EQ(platform.dialogs().Asked().size(), 1u) << "no file dialog";
}

TEST_F(InstrumentFiles, LoadingStopsPlaybackAndCancelAddsNothing) {
  PressPlayStop();
  platform.dialogs().Answer(ScriptedAnswer::Cancel());
  ChooseFileMenuRow(kLoadRow);
  // Cancelling doesn't start the song again: playback stays stopped although nothing was loaded.
  EXPECT_EQ(engine->clock.playing, 0);
  EXPECT_EQ(Count(), 1);
}

// The fuzzer's findings and edge inputs (tests/data/fuzz/instrument/*.zvi) replay
// through its harness, which aborts on a broken promise.
TEST(InstrumentFileFuzzFixtures, ReplayWithoutFault) {
  // Found from the place of this source file, so the test doesn't depend on the directory it is
  // started in.
  const fs::path fixtures = fs::path(__FILE__).parent_path() / "../data/fuzz/instrument";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fixtures))
    if (entry.path().extension() == ".zvi") files.push_back(entry.path());
  // Without this, a folder with no matching files would pass without replaying anything.
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const Bytes bytes = FileBytes(file);
    fuzz::ExerciseInstrumentFile(bytes.data(), bytes.size());
  }
}

}  // namespace
}  // namespace quavrel::shell::testing
