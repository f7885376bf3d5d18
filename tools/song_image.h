// Reading a song file safely, and the facts about its subsongs that the player library
// does not tell (channel count, tempo, groove, start and loop points), taken from the
// file's own bytes by a small checked reader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quavrel::render {

// No song reaches this: the sequence data of even a thousand subsongs is a few dozen
// megabytes, and the sample data of a song a few megabytes more. Anything larger is
// refused before it is read.
inline constexpr int64_t kMaxSongFileBytes = int64_t{256} << 20;  // 256 MiB

// Reads a song file into `bytes`: regular files only (a FIFO, a device or a folder is
// refused without being read), the 2-byte version checked before anything else is read,
// at most kMaxSongFileBytes. "" on success, else the reason without the file name.
std::string ReadSongFile(const std::string& path, std::vector<char>& bytes);

// What the file says about one subsong, as stored (the song may change its tempo and
// groove while it plays; `tempoMayChange` tells whether any pattern it plays can).
struct SubsongFacts {
  int channelCount = 0;
  int bpm = 0;
  int groove = 0;
  int startPosition = 0, startRow = 0;
  int endPosition = 0, endRow = 0;
  int loopPosition = 0, loopRow = 0;
  bool loops = false;
  // A "Chng BPM" or groove effect to another value in a row it plays before its end point.
  bool tempoMayChange = false;
};

// The facts of every subsong of a song image; nullopt if the image is too short to hold
// the records its header announces.
std::optional<std::vector<SubsongFacts>> ReadSubsongFacts(std::span<const char> image);

}  // namespace quavrel::render
