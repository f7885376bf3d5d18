#include "loop_schedule.h"

#include <algorithm>

#include "engine/engine.h"

namespace quavrel::soak {
namespace {

using plinket::kPatternRows;

constexpr int kChangeBpm = 74;
constexpr int kChangeGroove = 75;

int64_t SongRow(int32_t position, int32_t row) { return int64_t{position} * kPatternRows + row; }

// Rows an order entry plays: a file's value below 1 plays 1 row, above 64 plays 64.
int EntryRows(const plinket::OrderEntry& entry) { return std::clamp<int>(entry.rows, 1, kPatternRows); }

}  // namespace

LoopSchedule::LoopSchedule(const plinket::Song& song, int subsong, int divisor)
    : song_(song),
      subsong_(song.subsongs.at(static_cast<size_t>(subsong))),
      divisor_(divisor),
      channels_(std::clamp<int>(subsong_.channelCount, 0, plinket::kChannels)),
      songRow_(SongRow(subsong_.startPosition, subsong_.startRow) - 1),
      samplesPerTick_(plinket::TickLength(subsong_.bpm)),
      groove_(std::clamp<int>(subsong_.groove, 0, 3)) {}

// The pattern row `channel` plays at songRow_, following its order list entry by entry.
bool LoopSchedule::ChannelRow(int channel, plinket::PatternRow& row) const {
  const plinket::OrderList& list = subsong_.orderLists[static_cast<size_t>(channel)];
  int64_t start = 0;
  for (const plinket::OrderEntry& entry : list) {
    const int rows = EntryRows(entry);
    if (songRow_ < start + rows) {
      if (entry.pattern < 0 || entry.pattern >= static_cast<int>(song_.patterns.size())) return false;
      row = song_.patterns[static_cast<size_t>(entry.pattern)].rows[static_cast<size_t>(songRow_ - start)];
      return true;
    }
    start += rows;
  }
  return false;
}

// A row's notes give idle channels their instrument; tempo and groove effects act only
// on a channel that has one.
void LoopSchedule::TriggerRow() {
  const int instruments = static_cast<int>(song_.instruments.size());
  for (int c = 0; c < channels_; ++c) {
    plinket::PatternRow row;
    if (!ChannelRow(c, row)) continue;
    if (row.note != 0 && row.instrument >= 1 && row.instrument <= instruments) hasInstrument_[c] = true;
    if (!hasInstrument_[c]) continue;
    if (row.effect == kChangeBpm) samplesPerTick_ = plinket::TickLength(std::clamp<int>(row.value, 10, 220));
    if (row.effect == kChangeGroove) groove_ = std::min<int>(row.value, 3);
  }
}

std::optional<EndEvent> LoopSchedule::StepRow() {
  // The row that ends decides the next one's length: after an odd row a long one.
  const int rowTicks = (songRow_ & 1) ? 8 + groove_ : 8 - groove_;
  std::optional<EndEvent> event;
  songRow_ += 1;
  if (songRow_ == SongRow(subsong_.endPosition, subsong_.endRow)) {
    event = EndEvent{frame_, subsong_.loopSong != 0};
    if (subsong_.loopSong == 0) {
      playing_ = false;
      return event;
    }
    songRow_ = SongRow(subsong_.loopPosition, subsong_.loopRow);
    for (int c = 0; c < plinket::kChannels && playing_; ++c) {
      int64_t rows = 0;
      for (const plinket::OrderEntry& entry : subsong_.orderLists[static_cast<size_t>(c)]) rows += EntryRows(entry);
      playing_ = songRow_ < rows;
    }
    if (!playing_) return event;
  }
  // The row's first tick lasts as long as the tempo said before its effects ran.
  const int64_t firstTick = samplesPerTick_ / divisor_;
  TriggerRow();
  frame_ += firstTick + int64_t{rowTicks - 1} * (samplesPerTick_ / divisor_);
  return event;
}

std::optional<EndEvent> LoopSchedule::Next(int64_t horizonFrames) {
  while (playing_ && frame_ <= horizonFrames)
    if (auto event = StepRow()) return event;
  return std::nullopt;
}

}  // namespace quavrel::soak
