#include "shell/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>
#include <vector>

#include "base/atomic_file.h"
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

// Reads at most `limit` bytes from the start of `path`, only if it is a regular
// file (or a link to one): opening a FIFO for reading would wait for a writer,
// and a device could hand out endless bytes. False when nothing could be read.
bool ReadRegularFileStart(const std::filesystem::path& path, std::size_t limit,
                          std::vector<std::uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  bytes.assign(limit, 0);
  std::size_t got = 0;
  while (ok && got < limit) {
    const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return ok;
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
  std::vector<std::uint8_t> bytes;
  if (!ReadRegularFileStart(path, kSettingsFileSize, bytes)) return Settings{};
  return DecodeSettings(bytes);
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
