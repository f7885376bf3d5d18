// LOAD SAMPLE with the files a user may choose: the ones it takes, the ones it
// refuses with their messages (the instrument keeping its old sample), files
// too large for a sample, and the path kept as the sample's UTF-16 name.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "sample_session.h"
#include "sound_editors/wav_sample.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedAnswer;

// 10000 frames of two bytes each, 20000 in all. Wav and OddData read it while the case tables
// below are initialized, and namespace-scope objects of one source file are initialized from top
// to bottom, so it has to stay above those tables.
const std::vector<std::uint8_t> kTenThousandFrames = PcmBytes(Tone(10000));

std::vector<std::uint8_t> Wav(WavLayout layout) { return WavImage(kTenThousandFrames, layout); }

// Writes the case's file at `path` (or leaves it missing).
using FileMaker = std::function<void(const fs::path& path)>;

// The returned maker owns a copy of the bytes. It sits in the kRefused table and runs only when
// its test does, long after this parameter is gone.
FileMaker Bytes(std::vector<std::uint8_t> bytes) {
  return [bytes](const fs::path& path) { WriteBytes(path, bytes); };
}
// A header for `dataBytes` of data, the file then extended to hold them (a sparse
// file: no disk is used for the zeros).
FileMaker LongFile(std::uint64_t dataBytes, std::uint64_t fileBytes) {
  return [=](const fs::path& path) {
    WavLayout layout;
    // The header claims the full data size although no data is passed to WavImage. The later
    // resize supplies the bytes, and a size beyond the 32-bit WAV field would be cut here;
    // 600'000'000 fits.
    layout.dataSize = static_cast<std::uint32_t>(dataBytes);
    WriteBytes(path, WavImage({}, layout));
    fs::resize_file(path, fileBytes);
  };
}

// 12 bytes of RIFF header, 24 of fmt chunk (8 of chunk header, 16 of fields) and 8 of data chunk
// header. The data tag is therefore at offset 36, where the NoDataChunk case overwrites it.
constexpr std::uint64_t kHeaderBytes = 44;
constexpr std::uint64_t kLongestSampleBytes = plinket::kMaxSampleBytes;

struct RefusedFile {
  const char* name;
  FileMaker make;
  const char* message;
};

// The messages are compared whole, so a change of wording or of a line break in the program has to
// be repeated here.
const char* const kNotAWave = "Not a valid Wave format sample";
const char* const kNotMono =
    "At this time, Quavrel only supports 1 channel samples.\nPlease convert them to mono before "
    "using them";
const char* const kNotPcm =
    "At this time, Quavrel only supports the 'Windows PCM' subtype of WAV.\nPlease convert them "
    "to PCM before using them";
const char* const kNot16Bit =
    "At this time, Quavrel only supports 16 bits samples.\nPlease convert them to 16 bit before "
    "using them";
// 8000000 frames at 44100 Hz last about 181 seconds, hence the 3 minutes.
const char* const kTooLong =
    "At this time, Quavrel only supports samples of up to 8000000 frames (3 minutes at 44100 "
    "Hz).\nPlease shorten them before using them";
const char* const kCouldNotLoad = "Couldn't load sample";

// Overwrites four bytes at `at` and leaves every size field as it was, so only the tag is wrong.
// The image must reach at least to `at` + 4, and `tag` needs four characters.
std::vector<std::uint8_t> WithTag(std::vector<std::uint8_t> image, size_t at, const char* tag) {
  std::copy(tag, tag + 4, image.begin() + static_cast<std::ptrdiff_t>(at));
  return image;
}

// Each row breaks one thing, except the two order cases, which break several to show which check
// answers first. A 14-byte fmt chunk ends just before the bits field. A RIFF size of 4 + 24 covers
// the WAVE tag and the fmt chunk, which puts the data chunk outside it. MissingFile has a maker
// that writes nothing. DataOneFrameTooLong exceeds the limit by two bytes, one frame, and its file
// really has that length, so truncation cannot explain the refusal.
const RefusedFile kRefused[] = {
    {"Stereo", Bytes(Wav({.channels = 2})), kNotMono},
    {"EightBit", Bytes(Wav({.bits = 8})), kNot16Bit},
    {"FormatTag3", Bytes(Wav({.formatTag = 3})), kNotPcm},
    {"ChannelsAreCheckedBeforeTheFormat", Bytes(Wav({.formatTag = 3, .channels = 2, .bits = 8})),
     kNotMono},
    {"TheFormatIsCheckedBeforeTheBits", Bytes(Wav({.formatTag = 3, .bits = 8})), kNotPcm},
    {"TwelveByteFmtChunk", Bytes(Wav({.fmtSize = 12})), kNotAWave},
    {"FourteenByteFmtChunkWithoutBits", Bytes(Wav({.fmtSize = 14})), kNotAWave},
    {"EmptyFile", Bytes({}), kNotAWave},
    {"RiffHeaderOnly", Bytes({'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}), kNotAWave},
    {"NotRiff", Bytes(WithTag(Wav({}), 0, "RIFX")), kNotAWave},
    {"NotWave", Bytes(WithTag(Wav({}), 8, "AVI ")), kNotAWave},
    {"NoDataChunk", Bytes(WithTag(Wav({}), 36, "date")), kNotAWave},
    {"EmptyDataChunk", Bytes(WavImage({})), kNotAWave},
    {"HalfAFrame", Bytes(WavImage({0x12})), kNotAWave},
    {"DataAfterTheRiffChunk", Bytes(Wav({.riffSize = 4 + 24})), kNotAWave},
    {"MissingFile", [](const fs::path&) {}, kCouldNotLoad},
    {"Folder", [](const fs::path& path) { fs::create_directory(path); }, kCouldNotLoad},
    {"DataOneFrameTooLong",
     LongFile(kLongestSampleBytes + 2, kHeaderBytes + kLongestSampleBytes + 2), kTooLong},
    {"SixHundredMegabytes", LongFile(600'000'000, kHeaderBytes + 600'000'000), kTooLong},
};

// SampleSession is already a gtest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedImport : public SampleSession, public ::testing::WithParamInterface<RefusedFile> {};

TEST_P(RefusedImport, ShowsItsMessageAndKeepsTheOldSample) {
  OpenSamplePage();
  // The old sample gets a start point and a loop flag that differ from those of a fresh import, so
  // a refused file that still reset the points would be noticed.
  LoadSample(ToneFile(500, "old.wav"));
  DragBox(kStart, 40);
  ClickLooping();
  const plinket::Instrument before = Instrument(1);

  const fs::path path = File("chosen.wav");
  GetParam().make(path);
  // Answers are used in the order they are queued: the path for the file dialog, then OK for the
  // message. Both must be waiting before the menu row is chosen, because the dialogs open during
  // that call.
  platform.dialogs().Answer(ScriptedAnswer::Path(path.string()));
  platform.dialogs().Answer(ScriptedAnswer::Ok());
  ChooseFileMenuRow(0);  // LOAD SAMPLE

  const platform::AskedDialog& asked = platform.dialogs().Asked().back();
  EXPECT_EQ(asked.kind, platform::DialogKind::Message);
  EXPECT_EQ(asked.title, "Quavrel Error!");
  EXPECT_EQ(asked.icon, platform::MessageIcon::Warning);
  EXPECT_EQ(asked.text, GetParam().message);
  // Nothing left over means that both the file dialog and the message were really shown.
  EXPECT_EQ(platform.dialogs().PendingAnswers(), 0u);
  const plinket::Instrument& after = Instrument(1);
  EXPECT_EQ(after.sampleData, before.sampleData);
  // sampleSize counts bytes: 500 frames of two bytes.
  EXPECT_EQ(after.sampleSize, 1000);
  EXPECT_EQ(after.sampleStart, 40);
  EXPECT_EQ(after.sampleLoop, 1);
  EXPECT_EQ(after.sampleName, before.sampleName);
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedImport, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

struct AcceptedFile {
  const char* name;
  std::vector<std::uint8_t> image;
  size_t frames;
};

// Five payload bytes, an odd count. RIFF pads such a chunk to an even length, so a reader that
// stepped by the declared size alone would look for the fmt chunk one byte too early.
std::vector<std::uint8_t> ListChunk() { return Chunk("LIST", {'I', 'N', 'F', 'O', '!'}); }

// 20001 data bytes hold 10000 whole frames, and the byte 0x7F left over must not become part of a
// frame.
std::vector<std::uint8_t> OddData() {
  std::vector<std::uint8_t> data = kTenThousandFrames;
  data.push_back(0x7F);
  return WavImage(data);
}

// Every row holds the same 10000 frames and differs only in its wrapping. A data size of 40000
// claims 20000 frames where 20000 bytes exist, so the import goes by what is there; the RIFF size
// near the 32-bit maximum is likewise no reason to refuse.
const AcceptedFile kAccepted[] = {
    {"DataBeforeFmt", Wav({.dataFirst = true}), 10000},
    {"RiffSizePastTheEnd", Wav({.riffSize = 0xFFFFFFF0}), 10000},
    {"TruncatedDataChunkGivesTheFramesItHolds", Wav({.dataSize = 40000}), 10000},
    {"OddDataSizeLeavesOutTheHalfFrame", OddData(), 10000},
    {"OddSizedChunkBeforeTheFormat", Wav({.leadingChunk = ListChunk()}), 10000},
    {"LongerFmtChunk", Wav({.fmtSize = 18}), 10000},
};

class AcceptedImport : public SampleSession, public ::testing::WithParamInterface<AcceptedFile> {};

TEST_P(AcceptedImport, TakesTheFramesTheFileHolds) {
  OpenSamplePage();
  const fs::path path = File("chosen.wav");
  WriteBytes(path, GetParam().image);
  LoadSample(path);
  // The one dialog is the file dialog of LoadSample; a refusal would have added a message.
  EXPECT_EQ(platform.dialogs().Asked().size(), 1u) << "no message";
  const plinket::Instrument& ins = Instrument(1);
  // Checked first and fatally, so that a wrong length is reported as two numbers before the
  // samples are compared.
  ASSERT_EQ(ins.sampleData.size(), GetParam().frames);
  EXPECT_EQ(ins.sampleData, Tone(10000));
  EXPECT_EQ(ins.sampleSize, 20000);
  EXPECT_EQ(ins.sampleEnd, 10000);
}

INSTANTIATE_TEST_SUITE_P(Files, AcceptedImport, ::testing::ValuesIn(kAccepted),
                         [](const auto& info) { return std::string(info.param.name); });

class SampleImportTest : public SampleSession {};

// The accepting side of the length limit; the DataOneFrameTooLong case above is the refusing side,
// one frame further.
TEST_F(SampleImportTest, TheLongestSampleIsTaken) {
  OpenSamplePage();
  const fs::path path = File("longest.wav");
  LongFile(kLongestSampleBytes, kHeaderBytes + kLongestSampleBytes)(path);
  LoadSample(path);
  EXPECT_EQ(platform.dialogs().Asked().size(), 1u) << "no message";
  EXPECT_EQ(Instrument(1).sampleData.size(), 8'000'000u);
  EXPECT_EQ(BoxValue(kEnd), 8'000'000);
}

// Lets the test process map only `headroom` bytes more than it has mapped now,
// while it lives.
class AddressSpaceLimit {
 public:
  // The first number in statm is the size of the whole address space in pages. Times the page size
  // it gives the bytes mapped now, the unit RLIMIT_AS counts in. Only the soft limit is lowered:
  // with the hard limit unchanged, the destructor may raise it again without privileges.
  explicit AddressSpaceLimit(std::size_t headroom) {
    getrlimit(RLIMIT_AS, &old_);
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    const rlimit limit{pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) + headroom,
                       old_.rlim_max};
    set_ = setrlimit(RLIMIT_AS, &limit) == 0;
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }
  bool Set() const { return set_; }

 private:
  rlimit old_{};
  bool set_ = false;
};

// Memory for the file or for the sample cannot be had: each says so, and the old
// sample stays.
TEST_F(SampleImportTest, WithoutMemoryTheOldSampleStays) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer maps memory of its own";
#endif
  // Large blocks always get mappings of their own (no threshold that follows the
  // blocks freed), so that the limit counts every one of them.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  OpenSamplePage();
  LoadSample(ToneFile(500, "old.wav"));
  const std::vector<std::int16_t> old = Instrument(1).sampleData;
  const fs::path path = File("longest.wav");
  // Written before any limit is set, so that only the import itself runs short of memory.
  LongFile(kLongestSampleBytes, kHeaderBytes + kLongestSampleBytes)(path);
  // Run alone (as CTest runs each test), the heap holds no freed block that could
  // serve a 16 MB request without a new mapping; after other tests in the same
  // process it may.
  if (mallinfo2().fordblks > (4u << 20)) GTEST_SKIP() << "the heap holds large freed blocks";
  // The file image takes 16'000'044 bytes and the sample another 16'000'000. A headroom of 4 MiB
  // is too small for the image. One of 22 MiB, 23'068'672 bytes, holds the image but not both, so
  // the second allocation is the one that fails.
  struct Case {
    std::size_t headroom;
    const char* message;
  };
  // 16 MB for the file image, then 16 MB for the sample.
  for (const Case& c :
       {Case{4u << 20, "Out of memory error"}, Case{22u << 20, "Not enough memory error"}}) {
    platform.dialogs().Answer(ScriptedAnswer::Path(path.string()));
    platform.dialogs().Answer(ScriptedAnswer::Ok());
    {
      // The limit ends with this block, so the checks below and the next round can allocate
      // freely.
      AddressSpaceLimit limit(c.headroom);
      // Without a limit in force the import would succeed, and the case would test nothing.
      ASSERT_TRUE(limit.Set());
      ChooseFileMenuRow(0);  // LOAD SAMPLE
    }
    EXPECT_EQ(platform.dialogs().Asked().back().text, c.message);
    EXPECT_EQ(Instrument(1).sampleData, old);
    EXPECT_EQ(Instrument(1).sampleEnd, 500);
  }
}

TEST_F(SampleImportTest, ThePathIsKeptAsTheSamplesName) {
  OpenSamplePage();
  // The file name has characters of two, three and four UTF-8 bytes; the last one takes two UTF-16
  // units.
  const fs::path path = File("Klänge ♪ 𝄞.wav");
  WriteToneWav(path, 200);
  LoadSample(path);
  ASSERT_TRUE(Instrument(1).OwnsSample());
  const std::string folderPath = folder.Path().string();  // ASCII: /tmp/quavrel-shell-...
  // Widening byte by byte is right only for ASCII, which the folder's path is; the file name is
  // therefore written as a UTF-16 literal.
  const std::u16string expected =
      std::u16string(folderPath.begin(), folderPath.end()) + u"/Klänge ♪ 𝄞.wav";
  const plinket::Instrument& ins = Instrument(1);
  // A longer path would be cut, and the comparison below would fail for a reason that has nothing
  // to do with this test.
  ASSERT_LE(expected.size(), 95u);
  EXPECT_EQ(std::u16string(ins.sampleName.begin(),
                           ins.sampleName.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  EXPECT_EQ(ins.sampleName[expected.size()], 0);
}

// ---- the name itself ----

std::u16string NameText(const sound_editors::SampleName& name) {
  std::u16string text;
  for (std::uint16_t unit : name) {
    // The text ends at the first zero unit, or at the end of the field if there is none.
    if (unit == 0) break;
    text.push_back(static_cast<char16_t>(unit));
  }
  return text;
}

struct NameCase {
  const char* name;
  std::string path;
  std::u16string expected;
};

// The literals with invalid bytes are split because b, c and d are hex digits and would otherwise
// be read as part of the escape before them. FF and the unfinished C3 give one replacement each,
// while E0 80 80 and the encoded surrogate ED A0 80 give one for each byte. At the limit, 94 units
// plus a pair make 96, so the whole pair is dropped rather than half of it kept; 93 plus a pair
// make exactly 95.
const NameCase kNames[] = {
    {"Ascii", "/home/me/kick.wav", u"/home/me/kick.wav"},
    {"TwoAndThreeByteCharacters", "/home/m\xC3\xA9/\xE2\x99\xAA.wav", u"/home/m\u00E9/\u266A.wav"},
    {"FourByteCharacterAsASurrogatePair", "/\xF0\x9D\x84\x9E", u"/\U0001D11E"},
    {"InvalidBytesBecomeReplacements",
     "/a\xFF"
     "b\xC3"
     "c\xE0\x80\x80"
     "d\xED\xA0\x80",
     u"/a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFDd\uFFFD\uFFFD\uFFFD"},
    {"LongPathsKeep95Units", std::string(120, 'x'), std::u16string(95, u'x')},
    {"APairThatWouldPassUnit95IsLeftOut", std::string(94, 'x') + "\xF0\x9D\x84\x9E",
     std::u16string(94, u'x')},
    {"APairThatEndsAtUnit95IsKept", std::string(93, 'x') + "\xF0\x9D\x84\x9E",
     std::u16string(93, u'x') + u"\U0001D11E"},
};

class SampleNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(SampleNameTest, IsUtf16WithinItsField) {
  const sound_editors::SampleName name = sound_editors::SampleNameOf(GetParam().path);
  EXPECT_EQ(NameText(name), GetParam().expected);
  // The rest of the field has to be zero to its end, not just the unit after the text.
  for (size_t i = GetParam().expected.size(); i < name.size(); ++i) EXPECT_EQ(name[i], 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Paths, SampleNameTest, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quavrel::shell::testing
