/*
 * Chooses the settings file from the folder's writability and the user's environment, then loads
 * it. The overloads without an environment gather the real one and pass it on, so the decisions
 * are made in one place. SettingsFilePath may create the configuration folder, even when it is
 * called just for loading.
 */
#include "shell/settings_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace quavrel::shell {
namespace {

namespace fs = std::filesystem;

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// An empty HOME counts as unset; the user's password entry is then asked, which may itself be
// missing.
std::string HomeFolder() {
  std::string home = Variable("HOME");
  if (!home.empty()) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

// The configuration folder's quavrel/ folder; empty when neither an absolute
// XDG_CONFIG_HOME nor a home folder is known.
fs::path QuavrelConfigFolder(const SettingsEnvironment& environment) {
  const fs::path configHome = environment.configHome;
  if (configHome.is_absolute()) return configHome / "quavrel";
  const fs::path home = environment.home;
  if (home.is_absolute()) return home / ".config" / "quavrel";
  return {};
}

bool IsConfigFile(const fs::path& path, const fs::path& programFolder) {
  return path != programFolder / kSettingsFileName;
}

}  // namespace

SettingsEnvironment CurrentSettingsEnvironment() {
  return {FolderIsWritable, Variable("XDG_CONFIG_HOME"), HomeFolder()};
}

// Creating a file in a folder takes both write and search permission, hence W_OK and X_OK
// together.
bool FolderIsWritable(const fs::path& folder) {
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return false;
  // access() answers EROFS for a read-only mount even for root.
  return access(folder.c_str(), W_OK | X_OK) == 0;
}

fs::path SettingsFilePath(const fs::path& programFolder) {
  return SettingsFilePath(programFolder, CurrentSettingsEnvironment());
}

fs::path SettingsFilePath(const fs::path& programFolder, const SettingsEnvironment& environment) {
  try {
    // Calling an empty std::function throws, so an environment without a probe counts as not
    // writable.
    if (environment.writable && environment.writable(programFolder))
      return programFolder / kSettingsFileName;
    const fs::path folder = QuavrelConfigFolder(environment);
    if (folder.empty()) return programFolder / kSettingsFileName;
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder / kSettingsFileName;
  } catch (...) {
    return programFolder / kSettingsFileName;
  }
}

Settings LoadLocatedSettings(const fs::path& programFolder) {
  return LoadLocatedSettings(programFolder, CurrentSettingsEnvironment());
}

Settings LoadLocatedSettings(const fs::path& programFolder, const SettingsEnvironment& environment) {
  const fs::path path = SettingsFilePath(programFolder, environment);
  std::error_code error;
  // If exists() fails with an error it returns false, so the program folder's copy is read in that
  // case too.
  if (IsConfigFile(path, programFolder) && !fs::exists(path, error))
    return LoadSettings(programFolder / kSettingsFileName);
  return LoadSettings(path);
}

}  // namespace quavrel::shell
