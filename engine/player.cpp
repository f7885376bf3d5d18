// The player library: the nine exported functions on the process-wide engine.
#include "engine/player.h"

#include <cstring>
#include <deque>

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
  return ReadSong(e, image) == ReadResult::Loaded && ready;
}

bool PlaySubsong(Engine& e, int subsong) {
  std::lock_guard guard(e.lock);
  if (subsong < 0 || subsong >= static_cast<int>(e.song.subsongs.size())) return false;
  ClearEchoBuffers(e);
  ResetVoices(e);
  return StartSubsong(e, subsong);
}

// The song is only read: a name field from a file may lack its NUL, so the caller gets a
// terminated copy. Each subsong number has its own copy (per thread), so that a host may
// keep the names of several subsongs at once, as it could keep pointers into the song.
char* SubsongName(Engine& e, int index) {
  static char empty[1] = "";
  if (index < 0 || index >= static_cast<int>(e.song.subsongs.size())) return empty;
  thread_local std::deque<Name32> copies;  // growing keeps the existing copies in place
  const auto slot = static_cast<size_t>(index);
  if (copies.size() <= slot) copies.resize(slot + 1);
  Name32& copy = copies[slot];
  copy = e.song.subsongs[slot].name;
  copy.back() = '\0';
  return copy.data();
}

void EndPlayer(Engine& e) {
  std::lock_guard guard(e.lock);
  FreeSong(e);
  ReleaseOutputStage(e);
}

}  // namespace plinket

using plinket::TheEngine;

bool PlankitCheck(void* data, int size) {
  if (!data || size < 2) return false;
  int16_t version;
  std::memcpy(&version, data, sizeof version);
  return version == plinket::kOldSongVersion || version == plinket::kSongVersion;
}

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

int PlinketEndDetect() { return TheEngine().mixEndDetect; }

bool PlinketWasItALoop() { return TheEngine().mixWasItALoop; }

void PlinketEnd() { plinket::EndPlayer(TheEngine()); }
