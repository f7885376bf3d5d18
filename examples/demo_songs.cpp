/*
 * Keeps the name-to-builder table in static storage, so the returned span never dangles.
 */
#include "demo_songs.h"

namespace quavrel::demo {
namespace {
constexpr DemoSong kSongs[] = {{"neon_drive", BuildNeonDrive}, {"lantern_swing", BuildLanternSwing}};
}  // namespace

std::span<const DemoSong> DemoSongs() { return kSongs; }

}  // namespace quavrel::demo
