// Reading only regular files: a FIFO or a device is refused at once, never
// waited on or read without end, and no more is allocated than the file holds.
#include "base/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <vector>

#include "temp_folder.h"

namespace quavrel::base {
namespace {

namespace fs = std::filesystem;

class RegularFileTest : public testing::TempFolderTest {
 protected:
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
    return folder / name;
  }
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST_F(RegularFileTest, ReadsUpToTheLimit) {
  const fs::path file = Write("a.dat", "0123456789");
  EXPECT_EQ(ReadRegularFile(file), Bytes("0123456789"));
  EXPECT_EQ(ReadRegularFile(file, 4), Bytes("0123"));
  EXPECT_EQ(ReadRegularFile(file, 0), Bytes(""));
  EXPECT_EQ(ReadRegularFile(Write("empty.dat", "")), Bytes(""));
}

// A limit far beyond the file (a header that lies) reads what there is.
TEST_F(RegularFileTest, AHugeLimitReadsWhatTheFileHolds) {
  EXPECT_EQ(ReadRegularFile(Write("a.dat", "abc"), std::size_t{1} << 40), Bytes("abc"));
}

TEST_F(RegularFileTest, ALinkToAFileIsFollowed) {
  fs::create_symlink(Write("a.dat", "abc"), folder / "link.dat");
  EXPECT_EQ(ReadRegularFile(folder / "link.dat"), Bytes("abc"));
}

TEST_F(RegularFileTest, MissingFoldersAndDevicesGiveNothing) {
  EXPECT_FALSE(ReadRegularFile(folder / "missing.dat"));
  EXPECT_FALSE(ReadRegularFile(folder));
  EXPECT_FALSE(ReadRegularFile("/dev/zero", 24));
  EXPECT_FALSE(ReadRegularFile(""));
}

TEST_F(RegularFileTest, AFifoGivesNothingWithoutWaitingForAWriter) {
  const fs::path fifo = folder / "fifo.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto read = std::async(std::launch::async, [&] { return ReadRegularFile(fifo, 24); });
  if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    const int fd = ::open(fifo.c_str(), O_WRONLY);  // release the reader, then fail
    if (fd >= 0) ::close(fd);
    FAIL() << "reading a FIFO waited for a writer";
  }
  EXPECT_FALSE(read.get());
}

}  // namespace
}  // namespace quavrel::base
