// The status line of quavrel-render: time, song position, row and tempo.
//
// The player library tells only when a song ends or loops, not where it is. The place
// is derived from what the file says (the subsong's tempo, groove, start, end and loop
// points) and the frames at which the song looped: rows follow each other in ticks of
// the stored tempo, even rows lasting 8 + groove ticks and odd rows 8 - groove. That is
// exact for a freshly loaded song, whose first tick comes after the 2200 frames the
// player's clock starts with, but only while the tempo stays as stored: for a subsong
// that changes the tempo or the groove before its end point no place is derived.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "song_image.h"

namespace quavrel::render {

// Frames per tick at `rate` for the tempo `bpm` as the player computes it; 0 for a
// tempo the file does not set (0 or negative).
int TickFrames(int bpm, int rate);

struct SongPlace {
  int position = 0;
  int row = 0;
};

// The frame of a freshly loaded song's first tick, at every rate: PlinketInit starts the
// player's clock with 2200 frames to the next tick.
inline constexpr int64_t kFirstTickFrame = 2200;

// The position and row sounding at output frame `frame` of a freshly loaded song;
// nullopt when it cannot be derived honestly (tempo changes, no stored tempo, a groove
// outside 0..3). Before the first tick the start row is shown.
std::optional<SongPlace> PlaceAt(const SubsongFacts& facts, int rate, int64_t frame,
                                 std::span<const int64_t> loopFrames);

// "1:23.4" for a frame count.
std::string ClockText(int64_t frames, int rate);

// One status line: "1:23.4  pos 3 row 12  125 BPM  subsong 0 "NAME"  loops 0/1".
struct StatusFacts {
  int64_t frame = 0;
  int rate = 44100;
  int subsong = 0;
  std::string name;
  int loops = 0;
  int loopsToPlay = 0;  // 0: an exact length, no loop count shown
  bool ending = false;  // the tail is playing
};
std::string StatusLine(const StatusFacts& status, const std::optional<SubsongFacts>& facts,
                       std::span<const int64_t> loopFrames);

}  // namespace quavrel::render
