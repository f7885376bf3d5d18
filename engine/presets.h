// Constant tables every song starts from: the nine preset waves and the default
// arpeggio table.
#pragma once

#include <array>
#include <string_view>

#include "engine/song.h"

namespace plinket {

inline constexpr int kPresetWaves = 9;

// ZERO, ZERO2, ZERO3, SQUARE, SAW, TRIANGLE, SINE, 3RD SINE, 5TH SINE.
const std::array<Wave, kPresetWaves>& PresetWaves();
const std::array<std::string_view, kPresetWaves>& PresetWaveNames();
enum PresetWave { kZero, kZero2, kZero3, kSquare, kSaw, kTriangle, kSine, kSine3, kSine5 };

const ArpeggioTables& DefaultArpeggios();
// Copies the default arpeggio table into the song (start-up and the New command).
void InstallDefaultArpeggios(Song& song);

}  // namespace plinket
