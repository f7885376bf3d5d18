#include "play_status.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quavrel::render {
namespace {

constexpr int kRowsPerPosition = 64;

// Rows that begin within `ticks` ticks after row `row` began (not counting `row`), where
// the first row lasts `firstRowTicks` and each following row r lasts 8 + g if r is
// even, 8 - g if odd.
int64_t RowsAfter(int64_t row, int64_t ticks, int firstRowTicks, int g) {
  if (ticks < firstRowTicks) return 0;
  ticks -= firstRowTicks;
  int64_t rows = 1;
  ++row;
  if (row % 2 != 0) {  // align on an even row, then pairs of rows take 16 ticks
    if (ticks < 8 - g) return rows;
    ticks -= 8 - g;
    ++rows;
  }
  rows += 2 * (ticks / 16);
  if (ticks % 16 >= 8 + g) ++rows;
  return rows;
}

int RowTicks(int64_t row, int g) { return row % 2 == 0 ? 8 + g : 8 - g; }

}  // namespace

int TickFrames(int bpm, int rate) {
  if (bpm <= 0 || rate <= 0) return 0;
  const int samplesAt44100 = static_cast<int>(std::trunc(44100.0 / (bpm * (1.0 / 60.0) * 32.0)));
  return samplesAt44100 / (44100 / rate);
}

std::optional<SongPlace> PlaceAt(const SubsongFacts& f, int rate, int64_t frame,
                                 std::span<const int64_t> loopFrames) {
  const int tick = TickFrames(f.bpm, rate);
  if (f.tempoMayChange || tick <= 0 || f.groove < 0 || f.groove > 3) return std::nullopt;
  // The last start of the song's timeline before `frame`: its start or a loop.
  int64_t anchorFrame = kFirstTickFrame, anchorRow = int64_t{f.startPosition} * kRowsPerPosition + f.startRow;
  int firstRowTicks = RowTicks(anchorRow, f.groove);
  for (int64_t loop : loopFrames) {
    if (loop > frame) break;
    anchorFrame = loop;
    anchorRow = int64_t{f.loopPosition} * kRowsPerPosition + f.loopRow;
    firstRowTicks = RowTicks(f.endRow, f.groove);  // the row that ended chose its length
  }
  const int64_t ticks = std::max<int64_t>(frame - anchorFrame, 0) / tick;
  const int64_t row = anchorRow + RowsAfter(anchorRow, ticks, firstRowTicks, f.groove);
  return SongPlace{static_cast<int>(row / kRowsPerPosition), static_cast<int>(row % kRowsPerPosition)};
}

std::string ClockText(int64_t frames, int rate) {
  const int64_t tenths = frames * 10 / rate;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
  return text;
}

std::string StatusLine(const StatusFacts& s, const std::optional<SubsongFacts>& facts,
                       std::span<const int64_t> loopFrames) {
  std::string line = ClockText(s.frame, s.rate);
  if (facts) {
    const std::optional<SongPlace> place = PlaceAt(*facts, s.rate, s.frame, loopFrames);
    line.append("  pos ").append(place ? std::to_string(place->position) : "-");
    line.append(" row ").append(place ? std::to_string(place->row) : "-");
    if (facts->bpm > 0) line.append("  ").append(std::to_string(facts->bpm)).append(" BPM");
    if (facts->tempoMayChange) line.append(facts->bpm > 0 ? " at start" : "  tempo changes");
  }
  line.append("  subsong ").append(std::to_string(s.subsong)).append(" \"").append(s.name);
  line.append("\"  loops ").append(std::to_string(s.loops));
  if (s.loopsToPlay > 0) line.append("/").append(std::to_string(s.loopsToPlay));
  if (s.ending) line.append("  (ending)");
  return line;
}

}  // namespace quavrel::render
