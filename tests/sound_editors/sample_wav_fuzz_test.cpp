// Replays the WAV reader's fuzzing fixtures (tests/data/fuzz/wav: the seeds and every
// finding of fuzz_wav, see the README there) through the fuzz harness: each file is
// read, checked and, where accepted, decoded without breaking a promise.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/wav_harness.h"

namespace quavrel::fuzz {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(__FILE__).parent_path() / "../data/fuzz/wav";

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WavFuzzRegression, FixturesReplayWithoutFault) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(kFixtures))
    if (entry.path().extension() == ".wav") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 6u);
  int accepted = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<std::uint8_t> image = Bytes(file);
    accepted += ExerciseWavImage(image.data(), image.size());  // aborts on a broken promise
    for (std::size_t cut : {std::size_t{0}, std::size_t{11}, image.size() / 2, image.size() - 1})
      ExerciseWavImage(image.data(), std::min(cut, image.size()));
  }
  EXPECT_GE(accepted, 4) << "the seeds that are good samples import";
}

}  // namespace
}  // namespace quavrel::fuzz
