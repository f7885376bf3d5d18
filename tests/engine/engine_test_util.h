// Helpers shared by the engine tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace plinket::test {

// A fresh engine as the editor starts it: new song, default arpeggios, output stage.
std::unique_ptr<Engine> MakeEngine();

// The song written to memory.
std::vector<uint8_t> SongBytes(const Song& song);

// Runs n ticks.
void RunTicks(Engine& e, int n);

// A wave whose every point is `value`.
Wave FlatWave(int16_t value);
// A ramp: point k is start + k * step (16-bit wrapped).
Wave StepRamp(int start, int step);

// Mixes `frames` frames and returns the PCM.
std::vector<int16_t> MixFrames(Engine& e, int frames, int rate, int quality, int channels);

// Files under tests/data/engine.
std::string DataPath(const std::string& name);
std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace plinket::test
