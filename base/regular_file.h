#pragma once
// Reading a file the programs did not write themselves (settings, skin images)
// without ever waiting or reading without end.
//
// Only a regular file, or a link to one, is read: opening a FIFO the ordinary
// way waits for a writer, and a device such as /dev/zero never ends. The file is
// opened without waiting, checked, and read up to a limit.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace quavrel::base {

// The first `limit` bytes of `path` (fewer when the file is shorter), or nothing
// when it is missing, unreadable or not a regular file. Never allocates more
// than the file holds, whatever the limit.
std::optional<std::vector<std::uint8_t>> ReadRegularFile(
    const std::filesystem::path& path, std::size_t limit = std::numeric_limits<std::size_t>::max());

}  // namespace quavrel::base
