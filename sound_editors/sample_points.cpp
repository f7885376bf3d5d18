#include "sound_editors/sample_points.h"

#include <algorithm>

namespace quavrel::sound_editors {
namespace {

using plinket::Instrument;
using plinket::Song;

std::int32_t& PointField(Instrument& ins, SamplePoint point) {
  switch (point) {
    case SamplePoint::Start: return ins.sampleStart;
    case SamplePoint::Loop: return ins.sampleLoopStart;
    case SamplePoint::End: break;
  }
  return ins.sampleEnd;
}

// A point moved by the start and loop rules of ValidateSamplePoints.
std::int64_t ValidStartOrLoop(std::int64_t v, std::int64_t end, std::int64_t frames) {
  if (v < 0) v = 0;
  if (v >= frames) v = frames;
  if (v > end - kMinimumLoopFrames) v = end - kMinimumLoopFrames;
  return v;
}

bool ShareNamesAnOwner(const Song& song, const Instrument& ins) {
  const int n = ins.sampleShare;
  return n >= 1 && n <= static_cast<int>(song.instruments.size()) &&
         song.instruments[static_cast<size_t>(n - 1)].OwnsSample();
}

}  // namespace

std::int32_t SourceFrames(const Song& song, const Instrument& ins) {
  const Instrument* source = plinket::SampleSource(song, ins);
  return source ? static_cast<std::int32_t>(source->sampleData.size()) : 0;
}

std::int32_t MoveSamplePoint(Instrument& ins, SamplePoint point, std::int64_t v,
                             std::int32_t frames) {
  if (point == SamplePoint::End) {
    // The upper limit comes last: a sample shorter than the loop ends at its end.
    const std::int64_t lower =
        std::max<std::int64_t>(ins.sampleLoopStart, ins.sampleStart) + kMinimumLoopFrames;
    if (v < lower) v = lower;
    if (v >= frames) v = frames;
  } else {
    // The lower limit comes last: start and loop never lie before the data.
    if (v >= std::int64_t{ins.sampleEnd} - kMinimumLoopFrames)
      v = std::int64_t{ins.sampleEnd} - kMinimumLoopFrames;
    if (v < 0) v = 0;
  }
  // Within int32 either way: the end between 0 and the frame count, the others
  // at most an int32 end point.
  return PointField(ins, point) = static_cast<std::int32_t>(v);
}

void ResetSamplePoints(Instrument& ins, std::int32_t frames) {
  ins.sampleStart = 0;
  ins.sampleLoopStart = 0;
  ins.sampleEnd = frames;
  ins.sampleLoop = 0;
  ins.sampleBidi = 0;
}

std::vector<int> SampleOwners(const Song& song) {
  std::vector<int> owners;
  for (size_t i = 0; i < song.instruments.size(); ++i)
    if (song.instruments[i].OwnsSample()) owners.push_back(static_cast<int>(i) + 1);
  return owners;
}

void ValidateSamplePoints(Song& song) {
  for (Instrument& ins : song.instruments) {
    if (ins.sampleShare != 0 && !ShareNamesAnOwner(song, ins)) ins.sampleShare = 0;
    const std::int64_t frames = SourceFrames(song, ins);
    std::int64_t end = ins.sampleEnd;
    if (end < 0) end = 0;
    if (end >= frames) {
      end = frames;
    } else {
      end = std::max<std::int64_t>(end, std::int64_t{ins.sampleLoopStart} + kMinimumLoopFrames);
      end = std::max<std::int64_t>(end, std::int64_t{ins.sampleStart} + kMinimumLoopFrames);
    }
    const std::int64_t start = ValidStartOrLoop(ins.sampleStart, end, frames);
    const std::int64_t loop = ValidStartOrLoop(ins.sampleLoopStart, end, frames);
    // Last, every point inside the data (short samples give a negative start above).
    ins.sampleEnd = static_cast<std::int32_t>(std::clamp<std::int64_t>(end, 0, frames));
    ins.sampleStart = static_cast<std::int32_t>(std::clamp<std::int64_t>(start, 0, frames));
    ins.sampleLoopStart = static_cast<std::int32_t>(std::clamp<std::int64_t>(loop, 0, frames));
  }
}

}  // namespace quavrel::sound_editors
