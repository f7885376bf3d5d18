/*
 * Replaces a file in one step by writing a complete new one beside it and renaming. A save first
 * follows symbolic links, then looks at what is there: a folder is refused, another non-regular
 * file is written in place, and the rest goes through a temporary file. The order is write, flush,
 * sync, close, rename, sync folder; renaming earlier could put a half-written file under the real
 * name.
 */
#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>
#include <string>
#include <system_error>

namespace quavrel::base {
namespace {

namespace fs = std::filesystem;

// The file a save replaces: the target itself, or what a symbolic link names.
fs::path ResolvedTarget(const fs::path& target) {
  std::error_code error;
  fs::path resolved = target;
  for (int hops = 0; hops < 40 && fs::is_symlink(resolved, error); ++hops) {
    const fs::path link = fs::read_symlink(resolved, error);
    if (error) break;
    // A relative link counts from the folder that holds it: /a/b naming c gives /a/c.
    resolved = link.is_absolute() ? link : resolved.parent_path() / link;
  }
  return resolved;
}

// Opens a new file beside `target` with a name nobody else uses; -1 on failure.
int CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  std::random_device entropy;
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string name(1, '.');
    name.append(target.filename().string()).append(".tmp-").append(std::to_string(::getpid()));
    name.append("-").append(std::to_string(counter++)).append("-");
    name.append(std::to_string(entropy() & 0xFFFFFF));
    temporary = folder / name;
    // O_EXCL makes open fail with EEXIST when the name is taken, and only that failure leads to
    // another name.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void SyncFolder(const fs::path& file) {
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Runs the writer on `fd` (adopted) and closes it; false on any failure.
bool WriteAndClose(int fd, const std::function<bool(std::FILE*)>& write, bool sync) {
  std::FILE* stream = ::fdopen(fd, "wb");
  if (!stream) {
    ::close(fd);
    return false;
  }
  bool ok = write(stream);
  // Here and below `ok` is tested last, so that each call runs even after a failure; fclose must,
  // since it also closes fd.
  ok = std::fflush(stream) == 0 && ok;
  ok = std::ferror(stream) == 0 && ok;
  if (sync && ok) ok = ::fsync(::fileno(stream)) == 0;
  ok = std::fclose(stream) == 0 && ok;
  return ok;
}

// Devices and FIFOs are written where they are; nothing else can be done with them.
SaveResult WriteInPlace(const fs::path& target, const std::function<bool(std::FILE*)>& write) {
  // Without O_NONBLOCK, opening a FIFO that has no reader would wait; the flag is cleared
  // afterwards so that the writes themselves may wait.
  const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return SaveResult::CannotCreate;
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return WriteAndClose(fd, write, false) ? SaveResult::Saved : SaveResult::WriteFailed;
}

}  // namespace

SaveResult SaveFileAtomically(const fs::path& target, const std::function<bool(std::FILE*)>& write) {
  if (target.empty() || !target.has_filename()) return SaveResult::CannotCreate;
  const fs::path resolved = ResolvedTarget(target);
  struct stat existing {};
  const bool exists = ::stat(resolved.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) return SaveResult::CannotCreate;
  if (exists && !S_ISREG(existing.st_mode)) return WriteInPlace(resolved, write);

  fs::path temporary;
  const int fd = CreateTemporaryBeside(resolved, temporary);
  if (fd < 0) return SaveResult::CannotCreate;
  if (exists) ::fchmod(fd, existing.st_mode & 07777);  // a replaced file keeps its mode
  const bool written = WriteAndClose(fd, write, true);
  if (!written || ::rename(temporary.c_str(), resolved.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return SaveResult::WriteFailed;
  }
  // The rename is a change to the folder, so the folder is synced too; a failure here is not
  // reported, as the new file is already in place.
  SyncFolder(resolved);
  return SaveResult::Saved;
}

SaveResult SaveBytesAtomically(const fs::path& target, const void* data, std::size_t size) {
  return SaveFileAtomically(target, [&](std::FILE* stream) {
    // With size 0 fwrite is not called, so data may be null and the file becomes empty.
    return size == 0 || std::fwrite(data, 1, size, stream) == size;
  });
}

}  // namespace quavrel::base
