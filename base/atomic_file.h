#pragma once
// Saving a file so that a failed save never costs the old one.
//
// Every file the programs write (songs, patterns, instruments, WAV files, the
// settings) goes through SaveFileAtomically: the bytes go to a new temporary file
// in the target's folder, which is flushed, synced and then renamed over the
// target. On any failure the temporary file is removed and the target is left
// exactly as it was.
//
//   const SaveResult r = SaveFileAtomically(path, [&](std::FILE* f) {
//     return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
//   });
//
// A target that exists and is not a regular file (a device such as /dev/full, a
// FIFO) cannot be replaced by a rename; it is written in place instead, without
// the guarantee. A symbolic link is followed: the file it names is replaced and
// the link stays.

#include <cstdio>
#include <filesystem>
#include <functional>

namespace quavrel::base {

enum class SaveResult {
  Saved,
  // Nothing could be created there: a missing or read-only folder, a target
  // that is a folder, an empty path.
  CannotCreate,
  // Writing, flushing, syncing or the final rename failed (a full disk), or the
  // writer gave up; nothing of the new data is left behind.
  WriteFailed,
};

// Runs `write` on a stream open for writing and makes its bytes the content of
// `target` if it returns true and everything reached the disk.
SaveResult SaveFileAtomically(const std::filesystem::path& target,
                              const std::function<bool(std::FILE*)>& write);

// Bytes saved the same way.
SaveResult SaveBytesAtomically(const std::filesystem::path& target, const void* data,
                               std::size_t size);

}  // namespace quavrel::base
