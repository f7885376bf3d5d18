/*
 * Helpers for the song model: they write and read the fixed-size name fields, find the instrument
 * whose sample data is played, build default records and round wave lengths. They keep no state of
 * their own and take no lock.
 */
#include "engine/song.h"

#include <algorithm>

namespace plinket {

// The last byte stays NUL: of a 40-character text 31 are kept. The text must not be a view of the
// field itself, which is cleared before the copy.
void SetName(Name32& field, std::string_view text) {
  field.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), field.size() - 1), field.begin());
}

std::string NameText(const Name32& field) {
  auto end = std::find(field.begin(), field.end(), '\0');
  return std::string(field.begin(), end);
}

// Follows one share only: if instrument 1 shares 2, and 2 owns no data but shares 3, the result is
// null.
const Instrument* SampleSource(const Song& song, const Instrument& ins) {
  const Instrument* source = &ins;
  if (ins.sampleShare != 0) {
    if (ins.sampleShare < 1 || ins.sampleShare > static_cast<int>(song.instruments.size()))
      return nullptr;
    source = &song.instruments[static_cast<size_t>(ins.sampleShare - 1)];
  }
  return source->OwnsSample() ? source : nullptr;
}

Subsong DefaultSubsong(std::string_view name) {
  Subsong s{};
  s.bpm = 120;
  s.groove = 0;
  s.startPosition = 0;
  s.startRow = 0;
  // The end point itself is not played: position 1, row 0 stops the song after the 64 rows of
  // position 0.
  s.endPosition = 1;
  s.endRow = 0;
  s.loopPosition = 0;
  s.loopRow = 0;
  s.loopSong = 0;
  SetName(s.name, name);
  s.channelCount = 4;
  s.delay = 32768;
  s.amplify = 100;
  for (OrderList& list : s.orderLists) list.fill(OrderEntry{0, 64});
  return s;
}

Instrument DefaultInstrument(std::string_view name) {
  Instrument ins{};
  ins.version = kInstrumentVersion;
  SetName(ins.name, name);
  ins.wave = 0;
  ins.waveLength = 256;
  ins.volume = 255;
  ins.volEnvWave = 2;
  ins.volEnvSpeed = 1;
  ins.volEnvLoop = 255;
  ins.finetune = 0;
  ins.freqEnvWave = 3;
  ins.freqEnvSpeed = 1;
  ins.freqEnvLoop = 0;
  ins.freqEnvDelay = 0;
  ins.arpeggio = 0;
  ins.waveReset.fill(1);
  ins.panEnvWave = 4;
  ins.panEnvSpeed = 1;
  ins.panEnvLoop = 0;
  return ins;
}

int16_t SnapWaveLength(int points) {
  return points <= 32 ? 32 : points <= 64 ? 64 : points <= 128 ? 128 : 256;
}

}  // namespace plinket
