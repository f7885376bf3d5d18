/*
 * Reads a file by opening it without waiting, checking the open descriptor and then filling a
 * buffer sized from that check. Because fstat looks at the descriptor and not at the path, the
 * file checked is the file read. ReadFully cuts the buffer down to what was really read.
 */
#include "base/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace quavrel::base {
namespace {

// Closes the descriptor on every path.
struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  // A copy would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd;
};

// Reads until `bytes` is full or the file ends; false on a read error.
bool ReadFully(int fd, std::vector<std::uint8_t>& bytes) {
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // Reached when the file became shorter after its size was taken.
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadRegularFile(const std::filesystem::path& path,
                                                         std::size_t limit) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd < 0) return std::nullopt;
  struct stat status {};
  if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  const auto size = static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0));
  // A 40-byte file with limit 100 gets a 40-byte buffer; bytes added to the file after fstat are
  // not read.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min<std::uintmax_t>(limit, size)));
  if (!ReadFully(file.fd, bytes)) return std::nullopt;
  return bytes;
}

}  // namespace quavrel::base
