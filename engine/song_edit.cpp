// Structural edits of the song: records added, removed or reallocated. Each takes the
// engine lock, since the mixer reads these lists whenever it runs.
#include <algorithm>
#include <string>

#include "engine/engine.h"

namespace plinket {
namespace {

bool InRange(int index, size_t size) { return index >= 0 && index < static_cast<int>(size); }

// Renumbers a 1-based instrument reference after instrument `removed` (1-based) is gone:
// references to it become `orphan`, higher ones move down.
template <typename T>
T RenumberAfterRemoval(T reference, int removed, T orphan) {
  if (reference == removed) return orphan;
  if (reference > removed) return static_cast<T>(reference - 1);
  return reference;
}

}  // namespace

int AddSubsong(Engine& e) {
  std::lock_guard guard(e.lock);
  auto n = e.song.subsongs.size() + 1;
  e.song.subsongs.push_back(DefaultSubsong("Song" + std::to_string(n)));
  return static_cast<int>(n - 1);
}

bool RemoveSubsong(Engine& e, int index) {
  std::lock_guard guard(e.lock);
  auto& list = e.song.subsongs;
  if (list.size() <= 1 || !InRange(index, list.size())) return false;
  list.erase(list.begin() + index);
  if (e.currentSubsong >= static_cast<int>(list.size()))
    e.currentSubsong = static_cast<int>(list.size()) - 1;
  return true;
}

int AddPattern(Engine& e, std::string name) {
  std::lock_guard guard(e.lock);
  e.song.patterns.push_back(Pattern{});
  e.song.patternNames.push_back(std::move(name));
  return static_cast<int>(e.song.patterns.size()) - 1;
}

bool RemovePattern(Engine& e, int index) {
  std::lock_guard guard(e.lock);
  Song& song = e.song;
  if (index < 1 || !InRange(index, song.patterns.size())) return false;
  for (Subsong& s : song.subsongs)
    for (OrderList& list : s.orderLists)
      for (OrderEntry& entry : list)
        entry.pattern = RenumberAfterRemoval<int16_t>(entry.pattern, index, 0);
  song.patterns.erase(song.patterns.begin() + index);
  if (InRange(index, song.patternNames.size()))
    song.patternNames.erase(song.patternNames.begin() + index);
  int count = static_cast<int>(song.patterns.size());
  if (e.clock.patternModePattern >= count) e.clock.patternModePattern = count - 1;
  return true;
}

int AddInstrument(Engine& e, const Instrument& instrument) {
  std::lock_guard guard(e.lock);
  e.song.instruments.push_back(instrument);
  return static_cast<int>(e.song.instruments.size()) - 1;
}

bool RemoveInstrument(Engine& e, int index) {
  std::lock_guard guard(e.lock);
  Song& song = e.song;
  if (!InRange(index, song.instruments.size())) return false;
  int number = index + 1;  // as pattern rows and sampleShare name it
  for (Pattern& p : song.patterns)
    for (PatternRow& row : p.rows)
      row.instrument = RenumberAfterRemoval<uint8_t>(row.instrument, number, 0);
  // A borrower of the removed instrument stops sharing (also when that instrument had no
  // data: its number would otherwise name the instrument that moves into its place).
  for (Instrument& ins : song.instruments)
    ins.sampleShare = RenumberAfterRemoval<int16_t>(ins.sampleShare, number, 0);
  song.instruments.erase(song.instruments.begin() + index);
  ResetVoices(e);
  return true;
}

bool SetSampleData(Engine& e, int index, std::vector<int16_t> pcm) {
  std::lock_guard guard(e.lock);
  if (!InRange(index, e.song.instruments.size())) return false;
  if (pcm.size() > static_cast<size_t>(kMaxSampleBytes / 2)) return false;
  Instrument& ins = e.song.instruments[static_cast<size_t>(index)];
  ResetVoices(e);  // voices may be playing the old data
  ins.sampleData = std::move(pcm);
  ins.sampleSize = static_cast<int32_t>(ins.sampleData.size() * 2);
  return true;
}

void FreeSampleData(Engine& e, int index) { SetSampleData(e, index, {}); }

}  // namespace plinket
