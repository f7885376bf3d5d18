#include "shell/settings.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <system_error>
#include <vector>

#include "base/byte_io.h"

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
  try {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Settings{};
    std::vector<std::uint8_t> bytes(kSettingsFileSize);
    file.read(reinterpret_cast<char*>(bytes.data()), kSettingsFileSize);
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return DecodeSettings(bytes);
  } catch (...) {
    return Settings{};
  }
}

bool SaveSettings(const std::filesystem::path& path, const Settings& settings) {
  try {
    std::filesystem::path temporary = path;
    temporary += ".new";
    const auto bytes = EncodeSettings(settings);
    {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      file.close();
      if (!file) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
      }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
  } catch (...) {
    return false;
  }
}

}  // namespace quavrel::shell
