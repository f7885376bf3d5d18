#pragma once
// Where the settings file "analog.dat" lives.
//
// Beside the program while its folder is writable (a build folder, an unpacked
// copy): the file is where it always was. An installed program's folder is not
// writable, so its settings live in the user's configuration folder instead:
// $XDG_CONFIG_HOME/quavrel/analog.dat, or ~/.config/quavrel/analog.dat when
// XDG_CONFIG_HOME is unset, empty or relative. The file format is the same.

#include <filesystem>
#include <functional>
#include <string>

#include "shell/settings.h"

namespace quavrel::shell {

// What the choice depends on, so that tests can give their own.
struct SettingsEnvironment {
  std::function<bool(const std::filesystem::path&)> writable;  // may files be made in the folder?
  std::string configHome;  // $XDG_CONFIG_HOME, "" when unset
  std::string home;        // $HOME, else the password database's home; "" when unknown
};

// The running process's environment and the real write probe.
SettingsEnvironment CurrentSettingsEnvironment();

// True if the folder exists and this process may create files in it (false on
// a read-only file system too, also for root).
bool FolderIsWritable(const std::filesystem::path& folder);

// The settings file to read and write: programFolder / "analog.dat" while the
// folder is writable, else the configuration folder's "quavrel/analog.dat"
// (that folder is created here; if it cannot be, the path is still returned and
// reading it gives the defaults, writing it fails quietly). Never throws.
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder);
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder,
                                       const SettingsEnvironment& environment);

// The settings of a start: read from SettingsFilePath() first; when that is the
// configuration folder's file and it does not exist yet, from the program
// folder's own "analog.dat" (defaults a packager may ship), else the defaults.
Settings LoadLocatedSettings(const std::filesystem::path& programFolder);
Settings LoadLocatedSettings(const std::filesystem::path& programFolder,
                             const SettingsEnvironment& environment);

}  // namespace quavrel::shell
