#pragma once
// The output and display settings, and their file "analog.dat": six
// little-endian int32 in the order of the fields, 24 bytes, no header.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace quavrel::shell {

inline constexpr char kSettingsFileName[] = "analog.dat";
inline constexpr int kSettingsFileSize = 24;

struct Settings {
  std::int32_t frequency = 44100;   // 44100, 22050 or 11025 Hz
  std::int32_t channels = 2;        // 1 mono, 2 stereo
  std::int32_t quality = 0;         // 0 best (slow), 1 medium, 2 poor (fast)
  std::int32_t bufferDivisor = 16;  // each sound buffer holds 1 / bufferDivisor s: 1, 2, 4, 8, 16
  std::int32_t screenUpdates = 32;  // display refreshes per second: 0 (none), 1 .. 32
  std::int32_t followSong = 1;      // 1: the sequencer page scrolls with the song

  // Sample frames in each of the two sound buffers (frequency / bufferDivisor,
  // truncating). A divisor below 1 counts as 1, so it never divides by zero.
  int FramesPerBuffer() const;
  // The refresh timer's period in ms (1000 / screenUpdates), 0 for no timer.
  int RefreshPeriodMs() const;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// Every field whose value is not one the settings page offers is set back to
// its default (the file may have been edited by hand).
Settings WithListedValues(Settings settings);

// The fields read from a file image: each whole 4-byte group replaces its
// field in order; a short image keeps the defaults of the fields it lacks,
// bytes past the 24th are ignored. Values are then checked (WithListedValues).
Settings DecodeSettings(std::span<const std::uint8_t> bytes);
std::array<std::uint8_t, kSettingsFileSize> EncodeSettings(const Settings& settings);

// Reads `path`; defaults when it is missing, unreadable or not a regular file
// (a FIFO, a device, a folder). Never throws, never waits.
Settings LoadSettings(const std::filesystem::path& path);
// Writes `path` through the one save helper (a temporary file renamed over it,
// so a failed write leaves the old file as it was). False on failure. Never
// throws.
bool SaveSettings(const std::filesystem::path& path, const Settings& settings);

// The settings of a run: loaded from the file when made, saved to it when
// destroyed, as the main window's first member.
class StoredSettings {
 public:
  explicit StoredSettings(const std::filesystem::path& path)
      : values(LoadSettings(path)), path_(path) {}
  ~StoredSettings() { SaveSettings(path_, values); }
  StoredSettings(const StoredSettings&) = delete;
  StoredSettings& operator=(const StoredSettings&) = delete;

  Settings values;

 private:
  std::filesystem::path path_;
};

}  // namespace quavrel::shell
