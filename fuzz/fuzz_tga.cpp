// libFuzzer target: arbitrary bytes through the skin toolkit's TGA decoder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quavrel::toolkit;
  std::span<const uint8_t> bytes(data, size);
  size_t required = size >= kTgaHeaderSize ? TgaRequiredSize(bytes.first(kTgaHeaderSize)) : 0;
  TgaImage image;
  bool ok = DecodeTga(bytes, image);
  // A decoded image is exactly as large as its header says and fits in the file.
  if (ok && (image.width < 1 || image.height < 1 ||
             image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) ||
             required == 0 || required > size))
    std::abort();
  if (!ok && (image.width != 0 || !image.pixels.empty())) std::abort();  // left unchanged
  return 0;
}
