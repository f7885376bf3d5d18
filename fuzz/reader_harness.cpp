/*
 * Feeds arbitrary bytes to the TGA and settings decoders and turns a result that contradicts
 * itself into std::abort, which a fuzzer or a test run notices as a crash.
 */
#include "reader_harness.h"

#include <cstdlib>

#include "shell/settings.h"
#include "tga.h"

namespace quavrel::fuzz {

void ExerciseTgaImage(std::span<const uint8_t> bytes) {
  using namespace quavrel::toolkit;
  // An image shorter than the header gets 0 here, so the check below aborts if the decoder accepts
  // it anyway.
  const size_t required = bytes.size() >= kTgaHeaderSize ? TgaRequiredSize(bytes.first(kTgaHeaderSize)) : 0;
  TgaImage image;
  const bool ok = DecodeTga(bytes, image);
  if (ok && (image.width < 1 || image.height < 1 ||
             image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) ||
             required == 0 || required > bytes.size()))
    std::abort();
  if (!ok && (image.width != 0 || !image.pixels.empty())) std::abort();
}

void ExerciseSettingsImage(std::span<const uint8_t> bytes) {
  using namespace quavrel::shell;
  const Settings s = DecodeSettings(bytes);
  if (WithListedValues(s) != s) std::abort();
  if (s.FramesPerBuffer() <= 0 || s.RefreshPeriodMs() < 0) std::abort();
  if (DecodeSettings(EncodeSettings(s)) != s) std::abort();
}

}  // namespace quavrel::fuzz
