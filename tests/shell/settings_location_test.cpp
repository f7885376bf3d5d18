// Where "analog.dat" is read and written: beside a program whose folder is
// writable, in the user's configuration folder beside an installed one.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "shell/settings_location.h"

namespace quavrel::shell {
namespace {

namespace fs = std::filesystem;

// A fresh temporary folder, removed with everything in it.
class ScratchFolder {
 public:
  // mkdtemp overwrites the six X characters in place, so the pattern has to be a modifiable
  // string; it holds the real folder name only after the call succeeds.
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "quavrel-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  ~ScratchFolder() {
    // The overload taking an error code keeps a failed removal from throwing out of the
    // destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary, so the bytes are flushed and the file closed by the end of this
  // statement, before a test reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// The probe ignores the folder it is asked about and gives the fixed answer, so a test can play an
// installed program without changing permissions.
SettingsEnvironment Environment(bool programFolderWritable, std::string configHome, std::string home) {
  return {[programFolderWritable](const fs::path&) { return programFolderWritable; },
          std::move(configHome), std::move(home)};
}

class SettingsLocation : public ::testing::Test {
 protected:
  // Declared before the paths below because members are initialised in order and each path is
  // built from it.
  ScratchFolder scratch;
  fs::path program = scratch.Path() / "lib" / "quavrel";
  fs::path config = scratch.Path() / "config";
  fs::path home = scratch.Path() / "home";
  // Only the program folder is made. The configuration and home folders start out missing, so a
  // test can tell whether the code under test created them.
  void SetUp() override { fs::create_directories(program); }
};

TEST_F(SettingsLocation, AWritableProgramFolderKeepsTheFileBesideTheProgram) {
  const fs::path path = SettingsFilePath(program, Environment(true, config.string(), home.string()));
  EXPECT_EQ(path, program / "analog.dat");
  EXPECT_FALSE(fs::exists(config));  // nothing made in the configuration folder
}

TEST_F(SettingsLocation, AReadOnlyProgramFolderUsesTheConfigurationFolderAndMakesIt) {
  const fs::path path = SettingsFilePath(program, Environment(false, config.string(), home.string()));
  EXPECT_EQ(path, config / "quavrel" / "analog.dat");
  EXPECT_TRUE(fs::is_directory(config / "quavrel"));
  Settings chosen;
  // Two fields differ from the defaults, so a load that fell back to the defaults could not pass
  // the last comparison.
  chosen.frequency = 22050;
  chosen.followSong = 0;
  ASSERT_TRUE(SaveSettings(path, chosen));
  EXPECT_EQ(fs::file_size(path), 24u);
  EXPECT_EQ(LoadLocatedSettings(program, Environment(false, config.string(), home.string())), chosen);
}

TEST_F(SettingsLocation, WithoutAnAbsoluteXdgConfigHomeTheHomeFoldersConfigIsUsed) {
  // An empty value and a relative path are both passed over in favour of the home folder.
  for (const std::string configHome : {"", "relative/config"}) {
    SCOPED_TRACE("XDG_CONFIG_HOME='" + configHome + "'");
    EXPECT_EQ(SettingsFilePath(program, Environment(false, configHome, home.string())),
              home / ".config" / "quavrel" / "analog.dat");
  }
}

TEST_F(SettingsLocation, TheConfigurationFileIsReadFirstAndTheProgramFoldersFileOnlyWithoutIt) {
  const SettingsEnvironment installed = Environment(false, config.string(), home.string());
  Settings shipped;
  shipped.channels = 1;
  ASSERT_TRUE(SaveSettings(program / "analog.dat", shipped));
  EXPECT_EQ(LoadLocatedSettings(program, installed), shipped);  // no file of the user's yet
  Settings own;
  own.quality = 2;
  // SettingsFilePath has to run before the save, as it makes the folder that the file goes into.
  ASSERT_TRUE(SaveSettings(SettingsFilePath(program, installed), own));
  // The user's record is taken whole, not merged: it has the default 2 channels, so the shipped
  // file's 1 must not show through.
  EXPECT_EQ(LoadLocatedSettings(program, installed), own);
}

TEST_F(SettingsLocation, AGarbageOrUnreachableConfigurationFileGivesTheDefaults) {
  const SettingsEnvironment installed = Environment(false, config.string(), home.string());
  // With all 24 bytes 0xFF, each of the six fields reads as -1, a value not accepted for any of
  // them, so each falls back to its default.
  WriteBytes(SettingsFilePath(program, installed), std::string(24, '\xFF'));
  EXPECT_EQ(LoadLocatedSettings(program, installed), Settings{});

  // A configuration "folder" that is a file: nothing can be made inside it.
  WriteBytes(scratch.Path() / "blocker", "x");
  const SettingsEnvironment blocked = Environment(false, (scratch.Path() / "blocker").string(), "");
  const fs::path path = SettingsFilePath(program, blocked);
  // The path is returned even though its folder cannot be made; the failure shows only as defaults
  // on loading and false on saving.
  EXPECT_EQ(path, scratch.Path() / "blocker" / "quavrel" / "analog.dat");
  EXPECT_EQ(LoadLocatedSettings(program, blocked), Settings{});
  EXPECT_FALSE(SaveSettings(path, Settings{}));
}

TEST_F(SettingsLocation, TheWriteProbeSeesAReadOnlyMount) {
  EXPECT_TRUE(FolderIsWritable(program));
  EXPECT_FALSE(FolderIsWritable(scratch.Path() / "missing"));
  EXPECT_FALSE(FolderIsWritable(""));
  // A read-only bind mount of the program folder, as an installed program's
  // folder on a read-only system is; root alone may mount.
  if (geteuid() != 0 || mount(program.c_str(), program.c_str(), nullptr, MS_BIND, nullptr) != 0)
    GTEST_SKIP() << "cannot bind-mount here (needs root)";
  // A second call is needed because the first bind mount ignores the read-only flag; only a
  // remount applies it. Permission bits would not do here, since root passes them.
  const bool readOnly =
      mount(nullptr, program.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  // Both results are stored while the mount is in place and checked only after the unmount. A
  // failing ASSERT returns at once and would leave the mount behind, where the scratch folder
  // could not be removed.
  const bool writable = FolderIsWritable(program);
  const fs::path path = SettingsFilePath(program, {FolderIsWritable, config.string(), ""});
  umount2(program.c_str(), MNT_DETACH);
  ASSERT_TRUE(readOnly) << "cannot remount read-only";
  EXPECT_FALSE(writable);
  EXPECT_EQ(path, config / "quavrel" / "analog.dat");
}

}  // namespace
}  // namespace quavrel::shell
