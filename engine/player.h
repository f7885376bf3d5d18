// The player operations behind the nine exported functions (plinket.h), on any engine.
#pragma once

#include <cstdint>
#include <span>

#include "engine/engine.h"

namespace plinket {

// PlinketInit: new song, output stage initialised, sequencer stopped, then the image read.
// True if the song was read and the echo buffers exist.
bool LoadSongImage(Engine& e, std::span<const uint8_t> image);
// PlinketPlay: clears the echo, resets the voices and starts subsong n (false if none).
bool PlaySubsong(Engine& e, int subsong);
// PlinketSubsongName: a NUL-terminated copy of the name field (its first 31 bytes when the
// field has no NUL), or "" for a bad index. Each thread has one copy per subsong number,
// rewritten when it asks for that number again; the song is never written.
char* SubsongName(Engine& e, int index);
// PlinketEnd: frees the song and the echo buffers.
void EndPlayer(Engine& e);

}  // namespace plinket
