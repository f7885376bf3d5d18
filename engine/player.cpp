// The player library: the nine exported functions on the process-wide engine.
#include "engine/player.h"

#include <cstring>

#include "engine/mixer.h"
#include "engine/plinket.h"
#include "engine/song_file.h"

namespace plinket {

bool LoadSongImage(Engine& e, std::span<const uint8_t> image) {
  std::lock_guard guard(e.lock);
  NewSong(e);
  bool ready = InitOutputStage(e);
  e.clock.playing = 0;
  e.clock.patternMode = 0;
  // ReadSong stands first in the && so that the image is read even when the output stage failed;
  // the result is then still false.
  return ReadSong(e, image) == ReadResult::Loaded && ready;
}

// The index is checked before anything is touched, so a bad one leaves the current playback as it
// was. Past that check the echo and voices are cleared even if StartSubsong then finds no start
// point.
bool PlaySubsong(Engine& e, int subsong) {
  std::lock_guard guard(e.lock);
  if (subsong < 0 || subsong >= static_cast<int>(e.song.subsongs.size())) return false;
  ClearEchoBuffers(e);
  ResetVoices(e);
  return StartSubsong(e, subsong);
}

char* SubsongName(Engine& e, int index) {
  static char empty[1] = "";
  if (index < 0 || index >= static_cast<int>(e.song.subsongs.size())) return empty;
  Name32& name = e.song.subsongs[static_cast<size_t>(index)].name;
  if (!std::memchr(name.data(), 0, name.size())) name.back() = '\0';  // a file's unterminated name
  return name.data();
}

void EndPlayer(Engine& e) {
  std::lock_guard guard(e.lock);
  FreeSong(e);
  ReleaseOutputStage(e);
}

}  // namespace plinket

using plinket::TheEngine;

// Looks at the version alone: bytes 81 0D (hex) read as 3457 and pass, whatever follows them. The
// memcpy lets the image start at an odd address.
bool PlankitCheck(void* data, int size) {
  if (!data || size < 2) return false;
  int16_t version;
  std::memcpy(&version, data, sizeof version);
  return version == plinket::kOldSongVersion || version == plinket::kSongVersion;
}

// A null pointer or a size below 1 becomes an empty span, which still goes through LoadSongImage
// and so still replaces the current song.
bool PlinketInit(void* data, int size) {
  std::span<const uint8_t> image;
  if (data && size > 0) image = {static_cast<const uint8_t*>(data), static_cast<size_t>(size)};
  return plinket::LoadSongImage(TheEngine(), image);
}

int PlinketInfo() { return static_cast<int>(TheEngine().song.subsongs.size()); }

char* PlinketSubsongName(int index) { return plinket::SubsongName(TheEngine(), index); }

bool PlinketPlay(int subsong) { return plinket::PlaySubsong(TheEngine(), subsong); }

void PlinketMix(void* buffer, int frames, int rate, int quality, int channels) {
  plinket::Mix(TheEngine(), static_cast<int16_t*>(buffer), frames, rate, quality, channels);
}

// Atomic reads: a host may poll these from another thread than the one that mixes.
int PlinketEndDetect() { return TheEngine().clock.endDetect.load(); }

// Meaningful once PlinketEndDetect has returned something other than -1. ReachEnd stores this flag
// before the offset, so a thread that sees the new offset does not read an older flag.
bool PlinketWasItALoop() { return TheEngine().clock.wasItALoop.load(); }

void PlinketEnd() { plinket::EndPlayer(TheEngine()); }
