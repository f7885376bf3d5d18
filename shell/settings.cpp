#include "shell/settings.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "base/atomic_file.h"
#include "base/byte_io.h"
#include "base/regular_file.h"

namespace quavrel::shell {
namespace {

bool Listed(std::int32_t value, std::initializer_list<std::int32_t> listed) {
  return std::find(listed.begin(), listed.end(), value) != listed.end();
}

// The fields in file order.
std::array<std::int32_t*, 6> Fields(Settings& s) {
  return {&s.frequency, &s.channels, &s.quality, &s.bufferDivisor, &s.screenUpdates, &s.followSong};
}

}  // namespace

int Settings::FramesPerBuffer() const { return frequency / std::max(bufferDivisor, 1); }

// Truncates: 32 updates a second give 31 ms.
int Settings::RefreshPeriodMs() const { return screenUpdates > 0 ? 1000 / screenUpdates : 0; }

Settings WithListedValues(Settings s) {
  const Settings defaults;
  if (!Listed(s.frequency, {44100, 22050, 11025})) s.frequency = defaults.frequency;
  if (!Listed(s.channels, {1, 2})) s.channels = defaults.channels;
  if (!Listed(s.quality, {0, 1, 2})) s.quality = defaults.quality;
  if (!Listed(s.bufferDivisor, {1, 2, 4, 8, 16})) s.bufferDivisor = defaults.bufferDivisor;
  if (!Listed(s.screenUpdates, {0, 1, 2, 4, 8, 16, 32})) s.screenUpdates = defaults.screenUpdates;
  if (!Listed(s.followSong, {0, 1})) s.followSong = defaults.followSong;
  return s;
}

Settings DecodeSettings(std::span<const std::uint8_t> bytes) {
  Settings s;
  base::ByteReader in(bytes);
  for (std::int32_t* field : Fields(s)) {
    if (in.Remaining() < sizeof(std::int32_t)) break;
    *field = in.ReadInt32();
  }
  return WithListedValues(s);
}

std::array<std::uint8_t, kSettingsFileSize> EncodeSettings(const Settings& settings) {
  Settings copy = settings;
  base::VectorSink sink;
  for (const std::int32_t* field : Fields(copy)) sink.WriteInt32(*field);
  std::array<std::uint8_t, kSettingsFileSize> bytes{};
  std::copy(sink.bytes.begin(), sink.bytes.end(), bytes.begin());
  return bytes;
}

Settings LoadSettings(const std::filesystem::path& path) {
  // Only a regular file: a FIFO would make the editor wait before its window
  // appears, a device could read as anything.
  try {
    const auto bytes = base::ReadRegularFile(path, kSettingsFileSize);
    return bytes ? DecodeSettings(*bytes) : Settings{};
  } catch (...) {  // it runs in a constructor at start-up: nothing may leave it
    return Settings{};
  }
}

bool SaveSettings(const std::filesystem::path& path, const Settings& settings) {
  try {
    const auto bytes = EncodeSettings(settings);
    return base::SaveBytesAtomically(path, bytes.data(), bytes.size()) == base::SaveResult::Saved;
  } catch (...) {  // it runs in a destructor at exit: nothing may leave it
    return false;
  }
}

}  // namespace quavrel::shell
