// The settings record and its file "analog.dat".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "shell/settings.h"
#include "shell_session.h"

namespace quavrel::shell {
namespace {

using testing::ProgramFolder;

// The six fields in file order, lowest byte first: 44100 is 0xAC44, 16 is 0x10 and 32 is 0x20.
// They are written out by hand, so a mistake in Bytes cannot hide one in EncodeSettings.
const std::vector<std::uint8_t> kDefaultBytes = {0x44, 0xAC, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0,
                                                 0x10, 0,    0, 0, 0x20, 0, 0, 0, 1, 0, 0, 0};

std::vector<std::uint8_t> Bytes(std::initializer_list<std::int32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t v : values)
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
  return bytes;
}

TEST(Settings, DefaultsAndTheirExactFileBytes) {
  const Settings s;
  EXPECT_EQ(s.frequency, 44100);
  EXPECT_EQ(s.channels, 2);
  EXPECT_EQ(s.quality, 0);
  EXPECT_EQ(s.bufferDivisor, 16);
  EXPECT_EQ(s.screenUpdates, 32);
  EXPECT_EQ(s.followSong, 1);
  const auto bytes = EncodeSettings(s);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kDefaultBytes);
  // 44100 / 16 = 2756.25 and 1000 / 32 = 31.25, both cut to whole numbers.
  EXPECT_EQ(s.FramesPerBuffer(), 2756);
  EXPECT_EQ(s.RefreshPeriodMs(), 31);
}

TEST(Settings, AShortFileKeepsTheDefaultsOfTheFieldsItLacks) {
  // 10 bytes: frequency and channels, then half a field.
  std::vector<std::uint8_t> bytes = Bytes({22050, 1, 2});
  // The cut leaves the bytes 2 and 0 of the third field. A decoder that used this half would give
  // quality 2 instead of the default 0.
  bytes.resize(10);
  const Settings s = DecodeSettings(bytes);
  EXPECT_EQ(s.frequency, 22050);
  EXPECT_EQ(s.channels, 1);
  EXPECT_EQ(s.quality, 0);
  EXPECT_EQ(s.bufferDivisor, 16);
  EXPECT_EQ(s.screenUpdates, 32);
  EXPECT_EQ(s.followSong, 1);
  EXPECT_EQ(DecodeSettings({}), Settings{});
}

TEST(Settings, BytesPastTheTwentyFourthAreIgnored) {
  // Eight values make 32 bytes; the last two stand where no field is read.
  std::vector<std::uint8_t> bytes = Bytes({11025, 1, 2, 4, 8, 0, 77, 99});
  const Settings s = DecodeSettings(bytes);
  EXPECT_EQ(s, (Settings{11025, 1, 2, 4, 8, 0}));
}

// Values the settings page never offers (a file edited by hand) fall back to
// the field's default, one field at a time.
TEST(Settings, UnlistedValuesFallBackToTheirDefaults) {
  // In the last case only the divisor 32 and the 64 updates are replaced, while the three fields
  // before them are kept: one bad value does not reset the record.
  struct Case {
    Settings read;
    Settings expected;
  } cases[] = {
      {{44100, 2, 0, 0, 32, 1}, {44100, 2, 0, 16, 32, 1}},       // divisor 0 would divide by zero
      {{48000, 3, 5, 3, 30, 2}, {44100, 2, 0, 16, 32, 1}},
      {{-1, -1, -1, -16, -32, -1}, {44100, 2, 0, 16, 32, 1}},
      {{22050, 1, 2, 1, 0, 0}, {22050, 1, 2, 1, 0, 0}},          // all listed: kept
      {{11025, 2, 1, 32, 64, 1}, {11025, 2, 1, 16, 32, 1}},
  };
  for (const Case& c : cases) {
    const Settings s = c.read;
    const auto bytes = EncodeSettings(s);
    // The divisor serves as the label of a failed case, as it differs in each of them.
    EXPECT_EQ(DecodeSettings(bytes), c.expected) << c.read.bufferDivisor;
  }
}

TEST(Settings, TheBufferLengthNeverDividesByZero) {
  Settings s;
  s.bufferDivisor = 0;
  // Divisor 0 gives the same length as divisor 1, a full second. Zero screen updates likewise give
  // the period 0, which the window takes as no timer.
  EXPECT_EQ(s.FramesPerBuffer(), 44100);
  s.frequency = 11025;
  s.bufferDivisor = 16;
  EXPECT_EQ(s.FramesPerBuffer(), 689);  // truncated
  s.screenUpdates = 0;
  EXPECT_EQ(s.RefreshPeriodMs(), 0);
}

TEST(Settings, SavedAndLoadedBack) {
  ProgramFolder folder;
  const Settings chosen{22050, 1, 2, 1, 1, 0};
  ASSERT_TRUE(SaveSettings(folder.SettingsFile(), chosen));
  EXPECT_EQ(folder.ReadSettingsFile(), Bytes({22050, 1, 2, 1, 1, 0}));
  EXPECT_EQ(LoadSettings(folder.SettingsFile()), chosen);
  // No file with this ending may stay behind beside the settings after a save.
  EXPECT_FALSE(std::filesystem::exists(folder.SettingsFile().string() + ".new"));
}

TEST(Settings, MissingUnreadableOrUnwritableFilesNeverThrow) {
  ProgramFolder folder;
  EXPECT_EQ(LoadSettings(folder.Path() / "missing.dat"), Settings{});
  // The path exists but cannot be read or written as a file: loading gives the defaults, and
  // saving reports false.
  std::filesystem::create_directory(folder.SettingsFile());  // a folder where the file should be
  EXPECT_EQ(LoadSettings(folder.SettingsFile()), Settings{});
  EXPECT_FALSE(SaveSettings(folder.SettingsFile(), Settings{}));
  EXPECT_FALSE(SaveSettings(folder.Path() / "no-such-folder" / "analog.dat", Settings{}));
}

// A FIFO named "analog.dat" has no writer: opening it for reading the ordinary
// way waits for one, and the editor would hang before its window appears.
TEST(Settings, AFifoInPlaceOfTheFileGivesTheDefaultsWithoutWaiting) {
  ProgramFolder folder;
  ASSERT_EQ(::mkfifo(folder.SettingsFile().c_str(), 0600), 0);
  auto made = std::async(std::launch::async, [&] {
    StoredSettings stored(folder.SettingsFile());  // loads, then saves when destroyed
    return stored.values;
  });
  if (made.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    // Release the reader so that the test ends, then fail.
    const int fd = ::open(folder.SettingsFile().c_str(), O_WRONLY);
    if (fd >= 0) ::close(fd);
    FAIL() << "loading the settings from a FIFO waited for a writer";
  }
  EXPECT_EQ(made.get(), Settings{});
  EXPECT_TRUE(std::filesystem::is_fifo(folder.SettingsFile()));
}

TEST(Settings, OnlyARegularFileIsRead) {
  ProgramFolder folder;
  EXPECT_EQ(LoadSettings("/dev/zero"), Settings{});  // would read as 0 Hz, mono...
  const std::filesystem::path real = folder.Path() / "real.dat";
  {
    std::ofstream(real, std::ios::binary).write("\x22\x56\0\0\1\0\0\0", 8);
  }
  std::filesystem::create_symlink(real, folder.SettingsFile());
  const Settings s = LoadSettings(folder.SettingsFile());  // a link to a file is followed
  EXPECT_EQ(s.frequency, 22050);
  EXPECT_EQ(s.channels, 1);
}

// The settings are saved like every other file: a link stays a link and the
// file it names gets the new bytes.
TEST(Settings, SavingThroughALinkReplacesTheFileItNames) {
  ProgramFolder folder;
  const std::filesystem::path real = folder.Path() / "real.dat";
  std::ofstream(real, std::ios::binary) << "old";
  std::filesystem::create_symlink(real, folder.SettingsFile());
  ASSERT_TRUE(SaveSettings(folder.SettingsFile(), Settings{}));
  EXPECT_TRUE(std::filesystem::is_symlink(folder.SettingsFile()));
  EXPECT_EQ(folder.ReadSettingsFile(), kDefaultBytes);
  EXPECT_EQ(std::filesystem::file_size(real), 24u);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    if (entry.path().extension() != ".tga") names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"analog.dat", "real.dat"}));  // no temporary left
}

TEST(Settings, StoredSettingsLoadWhenMadeAndSaveWhenDestroyed) {
  ProgramFolder folder;
  folder.WriteSettingsFile(Bytes({11025, 1}));
  {
    StoredSettings stored(folder.SettingsFile());
    EXPECT_EQ(stored.values.frequency, 11025);
    EXPECT_EQ(stored.values.bufferDivisor, 16);
    stored.values.quality = 1;
  }
  // The inner scope has ended, so the destructor has already saved. The file had only 8 bytes
  // before and now has all 24, with defaults in the fields it lacked.
  EXPECT_EQ(folder.ReadSettingsFile(), Bytes({11025, 1, 1, 16, 32, 1}));
}

}  // namespace
}  // namespace quavrel::shell
