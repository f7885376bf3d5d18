// The .zvs reader and writer: layout, round trip, the 3456 upgrade and the refusal of
// malformed images.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/song_file.h"
#include "engine_test_util.h"
#include "fixture_song.h"

namespace plinket {
namespace {

using test::MakeEngine;
using test::SongBytes;

// Builds song images in memory, damages chosen bytes and checks what ReadSong and WriteSong make
// of them. Images come from SongBytes on a new or fixture song. The offset helpers walk the same
// song to find a field, and the Put helpers overwrite it in place. GuardedImage then places the
// bytes against a protected page, so an overrun crashes the test instead of passing unnoticed.
// After a refused read, ExpectEmptySong compares the engine with a fresh one. Offsets hold only
// while the song still matches the image written from it.
constexpr size_t kSubsongBytes = 180 + 16 * 1024;

// A copy of `bytes` that ends exactly at the start of an unreadable page, so that any
// read past the end of the image faults.
class GuardedImage {
 public:
  // With 4096-byte pages, 5000 bytes round up to 2 pages plus 1 spare, so the guard starts at
  // 12288 and the image at 7288. The spare page means an empty image still has a writable page
  // before the guard. The start address is usually unaligned, so the reader must cope with that
  // too.
  explicit GuardedImage(const std::vector<uint8_t>& bytes) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t dataPages = (bytes.size() + page - 1) / page + 1;
    size_ = (dataPages + 1) * page;
    base_ = static_cast<uint8_t*>(
        mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    uint8_t* guard = base_ + dataPages * page;
    mprotect(guard, page, PROT_NONE);
    begin_ = guard - bytes.size();
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!bytes.empty()) std::memcpy(begin_, bytes.data(), bytes.size());
    length_ = bytes.size();
  }
  ~GuardedImage() { munmap(base_, size_); }
  // The span points into the mapping this object owns, so it must not outlive the object.
  std::span<const uint8_t> Span() const { return {begin_, length_}; }

 private:
  uint8_t* base_;
  uint8_t* begin_;
  size_t size_, length_;
};

// Copies the bytes in host order, and memcpy allows an unaligned offset. The caller must leave
// room for 4 bytes, as nothing here checks the size.
void PutInt32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
  std::memcpy(bytes.data() + offset, &value, 4);
}
void PutInt16(std::vector<uint8_t>& bytes, size_t offset, int16_t value) {
  std::memcpy(bytes.data() + offset, &value, 2);
}

// Names follow the 52-byte header, the subsongs and the 320-byte patterns. For a new song with 1
// subsong and 2 patterns that is 52 + 16564 + 640 = 17256.
size_t NamesOffset(const Song& song) {
  return 52 + song.subsongs.size() * kSubsongBytes + song.patterns.size() * 320;
}

// Each name takes a 4-byte length, its characters and a NUL. Each earlier instrument takes 8712
// bytes plus 2 per sample point, so one without its own sample data adds just the 8712. In a new
// song, instrument 0 is at 17256 + 10 + 9 = 17275.
size_t InstrumentOffset(const Song& song, size_t index) {
  size_t offset = NamesOffset(song);
  for (const std::string& name : song.patternNames) offset += 4 + name.size() + 1;
  for (size_t i = 0; i < index; ++i) offset += 8712 + song.instruments[i].sampleData.size() * 2;
  return offset;
}

// The engine holds exactly the empty song.
void ExpectEmptySong(Engine& e) {
  // Comparing serialised images covers whatever the writer stores, but not engine state outside
  // the song.
  auto fresh = MakeEngine();
  EXPECT_EQ(SongBytes(e.song), SongBytes(fresh->song));
}

std::unique_ptr<Engine> FixtureEngine() {
  auto e = std::make_unique<Engine>();
  test::BuildFixtureSong(*e);
  return e;
}

TEST(SongFile, NewSongHasTheDocumentedLayout) {
  auto e = MakeEngine();
  auto bytes = SongBytes(e->song);
  EXPECT_EQ(bytes.size(), 52 + kSubsongBytes + 640 + (4 + 6) + (4 + 5) + 8712 + 256);
  int16_t version;
  int32_t counts[3];
  std::memcpy(&version, bytes.data(), 2);
  std::memcpy(counts, bytes.data() + 4, 12);
  EXPECT_EQ(version, 3457);
  EXPECT_EQ(counts[0], 2);  // patterns
  EXPECT_EQ(counts[1], 1);  // subsongs
  EXPECT_EQ(counts[2], 1);  // instruments
  size_t names = NamesOffset(e->song);
  // The stored length counts the terminator: 5 letters plus NUL. Checking one byte is enough for
  // so small a value in little-endian order.
  EXPECT_EQ(bytes[names], 6);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[names + 4])), "Empty");
  size_t ins = InstrumentOffset(e->song, 0);
  int16_t volume;
  std::memcpy(&volume, &bytes[ins + 38], 2);
  EXPECT_EQ(volume, 255);
}

TEST(SongFile, RoundTripIsByteExact) {
  auto e = FixtureEngine();
  e->song.headerReserved1[7] = 9;          // reserved bytes survive
  e->song.subsongs[0].reserved[3] = 4;
  e->song.instruments[1].reserved1[10] = 77;
  auto written = SongBytes(e->song);
  auto loaded = MakeEngine();
  ASSERT_EQ(ReadSong(*loaded, written), ReadResult::Loaded);
  // Writing the loaded song again exposes any stored field that the reader dropped or changed,
  // without listing the fields one by one.
  EXPECT_EQ(SongBytes(loaded->song), written);
  EXPECT_EQ(loaded->song.patternNames, e->song.patternNames);
  EXPECT_EQ(loaded->song.instruments[2].sampleData, e->song.instruments[2].sampleData);
  EXPECT_EQ(loaded->muteSwitches, (std::array<uint8_t, kChannels>{}));  // from subsong 0
}

TEST(SongFile, SharingInstrumentIsWrittenWithoutSampleBytes) {
  auto e = FixtureEngine();
  const Instrument& sharer = e->song.instruments[4];
  // These are preconditions on the fixture: if instrument 4 stopped sharing, the checks below
  // would no longer exercise this case.
  ASSERT_NE(sharer.sampleShare, 0);
  ASSERT_FALSE(sharer.OwnsSample());
  auto bytes = SongBytes(e->song);
  size_t at = InstrumentOffset(e->song, 4);
  uint32_t flag;
  std::memcpy(&flag, &bytes[at + 512], 4);
  EXPECT_EQ(flag, 0u);
  EXPECT_EQ(at + 8712 + 256, bytes.size());  // the last record, then the arpeggios
  auto loaded = MakeEngine();
  ASSERT_EQ(ReadSong(*loaded, bytes), ReadResult::Loaded);
  EXPECT_EQ(loaded->song.instruments[4].sampleShare, sharer.sampleShare);
  EXPECT_FALSE(loaded->song.instruments[4].OwnsSample());
}

TEST(SongFile, ChannelMuteOfSubsongZeroBecomesTheMuteSwitches) {
  auto e = MakeEngine();
  e->song.subsongs[0].channelMute[3] = 1;
  auto loaded = MakeEngine();
  ASSERT_EQ(ReadSong(*loaded, SongBytes(e->song)), ReadResult::Loaded);
  EXPECT_EQ(loaded->muteSwitches[3], 1);
}

TEST(SongFile, OldVersionIsUpgraded) {
  auto e = MakeEngine();
  SetSampleData(*e, 0, std::vector<int16_t>(500, 3));
  auto bytes = SongBytes(e->song);
  // Only the version changes; the image keeps the current layout. The 68 bytes from 444 to 511 are
  // then filled with a non-zero pattern, so a value taken from them would not match the zeros
  // expected below. The flag at 512 and the size at 516 stay as written.
  PutInt16(bytes, 0, 3456);
  size_t at = InstrumentOffset(e->song, 0);
  std::memset(&bytes[at + 444], 0x5A, 512 - 444);  // meaningless in the old layout
  auto loaded = MakeEngine();
  ASSERT_EQ(ReadSong(*loaded, bytes), ReadResult::Loaded);
  const Instrument& ins = loaded->song.instruments[0];
  EXPECT_EQ(ins.sampleShare, 0);
  EXPECT_EQ(ins.sampleLoop, 0);
  EXPECT_EQ(ins.sampleBidi, 0);
  EXPECT_EQ(ins.sampleStart, 0);
  EXPECT_EQ(ins.sampleLoopStart, 0);
  // The end is counted in points, not bytes: 500 points occupy 1000 bytes in the image.
  EXPECT_EQ(ins.sampleEnd, 500);
  EXPECT_EQ(ins.reserved1, decltype(ins.reserved1){});
  EXPECT_EQ(ins.sampleData.size(), 500u);
  EXPECT_EQ(loaded->song.version, 3457);
}

TEST(SongFile, WrongVersionsAreRefusedWithTheEmptySong) {
  for (int16_t version : {3455, 3458, 0, -3457}) {
    auto fixture = FixtureEngine();
    auto bytes = SongBytes(fixture->song);
    PutInt16(bytes, 0, version);
    // Starting from a filled engine shows that the refusal replaces the old song; an engine that
    // was already empty would prove nothing.
    auto e = FixtureEngine();
    EXPECT_EQ(ReadSong(*e, bytes), ReadResult::WrongVersion) << version;
    ExpectEmptySong(*e);
  }
}

// The version is judged before the rest of the header is needed: an image of only its
// first two bytes is a wrong version, not a short read.
TEST(SongFile, ShortImageWithAWrongVersionIsAWrongVersion) {
  // The version is little-endian: 0x0D7F is 13 * 256 + 127 = 3455.
  for (std::vector<uint8_t> bytes : {std::vector<uint8_t>{0x7F, 0x0D},  // 3455
                                     std::vector<uint8_t>{0x82, 0x0D, 0, 0, 2}}) {  // 3458
    auto e = FixtureEngine();
    GuardedImage image(bytes);
    EXPECT_EQ(ReadSong(*e, image.Span()), ReadResult::WrongVersion);
    ExpectEmptySong(*e);
  }
  auto e = MakeEngine();
  GuardedImage valid({0x81, 0x0D});  // 3457, then nothing
  EXPECT_EQ(ReadSong(*e, valid.Span()), ReadResult::ReadError);
}

TEST(SongFile, EveryTruncationIsAReadErrorAndNeverReadsPastTheEnd) {
  auto fixture = FixtureEngine();
  auto bytes = SongBytes(fixture->song);
  auto e = MakeEngine();
  std::vector<size_t> cuts = {0, 1, 2, 51, 52, 53, bytes.size() - 1};
  // The step of 997 shares no factor with the 320-byte pattern or 8712-byte instrument size, so
  // successive cuts fall at different places within the records.
  for (size_t cut = 100; cut < bytes.size(); cut += 997) cuts.push_back(cut);
  // For the last instrument, which shares its sample, this cut falls one byte into the closing
  // arpeggio block instead.
  for (size_t i = 0; i < fixture->song.instruments.size(); ++i)
    cuts.push_back(InstrumentOffset(fixture->song, i) + 8712 + 1);  // inside sample data
  for (size_t cut : cuts) {
    GuardedImage image({bytes.begin(), bytes.begin() + static_cast<long>(cut)});
    ASSERT_EQ(ReadSong(*e, image.Span()), ReadResult::ReadError) << "cut at " << cut;
    ExpectEmptySong(*e);
  }
  // The same engine has been through all the refusals, and must still load an image whose last
  // byte touches the guard page.
  GuardedImage whole(bytes);
  EXPECT_EQ(ReadSong(*e, whole.Span()), ReadResult::Loaded);
}

TEST(SongFile, TrailingBytesAreIgnored) {
  auto e = MakeEngine();
  auto bytes = SongBytes(e->song);
  bytes.resize(bytes.size() + 10, 0xEE);
  EXPECT_EQ(ReadSong(*e, bytes), ReadResult::Loaded);
}

// Each case patches one count or length of a valid image.
struct BadField {
  const char* what;
  // A function rather than a number, because name and instrument positions depend on the song
  // being patched.
  size_t (*offset)(const Song&);
  int32_t value;
};

size_t PatternCountAt(const Song&) { return 4; }
size_t SubsongCountAt(const Song&) { return 8; }
size_t InstrumentCountAt(const Song&) { return 12; }
size_t FirstNameLengthAt(const Song& s) { return NamesOffset(s); }
// The size follows the 4-byte flag at 512 and is in bytes.
size_t SampleSizeAt(const Song& s) { return InstrumentOffset(s, 0) + 516; }

class RefusedImage : public testing::TestWithParam<BadField> {};

TEST_P(RefusedImage, IsAReadErrorWithTheEmptySong) {
  auto source = MakeEngine();
  // The 64 points make a valid size of 128 bytes, so the odd case of 127 is just one below it.
  SetSampleData(*source, 0, std::vector<int16_t>(64, 1));
  auto bytes = SongBytes(source->song);
  PutInt32(bytes, GetParam().offset(source->song), GetParam().value);
  GuardedImage image(bytes);
  auto e = FixtureEngine();
  EXPECT_EQ(ReadSong(*e, image.Span()), ReadResult::ReadError) << GetParam().what;
  ExpectEmptySong(*e);
}

// Some values are out of range in themselves, while others ask for more than the 26371 bytes
// present: 3 subsongs alone would need 49692.
INSTANTIATE_TEST_SUITE_P(
    AbsurdCounts, RefusedImage,
    testing::Values(BadField{"no subsong", SubsongCountAt, 0},
                    BadField{"negative subsongs", SubsongCountAt, -1},
                    BadField{"too many subsongs", SubsongCountAt, kMaxSubsongs + 1},
                    BadField{"more subsongs than bytes", SubsongCountAt, 3},
                    BadField{"no pattern", PatternCountAt, 0},
                    BadField{"too many patterns", PatternCountAt, kMaxPatterns + 1},
                    BadField{"negative patterns", PatternCountAt, INT32_MIN},
                    BadField{"negative instruments", InstrumentCountAt, -1},
                    BadField{"too many instruments", InstrumentCountAt, kMaxInstruments + 1},
                    BadField{"more instruments than bytes", InstrumentCountAt, 40},
                    BadField{"empty name length", FirstNameLengthAt, 0},
                    BadField{"negative name length", FirstNameLengthAt, -5},
                    BadField{"huge name length", FirstNameLengthAt, kMaxPatternNameBytes + 1},
                    BadField{"name past the end", FirstNameLengthAt, 60000},
                    BadField{"negative sample size", SampleSizeAt, -2},
                    BadField{"odd sample size", SampleSizeAt, 127},
                    BadField{"huge sample size", SampleSizeAt, kMaxSampleBytes + 2},
                    BadField{"sample past the end", SampleSizeAt, 1 << 20}),
    [](const testing::TestParamInfo<BadField>& info) {
      // Test names may hold only letters, digits and underscores, and must be unique within the
      // suite, so two cases must not share a description.
      std::string name = info.param.what;  // "no subsong" -> "no_subsong"
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// The length decides where the name ends, so a final byte that is not NUL is kept as a letter.
TEST(SongFile, NameWithoutTerminatorKeepsItsBytes) {
  auto e = MakeEngine();
  auto bytes = SongBytes(e->song);
  size_t at = NamesOffset(e->song);
  bytes[at + 4 + 5] = 'X';  // "EmptyX" with no NUL in its 6 bytes
  ASSERT_EQ(ReadSong(*e, bytes), ReadResult::Loaded);
  EXPECT_EQ(e->song.patternNames[0], "EmptyX");
}

// A sink that fails after `limit` bytes.
class FailingSink final : public ByteSink {
 public:
  explicit FailingSink(size_t limit) : limit_(limit) {}
  // Refused bytes are counted too, so once the limit is passed each later write also fails.
  // Reaching the limit exactly still succeeds.
  bool Write(const void*, size_t n) override {
    written_ += n;
    return written_ <= limit_;
  }

 private:
  size_t limit_, written_ = 0;
};

TEST(SongFile, WriteErrorsReachTheCaller) {
  auto e = FixtureEngine();
  size_t size = SongBytes(e->song).size();
  // The limit of size - 1 lets everything through but the last write, so even that result must be
  // passed on.
  for (size_t limit : {size_t{0}, size_t{100}, size / 2, size - 1}) {
    FailingSink sink(limit);
    EXPECT_FALSE(WriteSong(e->song, sink)) << limit;
  }
  FailingSink enough(size);
  EXPECT_TRUE(WriteSong(e->song, enough));

  // On Linux this device opens normally but fails writes as if the disk were full.
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(full, nullptr);
  FileSink sink(full);
  // Stdio may buffer the data and report success, with the error showing up only on the flush, so
  // both results count.
  bool ok = WriteSong(e->song, sink) && sink.Flush();
  std::fclose(full);
  EXPECT_FALSE(ok);
}

}  // namespace
}  // namespace plinket
