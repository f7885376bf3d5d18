// The demo songs, composed in code. Each builder replaces the engine's song.
#pragma once

#include <span>
#include <string_view>

#include "engine/engine.h"

namespace quavrel::demo {

void BuildNeonDrive(plinket::Engine& e);
void BuildLanternSwing(plinket::Engine& e);

struct DemoSong {
  std::string_view file;  // written as <file>.zvs
  void (*build)(plinket::Engine&);
};

// Every demo song, in the order a new user should hear them.
std::span<const DemoSong> DemoSongs();

}  // namespace quavrel::demo
