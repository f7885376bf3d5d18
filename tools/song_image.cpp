#include "song_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "plinket.h"

namespace quavrel::render {
namespace {

// The song file's layout (all little-endian): a 52-byte header, then each subsong's
// 180-byte record followed by its 16 order lists of 256 four-byte entries, then the
// pattern block (320 bytes, 64 rows of 5 bytes, per pattern).
constexpr size_t kHeaderBytes = 52;
constexpr size_t kPatternCountAt = 4, kSubsongCountAt = 8;
constexpr size_t kSubsongRecordBytes = 180;
constexpr size_t kOrderListBytes = 256 * 4;
constexpr size_t kSubsongBytes = kSubsongRecordBytes + 16 * kOrderListBytes;
constexpr size_t kBpmAt = 80, kGrooveAt = 84, kStartPositionAt = 88, kStartRowAt = 92;
constexpr size_t kEndPositionAt = 96, kEndRowAt = 100, kLoopPositionAt = 104, kLoopRowAt = 108, kLoopSongAt = 112;
constexpr size_t kChannelCountAt = 146;
constexpr size_t kPatternBytes = 320, kRowBytes = 5, kValueInRow = 1, kEffectInRow = 4;
constexpr uint8_t kChangeBpmEffect = 74, kChangeGrooveEffect = 75;
constexpr int kMaxChannels = 16;

// Little-endian reads that say whether the bytes are there.
class CheckedReader {
 public:
  explicit CheckedReader(std::span<const char> bytes) : bytes_(bytes) {}
  bool Has(size_t at, size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
  uint32_t U32(size_t at) const { return static_cast<uint32_t>(U16(at)) | static_cast<uint32_t>(U16(at + 2)) << 16; }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(Byte(at) | Byte(at + 1) << 8); }
  int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  uint8_t Byte(size_t at) const { return static_cast<uint8_t>(bytes_[at]); }

 private:
  std::span<const char> bytes_;
};

// A "Chng BPM" row sets the tempo to its value clamped to 10..220, a groove row the
// groove to its value up to 3; setting the stored value again changes nothing.
bool RowChangesTempo(const CheckedReader& in, size_t patternAt, int row, const SubsongFacts& f) {
  const size_t rowAt = patternAt + static_cast<size_t>(row) * kRowBytes;
  const uint8_t effect = in.Byte(rowAt + kEffectInRow), value = in.Byte(rowAt + kValueInRow);
  if (effect == kChangeBpmEffect) return std::clamp<int>(value, 10, 220) != f.bpm;
  if (effect == kChangeGrooveEffect) return std::min<int>(value, 3) != f.groove;
  return false;
}

// True if a row that one of the subsong's playing channels plays before its end point
// changes the tempo or the groove. Each order entry plays the first 1..64 rows of its
// pattern; patterns outside the block are skipped (the player plays nothing there).
bool PlayedRowsChangeTempo(const CheckedReader& in, size_t subsongAt, const SubsongFacts& f,
                           size_t patternBlockAt, int32_t patternCount) {
  const int64_t endRow = int64_t{f.endPosition} * 64 + f.endRow;
  const int channels = std::clamp(f.channelCount, 0, kMaxChannels);
  for (int c = 0; c < channels; ++c) {
    int64_t start = 0;
    for (size_t e = 0; e < 256 && start < endRow; ++e) {
      const size_t entryAt = subsongAt + kSubsongRecordBytes + c * kOrderListBytes + e * 4;
      const int pattern = in.I16(entryAt);
      const int rows = static_cast<int>(std::clamp<int64_t>(in.I16(entryAt + 2), 1, 64));
      const int played = static_cast<int>(std::min<int64_t>(rows, endRow - start));
      const size_t patternAt = patternBlockAt + static_cast<size_t>(std::max(pattern, 0)) * kPatternBytes;
      if (pattern >= 0 && pattern < patternCount && in.Has(patternAt, kPatternBytes))
        for (int row = 0; row < played; ++row)
          if (RowChangesTempo(in, patternAt, row, f)) return true;
      start += rows;
    }
  }
  return false;
}

SubsongFacts ReadFacts(const CheckedReader& in, size_t at) {
  SubsongFacts f;
  f.bpm = in.I32(at + kBpmAt);
  f.groove = in.I32(at + kGrooveAt);
  f.startPosition = in.I32(at + kStartPositionAt);
  f.startRow = in.I32(at + kStartRowAt);
  f.endPosition = in.I32(at + kEndPositionAt);
  f.endRow = in.I32(at + kEndRowAt);
  f.loopPosition = in.I32(at + kLoopPositionAt);
  f.loopRow = in.I32(at + kLoopRowAt);
  f.loops = in.I16(at + kLoopSongAt) != 0;
  f.channelCount = in.I16(at + kChannelCountAt);
  return f;
}

// Reads up to `limit` bytes of an open file; false on a read error.
bool ReadAll(int fd, std::vector<char>& bytes, size_t limit) {
  while (bytes.size() < limit) {
    char chunk[1 << 16];
    const ssize_t n = read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return true;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string ReadSongFile(const std::string& path, std::vector<char>& bytes) {
  bytes.clear();
  // Non-blocking, so that opening a FIFO with no writer does not wait for one.
  FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return errno == EISDIR ? "is a folder, not a song file" : std::strerror(errno);
  struct stat info {};
  if (fstat(file.get(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "is a folder, not a song file";
  if (!S_ISREG(info.st_mode)) return "not a regular file (a device, FIFO or socket); give a song file";
  if (!ReadAll(file.get(), bytes, 2)) return std::strerror(errno);
  if (bytes.empty()) return "empty file, not a Quavrel song";
  if (!PlankitCheck(bytes.data(), static_cast<int>(bytes.size())))
    return "not a Quavrel song (unknown file version)";
  if (info.st_size > kMaxSongFileBytes) return "too large for a song file (over 256 MiB)";
  // The size may have changed since fstat: read one byte past the limit to notice.
  if (!ReadAll(file.get(), bytes, static_cast<size_t>(kMaxSongFileBytes) + 1)) return std::strerror(errno);
  if (static_cast<int64_t>(bytes.size()) > kMaxSongFileBytes) return "too large for a song file (over 256 MiB)";
  return "";
}

std::optional<std::vector<SubsongFacts>> ReadSubsongFacts(std::span<const char> image) {
  const CheckedReader in(image);
  if (!in.Has(0, kHeaderBytes)) return std::nullopt;
  const int32_t patternCount = in.I32(kPatternCountAt);
  const int32_t subsongCount = in.I32(kSubsongCountAt);
  if (subsongCount < 1 || !in.Has(kHeaderBytes, static_cast<size_t>(subsongCount) * kSubsongBytes))
    return std::nullopt;
  const size_t patternBlockAt = kHeaderBytes + static_cast<size_t>(subsongCount) * kSubsongBytes;
  std::vector<SubsongFacts> facts;
  for (int32_t s = 0; s < subsongCount; ++s) {
    const size_t at = kHeaderBytes + static_cast<size_t>(s) * kSubsongBytes;
    SubsongFacts f = ReadFacts(in, at);
    f.tempoMayChange = PlayedRowsChangeTempo(in, at, f, patternBlockAt, patternCount);
    facts.push_back(f);
  }
  return facts;
}

}  // namespace quavrel::render
