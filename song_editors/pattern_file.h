#pragma once
// The pattern file (.zvp): one pattern on its own, to move it between songs.
//
//   offset 0    320 bytes  the 64 rows, 5 bytes each (note, value, instrument, param, effect)
//   offset 320  n bytes    the pattern's name, then one zero byte
//
// There is no header, version or checksum. A file is accepted when it has at
// least 321 bytes; the name is every byte after the rows with the last one
// replaced by a zero (for a file written here, exactly the name). A name is
// kept to kMaxPatternFileName characters, so that a huge file is never read
// beyond its first 320 + kMaxPatternFileName + 1 bytes.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/atomic_file.h"
#include "engine/song.h"

namespace quavrel::shell {

inline constexpr std::size_t kPatternFileDataBytes = sizeof(plinket::Pattern);  // 320
// The longest name a pattern file gives; the bytes after it are never read.
inline constexpr std::size_t kMaxPatternFileName = 255;

enum class PatternReadStatus {
  Loaded,
  CannotOpen,  // the file could not be opened for reading
  TooShort,    // 320 bytes or less: no name at all
  ReadFailed,  // the system reported an error while reading
};

struct PatternFileContents {
  plinket::Pattern pattern;
  std::string name;  // without the terminating zero; never longer than kMaxPatternFileName
};

struct PatternRead {
  PatternReadStatus status = PatternReadStatus::CannotOpen;
  PatternFileContents contents;
};

// Reads a pattern file from a stream positioned at its start (a file, a pipe
// or a memory stream alike: the length is never asked for).
PatternRead ReadPatternStream(std::FILE* in);
PatternRead ReadPatternFile(const std::filesystem::path& path);

// Writes the 320 bytes and the name with its zero byte; false when a write failed.
bool WritePatternStream(std::FILE* out, const plinket::Pattern& pattern, const std::string& name);
// Saves through SaveFileAtomically: on failure an old file stays as it was.
base::SaveResult SavePatternFile(const std::filesystem::path& path, const plinket::Pattern& pattern,
                                 const std::string& name);

}  // namespace quavrel::shell
