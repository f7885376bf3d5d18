/*
 * Sets up engines, test waves and PCM for the engine tests, and moves whole files between memory
 * and disk. An engine from MakeEngine is passed by reference to RunTicks and MixFrames, which
 * advance it in place, so the order of calls on one engine matters. A refused mix or a failed file
 * access throws std::runtime_error, so a test stops there instead of comparing bad data.
 */
#include "engine_test_util.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/mixer.h"
#include "engine/presets.h"
#include "engine/song_file.h"

namespace plinket::test {

std::unique_ptr<Engine> MakeEngine() {
  auto e = std::make_unique<Engine>();
  NewSong(*e);
  InstallDefaultArpeggios(e->song);
  InitOutputStage(*e);
  return e;
}

std::vector<uint8_t> SongBytes(const Song& song) {
  VectorSink sink;
  WriteSong(song, sink);
  return sink.bytes;
}

void RunTicks(Engine& e, int n) {
  for (int i = 0; i < n; ++i) Tick(e);
}

Wave FlatWave(int16_t value) {
  Wave w;
  w.fill(value);
  return w;
}

Wave StepRamp(int start, int step) {
  Wave w;
  // The cast wraps: with start 32767 and step 1, point 1 is 32768 and is stored as -32768.
  for (int k = 0; k < kWavePoints; ++k) w[k] = static_cast<int16_t>(start + k * step);
  return w;
}

std::vector<int16_t> MixFrames(Engine& e, int frames, int rate, int quality, int channels) {
  // One value per channel in each frame, so 100 stereo frames give 200 values.
  std::vector<int16_t> pcm(static_cast<size_t>(frames) * channels);
  if (!Mix(e, pcm.data(), frames, rate, quality, channels))
    throw std::runtime_error("mix refused");
  return pcm;
}

std::string DataPath(const std::string& name) { return std::string(PLINKET_TEST_DATA) + "/" + name; }

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace plinket::test
