#pragma once
// The start, loop and end points of a sample instrument, and which
// instruments' samples can be shared: the rules the sample page edits by and
// that keep every instrument's points inside the data it plays.
//
// The source of an instrument is the instrument whose data it plays (itself,
// or instrument sampleShare; plinket::SampleSource); its frame count is the
// source's. Editing never leaves the start or loop point less than
// kMinimumLoopFrames before the end point, except in samples shorter than that.

#include <cstdint>
#include <vector>

#include "engine/song.h"

namespace quavrel::sound_editors {

inline constexpr int kMinimumLoopFrames = 128;

// The frame count of the data `ins` plays; 0 when it plays none.
std::int32_t SourceFrames(const plinket::Song& song, const plinket::Instrument& ins);

enum class SamplePoint { Start = 0, Loop = 1, End = 2 };

// Moves a point of `ins` to `requested`, kept within the limits, in a sample of
// `frames` frames:
//  - start and loop: at most sampleEnd - 128, then at least 0;
//  - end: at least 128 after the loop and the start point, then at most `frames`.
// Returns the value stored.
std::int32_t MoveSamplePoint(plinket::Instrument& ins, SamplePoint point, std::int64_t requested,
                             std::int32_t frames);

// Start and loop at 0, end at `frames`, no looping, no ping-pong.
void ResetSamplePoints(plinket::Instrument& ins, std::int32_t frames);

// The 1-based numbers of the instruments that own sample data, in list order:
// what the share list offers after its "NO SHARING" row.
std::vector<int> SampleOwners(const plinket::Song& song);

// Repairs every instrument after sample data disappeared: sharing an instrument
// without data stops, and the points move inside the data played, as far as
// possible with the minimum loop length.
void ValidateSamplePoints(plinket::Song& song);

}  // namespace quavrel::sound_editors
