// The shared byte reader and sinks: integers are little-endian whatever the
// machine, a short read throws and reads nothing, a failed sink stays failed.
#include "base/byte_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace quavrel::base {
namespace {

TEST(ByteReaderTest, ReadsLittleEndianIntegersInOrder) {
  // The 15 bytes split as 1 + 2 + 4 + 4 + 4: 34 12 is 0x1234, 44 AC 00 00 is 0xAC44 = 44100, and
  // FE FF FF FF is -2 in two's complement.
  const std::vector<std::uint8_t> bytes = {0x7F, 0x34, 0x12, 0x44, 0xAC, 0x00, 0x00, 0xFE,
                                           0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x03, 0x04};
  ByteReader in(bytes);
  EXPECT_EQ(in.ReadUint8(), 0x7F);
  EXPECT_EQ(in.ReadUint16(), 0x1234);
  EXPECT_EQ(in.ReadInt32(), 44100);
  EXPECT_EQ(in.ReadInt32(), -2);
  EXPECT_EQ(in.ReadUint32(), 0x04030201u);
  EXPECT_EQ(in.Remaining(), 0u);
}

TEST(ByteReaderTest, ShortReadThrowsAndLeavesThePosition) {
  const std::vector<std::uint8_t> bytes = {1, 2, 3};
  ByteReader in(bytes);
  // Two bytes are left from here on, so each request for three or four must throw without moving.
  // The 16-bit read then still finds 2 and 3, which make 0x0302, and uses up the data.
  in.Skip(1);
  EXPECT_THROW(in.ReadInt32(), ShortRead);
  EXPECT_EQ(in.Position(), 1u);
  EXPECT_THROW(in.Skip(3), ShortRead);
  EXPECT_THROW(in.Require(3), ShortRead);
  EXPECT_EQ(in.ReadUint16(), 0x0302);
  EXPECT_THROW(in.ReadUint8(), ShortRead);
}

TEST(ByteReaderTest, EmptyDataReadsNothing) {
  ByteReader in(std::span<const std::uint8_t>{});
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_THROW(in.ReadUint8(), ShortRead);
  // Left uninitialised because a read of zero bytes has nothing to store, and it must succeed even
  // at the end of the data.
  std::uint8_t none;
  EXPECT_NO_THROW(in.ReadBytes(&none, 0));
}

TEST(ByteSinkTest, WritesLittleEndianIntegersThatReadBack) {
  VectorSink sink;
  ASSERT_TRUE(sink.WriteUint8(0x7F) && sink.WriteUint16(0x1234) && sink.WriteInt32(44100) &&
              sink.WriteInt32(-2));
  const std::vector<std::uint8_t> expected = {0x7F, 0x34, 0x12, 0x44, 0xAC, 0x00,
                                              0x00, 0xFE, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(sink.bytes, expected);
}

TEST(ByteSinkTest, FileSinkOnAFullDiskFailsAndStaysFailed) {
  std::FILE* full = std::fopen("/dev/full", "wb");
  if (!full) GTEST_SKIP() << "no /dev/full";
  // Without buffering the device's error reaches the write itself. With a buffer, the four bytes
  // could be accepted in memory and the failure would appear only at the flush.
  std::setvbuf(full, nullptr, _IONBF, 0);
  FileSink sink(full);
  EXPECT_FALSE(sink.WriteInt32(1));
  EXPECT_TRUE(sink.Failed());
  EXPECT_FALSE(sink.WriteUint8(0));
  EXPECT_FALSE(sink.Flush());
  std::fclose(full);
}

}  // namespace
}  // namespace quavrel::base
