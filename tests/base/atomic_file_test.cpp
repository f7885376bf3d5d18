// Saving through a temporary file: the old file survives every failure and no
// temporary file is ever left behind.
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace quavrel::base {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, since both iterators are then at the end,
// so a comparison with non-empty text also fails when the file is missing.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the text has left its buffer before
// the next line of a test looks at the file.
void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Sorted because directory_iterator gives no fixed order. Comparing the whole listing finds a
// leftover temporary file whatever its name.
std::vector<std::string> FolderEntries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class AtomicFileTest : public testing::TempFolderTest {};

TEST_F(AtomicFileTest, WritesANewFile) {
  EXPECT_EQ(SaveBytesAtomically(folder / "song.zvs", "abc", 3), SaveResult::Saved);
  EXPECT_EQ(ReadText(folder / "song.zvs"), "abc");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"song.zvs"});
}

TEST_F(AtomicFileTest, ReplacesAnOldFileAndKeepsItsMode) {
  WriteText(folder / "song.zvs", "old contents");
  ::chmod((folder / "song.zvs").c_str(), 0640);
  EXPECT_EQ(SaveBytesAtomically(folder / "song.zvs", "new", 3), SaveResult::Saved);
  EXPECT_EQ(ReadText(folder / "song.zvs"), "new");
  struct stat st {};
  ASSERT_EQ(::stat((folder / "song.zvs").c_str(), &st), 0);
  // st_mode also holds the file type; the mask keeps only the permission, set-id and sticky bits,
  // so the comparison is with the mode given to chmod.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(AtomicFileTest, AWriterThatGivesUpLeavesTheOldFile) {
  WriteText(folder / "song.zvs", "old contents");
  // The writer has already put bytes into the stream when it returns false, so its return value
  // alone, without a stream error, has to stop the old file from being replaced.
  const SaveResult result = SaveFileAtomically(folder / "song.zvs", [](std::FILE* f) {
    std::fputs("half of the new", f);
    return false;
  });
  EXPECT_EQ(result, SaveResult::WriteFailed);
  EXPECT_EQ(ReadText(folder / "song.zvs"), "old contents");
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"song.zvs"});
}

TEST_F(AtomicFileTest, PlacesThatCannotHoldAFileAreReportedAsSuch) {
  fs::create_directory(folder / "a folder");
  // Four kinds of bad target: a parent folder that does not exist, a path that is itself a folder,
  // a place under /proc where nothing can be created, and an empty path. The listing at the end
  // also shows that the missing parent was not created.
  EXPECT_EQ(SaveBytesAtomically(folder / "missing" / "song.zvs", "x", 1), SaveResult::CannotCreate);
  EXPECT_EQ(SaveBytesAtomically(folder / "a folder", "x", 1), SaveResult::CannotCreate);
  EXPECT_EQ(SaveBytesAtomically("/proc/quavrel-test/song.zvs", "x", 1), SaveResult::CannotCreate);
  EXPECT_EQ(SaveBytesAtomically("", "x", 1), SaveResult::CannotCreate);
  EXPECT_EQ(FolderEntries(folder), std::vector<std::string>{"a folder"});
}

TEST_F(AtomicFileTest, AFullDeviceIsAWriteFailureAndStaysADevice) {
  std::vector<char> lots(1 << 16, 'x');
  // /dev/full accepts an open but fails writes with "no space left". Renaming a finished file over
  // it would put a regular file in its place, which the character device check below would catch.
  EXPECT_EQ(SaveBytesAtomically("/dev/full", lots.data(), lots.size()), SaveResult::WriteFailed);
  struct stat st {};
  ASSERT_EQ(::stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(AtomicFileTest, ALinkIsFollowedAndKept) {
  fs::create_directory(folder / "real");
  WriteText(folder / "real" / "song.zvs", "old");
  // A relative target is resolved from the folder of the link, so this names folder/real/song.zvs
  // whatever the working directory is.
  fs::create_symlink("real/song.zvs", folder / "link.zvs");
  EXPECT_EQ(SaveBytesAtomically(folder / "link.zvs", "new", 3), SaveResult::Saved);
  EXPECT_TRUE(fs::is_symlink(folder / "link.zvs"));
  EXPECT_EQ(ReadText(folder / "real" / "song.zvs"), "new");
}

// A disk that fills up half-way through the new file: needs a small tmpfs, so
// only where mounting is allowed.
TEST_F(AtomicFileTest, ADiskThatFillsUpLeavesTheOldFileWhole) {
  const fs::path disk = folder / "disk";
  fs::create_directory(disk);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount";
  const std::string old(20000, 'o');
  // The old file's 20000 bytes fit in the 64 KiB disk, while the 200000 new ones cannot, so the
  // save runs out of space however it splits its writes. The checks are EXPECT, not ASSERT, so
  // that a failed one still reaches the umount before TearDown deletes the folder.
  WriteText(disk / "song.zvs", old);
  std::vector<char> big(200000, 'n');
  EXPECT_EQ(SaveBytesAtomically(disk / "song.zvs", big.data(), big.size()), SaveResult::WriteFailed);
  EXPECT_EQ(ReadText(disk / "song.zvs"), old);
  EXPECT_EQ(FolderEntries(disk), std::vector<std::string>{"song.zvs"});
  ::umount(disk.c_str());
}

}  // namespace
}  // namespace quavrel::base
