// The quavrel-render program as a user runs it: outputs, error lines, exit status,
// playback under SDL's dummy sound driver and Ctrl-C.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "run_program.h"

namespace quavrel::test {
namespace {

const std::string kRender = QUAVREL_RENDER;
// Declared before the song paths, which are built from it when the program starts; strings in one
// file are initialised in the order they are written.
const std::string kDemoDir = QUAVREL_DEMO_DIR;
const std::string kLantern = kDemoDir + "/lantern_swing.zvs";
const std::string kNeon = kDemoDir + "/neon_drive.zvs";

ProgramResult Render(const std::vector<std::string>& args, const RunOptions& options = {}) {
  return RunProgram(kRender, args, options);
}

// Gives an empty string when the file can't be opened, so a missing output shows up as a failed
// comparison in the caller.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads from the highest byte down: 44 AC 00 00 gives 0xAC44, which is 44100. The cast stops bytes
// above 0x7F from being sign-extended. The caller must make sure that four bytes follow.
uint32_t Le32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
  return v;
}

TEST(RenderCli, HelpDocumentsTheOptionsAndSucceeds) {
  ProgramResult r = Render({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Usage: quavrel-render SONG.zvs"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST(RenderCli, VersionAndInfo) {
  ProgramResult version = Render({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quavrel-render " QUAVREL_VERSION "\n");

  ProgramResult info = Render({kLantern, "--info"});
  EXPECT_EQ(info.status, 0) << info.err;
  EXPECT_EQ(info.out,
            "0 \"LANTERN SWING\"  8 channels  92 BPM  groove 2  1:02.6 until it loops\n"
            "1 \"LANTERN CODA\"  8 channels  92 BPM  groove 2  0:23.2 until it stops\n");
  EXPECT_EQ(info.err, "");
}

// An existing file is replaced only with --force; a failed write leaves nothing behind
// and the old file as it was; a device is written in place.
TEST(RenderCli, OutputFilesAreKeptReplacedOnlyOnRequestAndNeverLeftHalfWritten) {
  const std::string dir = testing::TempDir() + "render-out/";
  // Clears what an earlier run left, or the first render would find other files and the count at
  // the end would be wrong.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = dir + "take.wav";
  std::ofstream(path) << "the user's take";
  ProgramResult kept = Render({kNeon, "--seconds", "0.2", "-o", path});
  EXPECT_EQ(kept.status, 1);
  EXPECT_EQ(kept.err, path + ": exists; add --force to replace it\n");
  EXPECT_EQ(FileText(path), "the user's take");

  ProgramResult forced = Render({kNeon, "--seconds", "0.2", "-o", path, "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  // 0.2 s at 44100 Hz is 8820 frames of 4 bytes (two channels of 16 bits), after a 44-byte header:
  // 35324 bytes.
  EXPECT_EQ(FileText(path).size(), 44u + 8820 * 4);

  // On Linux each write to this device fails for lack of space. It exists and no --force is given,
  // so the error also shows that the check for existing files passes devices by.
  ProgramResult full = Render({kNeon, "--seconds", "2", "-o", "/dev/full"});
  EXPECT_EQ(full.status, 1);
  EXPECT_EQ(full.err, "/dev/full: write failed (No space left on device)\n");

  // 30000 s of 4-byte frames at 44100 Hz come to 5292000000 bytes, more than the 32-bit sizes in a
  // WAV header can hold.
  ProgramResult tooLong = Render({kNeon, "--seconds", "30000", "-o", dir + "long.wav"});
  EXPECT_EQ(tooLong.status, 1);
  EXPECT_NE(tooLong.err.find("does not fit in a WAV file"), std::string::npos) << tooLong.err;
  EXPECT_LT(tooLong.seconds, 5);  // refused before rendering

  // Nothing but the one file is left in the folder: no temporary files.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir)) ++files;
  EXPECT_EQ(files, 1);
}

// The faults of reading: each is refused at once with one line.
TEST(RenderCli, RefusesFifosDevicesAndHugeFilesAtOnce) {
  const std::string fifo = testing::TempDir() + "cli.fifo";
  // mkfifo fails if the name is taken, for example by a run that was broken off.
  std::remove(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO that has no writer normally blocks, and the two devices never reach an end, so
  // a program that simply read them would hang. The time limit is there to notice a slow refusal.
  for (const std::string& path : {fifo, std::string("/dev/zero"), std::string("/dev/urandom")}) {
    ProgramResult r = Render({path, "-o", "-"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, path + ": not a regular file (a device, FIFO or socket); give a song file\n");
    EXPECT_LT(r.seconds, 5);
  }
  std::remove(fifo.c_str());
}

// Without a sound card the ALSA library's own lines stay away: one hint only. (An
// empty ALSA configuration has no default device, on any machine.)
TEST(RenderCli, WithoutASoundDeviceOneHintOnly) {
  const std::string config = testing::TempDir() + "empty-alsa.conf";
  std::ofstream(config) << "";
  RunOptions noCard{{"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + config}, -1};
  ProgramResult r = Render({kNeon}, noCard);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
  // Exactly one line break means exactly one line, so chatter from other libraries fails here too.
  ASSERT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.rfind("quavrel-render: no sound device could be opened (", 0), 0u) << r.err;
  EXPECT_NE(r.err.find("-o FILE.wav"), std::string::npos);
}

TEST(RenderCli, ListsSubsongs) {
  ProgramResult r = Render({kLantern, "--list"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "0 LANTERN SWING\n1 LANTERN CODA\n");
}

TEST(RenderCli, BadInputGetsOneLineNamingTheFileAndStatusOne) {
  const std::string dir = testing::TempDir();
  std::ofstream(dir + "notes.txt") << "not a song\n";
  // The start of the file stays intact, so the song is recognised and refused as damaged, whereas
  // notes.txt already fails on the file version.
  std::string truncated = FileText(kLantern).substr(0, 5000);
  std::ofstream(dir + "cut.zvs", std::ios::binary) << truncated;
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  const Case cases[] = {
      {{dir + "missing.zvs"}, dir + "missing.zvs: No such file or directory"},
      {{dir + "notes.txt"}, dir + "notes.txt: not a Quavrel song (unknown file version)"},
      {{dir + "cut.zvs", "-o", "-"}, dir + "cut.zvs: damaged or truncated song; the player refused it"},
      {{kLantern, "--subsong", "7", "-o", "-"},
       kLantern + ": no subsong 7 (the song has 2, numbered from 0)"},
      {{kLantern, "--rate", "8000"},
       "quavrel-render: --rate must be 44100, 22050 or 11025 (got '8000') (see quavrel-render --help)"},
      {{kLantern, "--bogus"}, "quavrel-render: unknown option '--bogus' (see quavrel-render --help)"},
      {{}, "quavrel-render: no song file given (see quavrel-render --help)"},
      {{kLantern, "--seconds", "1", "-o", dir + "no/such/folder/out.wav"},
       dir + "no/such/folder/out.wav: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ProgramResult r = Render(c.args);
    EXPECT_EQ(r.status, 1);
    // Compares the whole of standard error, so a second line would fail as well as a wrong one.
    EXPECT_EQ(r.err, c.line + "\n");
    // Holds for the cases with "-o -" too: no samples may come out before the song is refused.
    EXPECT_EQ(r.out, "");
  }
}

TEST(RenderCli, WavFilesCarryTheFormatTheyWereAskedFor) {
  for (int rate : {44100, 22050, 11025})
    for (bool mono : {false, true}) {
      SCOPED_TRACE(std::to_string(rate) + (mono ? " mono" : " stereo"));
      const std::string path = testing::TempDir() + "out.wav";
      // All six rounds write to the same path, hence --force.
      std::vector<std::string> args = {kNeon, "--seconds", "0.4", "--rate", std::to_string(rate), "-o", path, "--force"};
      if (mono) args.push_back("--mono");
      ProgramResult r = Render(args);
      ASSERT_EQ(r.status, 0) << r.err;
      std::string wav = FileText(path);
      const uint32_t channels = mono ? 1 : 2;
      // 0.4 s is written as 2/5 to stay in whole numbers, and each rate divides evenly: 44100
      // gives 17640 frames, or 70560 bytes in stereo.
      const uint32_t data = static_cast<uint32_t>(rate * 2 / 5) * channels * 2;
      ASSERT_EQ(wav.size(), 44 + data);
      EXPECT_EQ(wav.substr(0, 4), "RIFF");
      // The RIFF size leaves out its own first 8 bytes: 44 + data - 8.
      EXPECT_EQ(Le32(wav, 4), 36 + data);
      // The channel count has only 16 bits; the upper half of what is read here belongs to the
      // sample rate at offset 24 and is masked off.
      EXPECT_EQ(Le32(wav, 22) & 0xFFFF, channels);
      EXPECT_EQ(Le32(wav, 24), static_cast<uint32_t>(rate));
      EXPECT_EQ(Le32(wav, 28), static_cast<uint32_t>(rate) * channels * 2);
      EXPECT_EQ(Le32(wav, 40), data);
    }
}

TEST(RenderCli, DashWritesTheSameSamplesRawToStandardOutput) {
  const std::string path = testing::TempDir() + "coda.wav";
  ProgramResult file = Render({kLantern, "--subsong", "1", "--quality", "2", "-o", path, "--force"});
  ProgramResult raw = Render({kLantern, "--subsong", "1", "--quality", "2", "-o", "-"});
  ASSERT_EQ(file.status, 0);
  ASSERT_EQ(raw.status, 0);
  EXPECT_EQ(raw.err, "");
  std::string wav = FileText(path);
  // Checked before the comparison, so that two empty outputs can't pass as equal.
  ASSERT_GT(raw.out.size(), 44100u * 4 * 10);  // the coda lasts more than 10 s
  // Skips the 44-byte header; what follows must match the raw output byte for byte.
  EXPECT_EQ(wav.substr(44), raw.out);
}

TEST(RenderCli, PlaysThroughTheDummySoundDriverAndStops) {
  RunOptions quiet{{"SDL_AUDIODRIVER=dummy"}, -1};
  ProgramResult r = Render({kLantern, "--seconds", "0.4"}, quiet);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");  // no progress line: standard error is no terminal
  // A generous limit: it catches playback that does not end, not small delays.
  EXPECT_LT(r.seconds, 10);
}

TEST(RenderCli, CtrlCStopsPlaybackCleanly) {
  RunOptions interrupt{{"SDL_AUDIODRIVER=dummy"}, 500};
  ProgramResult r = Render({kNeon}, interrupt);  // a minute of music
  // 130 is the shell's convention for a program ended by Ctrl-C: 128 plus signal number 2.
  EXPECT_EQ(r.status, 130);
  EXPECT_EQ(r.err, "");
  EXPECT_LT(r.seconds, 5);
}

TEST(RenderCli, CtrlCLeavesAValidWavFile) {
  const std::string path = testing::TempDir() + "long.wav";
  // The render below has no --force, so a file from an earlier run would be refused.
  std::remove(path.c_str());
  // An hour of audio would take far longer than the interrupt delay to render.
  RunOptions interrupt{{}, 300};
  ProgramResult r = Render({kNeon, "--seconds", "3600", "--rate", "11025", "--mono", "-o", path}, interrupt);
  EXPECT_EQ(r.status, 130);
  std::string wav = FileText(path);
  ASSERT_GT(wav.size(), 44u);
  // The sizes in the header must fit the samples really written, not the 79380000 bytes that the
  // full hour would take.
  EXPECT_EQ(Le32(wav, 40), wav.size() - 44);
  EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
}

}  // namespace
}  // namespace quavrel::test
