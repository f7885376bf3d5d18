#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <random>

#include "harness.h"
#include "tga.h"

namespace quavrel::toolkit {
namespace {

using testing::SolidTga;
using testing::TempFolder;
using testing::TgaBytes;

// No byte value occurs twice among the four pixels, so a swapped channel, column or row can't go
// unnoticed.
constexpr std::uint32_t A = 0x11223344, B = 0x55667788, C = 0x99AABBCC, D = 0xDDEEFF00;

// A 2 x 2 file whose stored rows are (bottom) A B, then (top) C D.
std::vector<std::uint8_t> TwoByTwo() { return TgaBytes(2, 2, {C, D, A, B}); }

// Copies the pixels out so that one comparison covers both their number and their order.
std::vector<std::uint32_t> PixelsOf(const Surface& s) {
  return std::vector<std::uint32_t>(s.Pixels(), s.Pixels() + s.Width() * s.Height());
}

TEST(TgaReader, BottomUpRowsBecomeTopDownPixels) {
  const auto bytes = TwoByTwo();
  // The file really stores A B first.
  ASSERT_EQ(bytes[18], 0x44);
  // Pixels are stored low byte first, as blue, green, red, alpha: A = 0x11223344 becomes 44 33 22
  // 11 at offsets 18 to 21, right after the 18-byte header.
  ASSERT_EQ(bytes[21], 0x11);
  Surface s;
  ASSERT_TRUE(s.LoadFromMemory(bytes));
  EXPECT_EQ(s.Width(), 2);
  EXPECT_EQ(s.Height(), 2);
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{C, D, A, B}));
}

TEST(TgaReader, LoadsFromAPath) {
  TempFolder folder;
  Surface s;
  ASSERT_TRUE(s.Load(folder.Write("two.tga", TwoByTwo())));
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{C, D, A, B}));
}

TEST(TgaWriter, WritesWhatTheReaderReadsBack) {
  TempFolder folder;
  const std::vector<std::uint32_t> pixels = {A, B, C, D, A, B};
  ASSERT_TRUE(WriteTgaFile(folder.PathOf("w.tga"), 3, 2, pixels));
  // Top-left origin, the top row stored first, as viewers expect to find it.
  const auto bytes = EncodeTga(3, 2, pixels);
  ASSERT_EQ(bytes.size(), 18u + 6 * 4);
  EXPECT_EQ(bytes[17], 0x28);
  EXPECT_EQ(bytes[18], 0x44);  // A, blue byte first
  EXPECT_EQ(bytes[18 + 3 * 4], 0x00);  // D starts the second row
  Surface s;
  ASSERT_TRUE(s.Load(folder.PathOf("w.tga")));
  EXPECT_EQ(s.Width(), 3);
  EXPECT_EQ(PixelsOf(s), pixels);
  EXPECT_FALSE(WriteTgaFile(folder.PathOf("no/such/folder.tga"), 3, 2, pixels));
}

// A FIFO named like a skin file has no writer: the editor must not wait for one.
TEST(TgaReader, AFifoIsRefusedWithoutWaiting) {
  TempFolder folder;
  const std::string fifo = folder.PathOf("back.tga");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto loaded = std::async(std::launch::async, [&] {
    Surface s;
    return s.Load(fifo);
  });
  if (loaded.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    const int fd = ::open(fifo.c_str(), O_WRONLY);  // release the reader, then fail
    if (fd >= 0) ::close(fd);
    FAIL() << "loading a FIFO waited for a writer";
  }
  EXPECT_FALSE(loaded.get());
}

TEST(TgaReader, MissingFileLeavesTheSurfaceEmpty) {
  TempFolder folder;
  Surface s;
  // The surface starts with an image, so the checks below show that a failed load discards the old
  // one.
  ASSERT_TRUE(s.Create(4, 4));
  EXPECT_FALSE(s.Load(folder.PathOf("absent.tga")));
  EXPECT_TRUE(s.Empty());
  EXPECT_EQ(s.Width(), 0);
  EXPECT_FALSE(s.Load(folder.PathOf("")));  // a folder, not a file
}

// The descriptor's origin bits say where the first stored pixel lies; the same
// stored order A B C D reads as four different pictures.
struct Origin {
  const char* name;
  std::uint8_t descriptor;
  std::vector<std::uint32_t> topDown;
};

class TgaOrigin : public ::testing::TestWithParam<Origin> {};

TEST_P(TgaOrigin, StoredRowsAndColumnsFollowTheDescriptor) {
  auto bytes = TgaBytes(2, 2, {C, D, A, B});  // stored A B, then C D
  bytes[17] = GetParam().descriptor;
  Surface s;
  ASSERT_TRUE(s.LoadFromMemory(bytes));
  EXPECT_EQ(PixelsOf(s), GetParam().topDown);
}

INSTANTIATE_TEST_SUITE_P(
    TgaReader, TgaOrigin,
    ::testing::Values(Origin{"BottomLeft", 0x08, {C, D, A, B}},
                      Origin{"BottomLeftNoAlphaBits", 0x00, {C, D, A, B}},
                      Origin{"TopLeft", 0x28, {A, B, C, D}},
                      Origin{"BottomRight", 0x18, {D, C, B, A}},
                      Origin{"TopRight", 0x38, {B, A, D, C}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TgaReader, SkipsTheImageIdField) {
  auto bytes = TwoByTwo();
  // Byte 0 holds the length of the ID field, which sits between the header and the pixels. Here it
  // moves the pixels from offset 18 to 21.
  bytes[0] = 3;
  bytes.insert(bytes.begin() + 18, {'I', 'D', '!'});
  Surface s;
  ASSERT_TRUE(s.LoadFromMemory(bytes));
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{C, D, A, B}));
}

// A colour-mapped width x height file: map of `entries` 24-bit colours, pixel
// indices given in stored order.
std::vector<std::uint8_t> ColourMappedRows(int entries, int width, int height,
                                           std::vector<std::uint8_t> indices) {
  std::vector<std::uint8_t> bytes(18, 0);
  bytes[1] = 1;
  bytes[2] = 1;
  bytes[5] = static_cast<std::uint8_t>(entries);
  bytes[6] = static_cast<std::uint8_t>(entries >> 8);
  bytes[7] = 24;
  bytes[12] = static_cast<std::uint8_t>(width);
  bytes[14] = static_cast<std::uint8_t>(height);
  bytes[16] = 8;
  for (int i = 0; i < entries; ++i) {  // blue i, green 0x80, red 0xF0
    bytes.push_back(static_cast<std::uint8_t>(i));
    bytes.push_back(0x80);
    bytes.push_back(0xF0);
  }
  for (std::uint8_t index : indices) bytes.push_back(index);
  return bytes;
}

// A colour-mapped 2 x 1 file.
std::vector<std::uint8_t> ColourMapped(int entries, std::vector<std::uint8_t> indices) {
  const int width = static_cast<int>(indices.size());
  return ColourMappedRows(entries, width, 1, std::move(indices));
}

TEST(TgaReader, ColourMappedRowsFollowTheDescriptorToo) {
  auto bytes = ColourMappedRows(4, 1, 2, {1, 2});  // stored index 1, then 2
  Surface s;
  ASSERT_TRUE(s.LoadFromMemory(bytes));
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{0xFFF08002, 0xFFF08001}));
  bytes[17] = 0x20;
  ASSERT_TRUE(s.LoadFromMemory(bytes));
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{0xFFF08001, 0xFFF08002}));
}

TEST(TgaReader, ColourMappedImagesBecomeOpaquePixels) {
  Surface s;
  ASSERT_TRUE(s.LoadFromMemory(ColourMapped(256, {7, 200})));
  // The index shows up as the blue channel, 200 being 0xC8. The 24-bit map has no alpha, so 0xFF
  // is filled in.
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{0xFFF08007, 0xFFF080C8}));
  ASSERT_TRUE(s.LoadFromMemory(ColourMapped(4, {3, 0})));
  EXPECT_EQ(PixelsOf(s), (std::vector<std::uint32_t>{0xFFF08003, 0xFFF08000}));
}

TEST(TgaReader, ColourMappedIndexOutsideTheMapIsRefused) {
  Surface s;
  // Four entries allow indices 0..3. The first pixel is valid, but the 4 after it makes the whole
  // image fail.
  EXPECT_FALSE(s.LoadFromMemory(ColourMapped(4, {1, 4})));
  EXPECT_TRUE(s.Empty());
}

// A single header byte to overwrite; the name becomes part of the test's name.
struct Malformed {
  const char* name;
  std::size_t offset;
  std::uint8_t value;
};

class MalformedHeader : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedHeader, IsRefusedAndLeavesTheSurfaceEmpty) {
  auto bytes = TwoByTwo();
  // The file is valid apart from this byte, so a refusal can only be due to it.
  bytes[GetParam().offset] = GetParam().value;
  Surface s;
  ASSERT_TRUE(s.Create(3, 3));
  EXPECT_FALSE(s.LoadFromMemory(bytes));
  EXPECT_TRUE(s.Empty());
  TempFolder folder;
  EXPECT_FALSE(s.Load(folder.Write("bad.tga", bytes)));
}

INSTANTIATE_TEST_SUITE_P(
    TgaReader, MalformedHeader,
    ::testing::Values(Malformed{"NoImage", 2, 0}, Malformed{"RunLengthEncoded", 2, 10},
                      Malformed{"Greyscale", 2, 3}, Malformed{"Depth24", 16, 24},
                      Malformed{"Depth16", 16, 16}, Malformed{"ZeroWidth", 12, 0},
                      Malformed{"ZeroHeight", 14, 0}, Malformed{"BadMapType", 1, 7},
                      // An ID field that eats into the pixels leaves the file short.
                      Malformed{"IdLongerThanFile", 0, 200},
                      // Colour-mapped type on a file without a usable map.
                      Malformed{"MappedWithoutMap", 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TgaReader, EveryTruncationIsRefused) {
  const auto bytes = SolidTga(3, 2, 0xFF00FF00);
  TempFolder folder;
  // The full file has 18 + 3 * 2 * 4 = 42 bytes, so the cuts from 0 to 41 fall in the header as
  // well as in the pixels.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + length);
    Surface s;
    EXPECT_FALSE(s.LoadFromMemory(cut)) << length;
    EXPECT_FALSE(s.Load(folder.Write("cut.tga", cut))) << length;
    EXPECT_TRUE(s.Empty());
  }
  auto longer = bytes;
  longer.push_back(0);  // trailing bytes (a TGA footer, say) do no harm
  Surface s;
  EXPECT_TRUE(s.LoadFromMemory(longer));
}

TEST(TgaReader, HugeHeaderOnATinyFileIsRefusedBeforeAllocating) {
  auto bytes = SolidTga(1, 1, 0);
  bytes[12] = bytes[13] = bytes[14] = bytes[15] = 0xFF;  // 65535 x 65535, 17 GB of pixels
  TempFolder folder;
  Surface s;
  EXPECT_FALSE(s.Load(folder.Write("huge.tga", bytes)));
  EXPECT_FALSE(s.LoadFromMemory(bytes));
  // The product is about 17 billion and doesn't fit in 32 bits, so the size has to be computed in
  // a wider type. A wrapped result could look small enough to pass.
  EXPECT_EQ(TgaRequiredSize(bytes), 18u + 65535ull * 65535ull * 4);
}

TEST(TgaReader, RandomlyDamagedFilesNeverReadOutside) {
  // Every result must be either a refusal or an image that the bytes really hold.
  std::mt19937 random(1234);
  // One sample of each supported kind, so that damage reaches both decoding paths.
  const auto good = ColourMapped(16, {1, 2});
  const auto trueColour = SolidTga(4, 3, 0x80FFFFFF);
  for (int i = 0; i < 5000; ++i) {
    auto bytes = (i % 2) ? good : trueColour;
    const int damage = 1 + static_cast<int>(random() % 4);
    // Only the 18 header bytes are hit, since they steer the decoder. The fixed seed makes a
    // failing round repeatable.
    for (int k = 0; k < damage; ++k) bytes[random() % 18] = static_cast<std::uint8_t>(random());
    // The new length runs from 0 up to and including the old one, so some damaged files keep their
    // full size.
    bytes.resize(random() % (bytes.size() + 1));
    TgaImage image;
    if (DecodeTga(bytes, image)) {
      // If decoding succeeded, the size the damaged header asks for must fit in the bytes that
      // were left.
      ASSERT_LE(TgaRequiredSize(bytes), bytes.size());
      ASSERT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height);
    }
  }
}

}  // namespace
}  // namespace quavrel::toolkit
