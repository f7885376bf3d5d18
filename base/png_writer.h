#pragma once
// Writes 0xAARRGGBB pixel buffers as PNG files, for screenshots and review sheets.

#include <cstdint>
#include <string>

namespace quavrel::base {

// Writes a width x height image whose rows lie top to bottom, `stride` pixels apart.
// With keepAlpha false every pixel is written opaque (the alpha byte of blended
// surface pixels is 0 and carries no meaning). The file is saved through
// SaveFileAtomically, so a failed write leaves an older file as it was. Returns
// false on any I/O error.
bool WritePng(const std::string& path, const std::uint32_t* pixels, int width, int height,
              int stride, bool keepAlpha);

}  // namespace quavrel::base
