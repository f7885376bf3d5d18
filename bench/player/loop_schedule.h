#pragma once
// Where a subsong's end and loop events must come, worked out from the song's records
// alone: the rows from the start point to the end point and from the loop point on, the
// groove's long and short rows, the tempo and the rows' Chng BPM and Groove effects. The
// soak compares what PlinketEndDetect and PlinketWasItALoop report against it.

#include <array>
#include <cstdint>
#include <optional>

#include "engine/song.h"

namespace quavrel::soak {

struct EndEvent {
  int64_t frame;  // output frames from the PlinketPlay call
  bool loop;      // true: jumped to the loop point; false: stopped
  friend bool operator==(const EndEvent&, const EndEvent&) = default;
};

// Plays subsong `subsong` of `song` right after PlinketInit (the first tick comes after
// 2200 output frames) at output rate 44100 / `divisor`. The song must stay alive.
class LoopSchedule {
 public:
  LoopSchedule(const plinket::Song& song, int subsong, int divisor);

  // The next end or loop event; none once the song has stopped or if it never ends
  // within `horizonFrames` frames of the play call.
  std::optional<EndEvent> Next(int64_t horizonFrames);

 private:
  // Steps to the next row boundary; returns the event that happens there, if any.
  std::optional<EndEvent> StepRow();
  void TriggerRow();
  bool ChannelRow(int channel, plinket::PatternRow& row) const;

  const plinket::Song& song_;
  const plinket::Subsong& subsong_;
  int divisor_;
  int channels_;
  int64_t songRow_;      // position * 64 + row of the row that plays
  int64_t frame_ = 2200; // where the next row begins
  int32_t samplesPerTick_;
  int groove_;
  bool playing_ = true;
  std::array<bool, plinket::kChannels> hasInstrument_{};
};

}  // namespace quavrel::soak
