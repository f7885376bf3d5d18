/*
 * Builds the preset waves and default arpeggios on first request and hands out const references to
 * the cached results. The builders run inside function-local static initialisers, so the first
 * call does the work and later calls just read. A song receives its own copy of the arpeggios, so
 * editing it leaves these defaults unchanged.
 */
#include "engine/presets.h"

#include <cmath>

namespace plinket {
namespace {

// sin(k * angle / 128) * 32760, truncated toward zero.
Wave SineWave(double angle) {
  Wave w{};
  for (int k = 0; k < kWavePoints; ++k)
    w[k] = static_cast<int16_t>(std::trunc(std::sin(k * angle / 128) * 32760));
  return w;
}

std::array<Wave, kPresetWaves> BuildPresetWaves() {
  std::array<Wave, kPresetWaves> p{};
  p[kZero].fill(0);
  p[kZero2].fill(-32767);
  p[kZero3].fill(32767);
  for (int k = 0; k < kWavePoints; ++k) {
    p[kSquare][k] = static_cast<int16_t>(k < 128 ? -32767 : 32767);
    // Climbs by 256 per point from -32767 at k = 0 to 65280 - 32767 = 32513 at k = 255, so it
    // stays inside int16.
    p[kSaw][k] = static_cast<int16_t>(k * 256 - 32767);
    p[kTriangle][k] =
        static_cast<int16_t>(k < 128 ? k * 512 - 32767 : 32767 - (k - 128) * 512);
  }
  // The angle sets the number of periods: with pi, k * pi / 128 would reach 2 pi at k = 256, one
  // full cycle per wave. Three and five times pi give three and five cycles.
  p[kSine] = SineWave(3.14159265359);
  p[kSine3] = SineWave(9.42477796077);
  p[kSine5] = SineWave(15.70796326795);
  return p;
}

// The inner loop writes the whole list without checking i, so the list length must divide 16: four
// steps take four passes. An empty list would never finish.
ArpeggioTable Repeat(std::initializer_list<int> steps) {
  ArpeggioTable t{};
  int i = 0;
  while (i < kArpeggioSteps)
    for (int s : steps) t[i++] = static_cast<int8_t>(s);
  return t;
}

ArpeggioTables BuildDefaultArpeggios() {
  // Table 0 keeps the zeros from this initialisation.
  ArpeggioTables a{};
  a[1] = Repeat({0, 3, 7, 12});
  a[2] = Repeat({0, 4, 7, 12});
  a[3] = Repeat({0, 5, 7, 12});
  a[4] = Repeat({0, 3, 7, 10});
  a[5] = Repeat({0, 3, 5, 9});
  a[6] = Repeat({0, 3, 5, 8});
  a[7] = Repeat({0, 3});
  a[8] = Repeat({0, 4});
  a[9] = Repeat({-5, 0, -5, 2, -5, 3, -5, 0, -5, 5, -5, 3, -5, 2, -5, 3});
  a[10] = Repeat({0, 3, 7, 12, 15, 12, 7, 3, 0, -5, -9, -12, -17, -12, -9, -5});
  a[11] = Repeat({0, 4, 7, 12, 16, 12, 7, 4, 0, -5, -8, -12, -17, -12, -8, -5});
  a[12] = Repeat({0, 3, 0, 5, 0, 7, 0, 10});
  a[13] = Repeat({0, 12});
  a[14] = Repeat({0, 12, 0, 12, 0, 12, 0, 10, 0, 12, 0, 12, 0, 12, 0, 7});
  for (int i = 0; i < kArpeggioSteps; ++i) a[15][i] = static_cast<int8_t>(i);
  return a;
}

}  // namespace

const std::array<Wave, kPresetWaves>& PresetWaves() {
  static const std::array<Wave, kPresetWaves> waves = BuildPresetWaves();
  return waves;
}

const std::array<std::string_view, kPresetWaves>& PresetWaveNames() {
  static constexpr std::array<std::string_view, kPresetWaves> names = {
      "ZERO", "ZERO2", "ZERO3", "SQUARE", "SAW", "TRIANGLE", "SINE", "3RD SINE", "5TH SINE"};
  return names;
}

const ArpeggioTables& DefaultArpeggios() {
  static const ArpeggioTables tables = BuildDefaultArpeggios();
  return tables;
}

void InstallDefaultArpeggios(Song& song) { song.arpeggios = DefaultArpeggios(); }

}  // namespace plinket
