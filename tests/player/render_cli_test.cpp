// The quavrel-render program as a user runs it: outputs, error lines, exit status,
// playback under SDL's dummy sound driver and Ctrl-C.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "run_program.h"

namespace quavrel::test {
namespace {

const std::string kRender = QUAVREL_RENDER;
const std::string kDemoDir = QUAVREL_DEMO_DIR;
const std::string kLantern = kDemoDir + "/lantern_swing.zvs";
const std::string kNeon = kDemoDir + "/neon_drive.zvs";

// Runs the real program as a separate process, so a test sees only its exit status, output streams
// and running time.
ProgramResult Render(const std::vector<std::string>& args, const RunOptions& options = {}) {
  return RunProgram(kRender, args, options);
}

// Reads in binary so that WAV bytes arrive unchanged. A file that cannot be opened gives an empty
// string, which the size checks in the tests then catch.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes, lowest first, by starting at the highest: 44 AC 00 00 in hex gives 0xAC44 =
// 44100. The cast to uint8_t keeps bytes from 0x80 up from being sign-extended. The caller must
// make sure that at + 4 bytes exist.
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

TEST(RenderCli, ListsSubsongs) {
  ProgramResult r = Render({kLantern, "--list"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "0 LANTERN SWING\n1 LANTERN CODA\n");
}

TEST(RenderCli, BadInputGetsOneLineNamingTheFileAndStatusOne) {
  const std::string dir = testing::TempDir();
  std::ofstream(dir + "notes.txt") << "not a song\n";
  // The first 5000 bytes keep the song's valid start, so this file gets past the version check
  // that stops notes.txt and is refused as damaged instead.
  std::string truncated = FileText(kLantern).substr(0, 5000);
  std::ofstream(dir + "cut.zvs", std::ios::binary) << truncated;
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // Problems with a file begin with its path; problems with the command line begin with the
  // program name and end by pointing to --help.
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
    EXPECT_EQ(r.err, c.line + "\n");
    // Some cases ask for samples on standard output with "-o -"; even there a refusal must not
    // leave a byte in the stream.
    EXPECT_EQ(r.out, "");
  }
}

TEST(RenderCli, WavFilesCarryTheFormatTheyWereAskedFor) {
  for (int rate : {44100, 22050, 11025})
    for (bool mono : {false, true}) {
      SCOPED_TRACE(std::to_string(rate) + (mono ? " mono" : " stereo"));
      const std::string path = testing::TempDir() + "out.wav";
      std::vector<std::string> args = {kNeon, "--seconds", "0.4", "--rate", std::to_string(rate), "-o", path};
      if (mono) args.push_back("--mono");
      ProgramResult r = Render(args);
      ASSERT_EQ(r.status, 0) << r.err;
      std::string wav = FileText(path);
      const uint32_t channels = mono ? 1 : 2;
      // 0.4 s is 2/5, which gives whole frames at all three rates: 11025 * 2 / 5 = 4410 frames, or
      // 17640 bytes in 16-bit stereo.
      const uint32_t data = static_cast<uint32_t>(rate * 2 / 5) * channels * 2;
      ASSERT_EQ(wav.size(), 44 + data);
      EXPECT_EQ(wav.substr(0, 4), "RIFF");
      // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36 header bytes plus the
      // samples.
      EXPECT_EQ(Le32(wav, 4), 36 + data);
      // The channel count is a 16-bit field, so the mask drops the low half of the sample rate
      // that follows it at offset 24.
      EXPECT_EQ(Le32(wav, 22) & 0xFFFF, channels);
      EXPECT_EQ(Le32(wav, 24), static_cast<uint32_t>(rate));
      // Bytes per second: rate times channels times 2 bytes a sample, so 44100 in stereo gives
      // 176400.
      EXPECT_EQ(Le32(wav, 28), static_cast<uint32_t>(rate) * channels * 2);
      EXPECT_EQ(Le32(wav, 40), data);
    }
}

TEST(RenderCli, DashWritesTheSameSamplesRawToStandardOutput) {
  const std::string path = testing::TempDir() + "coda.wav";
  // Two separate processes render the same subsong, so the comparison also requires rendering to
  // repeat exactly from run to run. The coda stops by itself and needs no --seconds.
  ProgramResult file = Render({kLantern, "--subsong", "1", "--quality", "2", "-o", path});
  ProgramResult raw = Render({kLantern, "--subsong", "1", "--quality", "2", "-o", "-"});
  ASSERT_EQ(file.status, 0);
  ASSERT_EQ(raw.status, 0);
  EXPECT_EQ(raw.err, "");
  std::string wav = FileText(path);
  ASSERT_GT(raw.out.size(), 44100u * 4 * 10);  // the coda lasts more than 10 s
  // Past the 44-byte header the WAV file must equal the raw stream byte for byte.
  EXPECT_EQ(wav.substr(44), raw.out);
}

TEST(RenderCli, PlaysThroughTheDummySoundDriverAndStops) {
  RunOptions quiet{{"SDL_AUDIODRIVER=dummy"}, -1};
  ProgramResult r = Render({kLantern, "--seconds", "0.4"}, quiet);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");  // no progress line: standard error is no terminal
  // A wide margin over the 0.4 s asked for: it catches a player that does not stop, not small
  // delays in starting the program.
  EXPECT_LT(r.seconds, 10);
}

TEST(RenderCli, CtrlCStopsPlaybackCleanly) {
  RunOptions interrupt{{"SDL_AUDIODRIVER=dummy"}, 500};
  ProgramResult r = Render({kNeon}, interrupt);  // a minute of music
  // 130 is the shell convention for a program ended by Ctrl-C: 128 plus SIGINT's number, 2.
  EXPECT_EQ(r.status, 130);
  EXPECT_EQ(r.err, "");
  EXPECT_LT(r.seconds, 5);
}

TEST(RenderCli, CtrlCLeavesAValidWavFile) {
  const std::string path = testing::TempDir() + "long.wav";
  // An hour of audio would take far longer than the interrupt delay to render.
  RunOptions interrupt{{}, 300};
  ProgramResult r = Render({kNeon, "--seconds", "3600", "--rate", "11025", "--mono", "-o", path}, interrupt);
  EXPECT_EQ(r.status, 130);
  std::string wav = FileText(path);
  // More than a bare header shows that samples were written before the interrupt, and it keeps the
  // reads below within the string.
  ASSERT_GT(wav.size(), 44u);
  // The header must give the length really written, not the one asked for: 3600 s at 11025 Hz mono
  // would be 79380000 bytes.
  EXPECT_EQ(Le32(wav, 40), wav.size() - 44);
  EXPECT_EQ(Le32(wav, 4), wav.size() - 8);
}

}  // namespace
}  // namespace quavrel::test
