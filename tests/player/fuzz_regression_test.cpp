// Replays the song fuzzer's named fixtures (tests/data/fuzz/*.zvs: every finding, and edge
// inputs from its corpus, see the README there) and the demo songs through the fuzz
// harness: the player library must load or refuse each one and play it without breaking
// a promise.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "fixture_files.h"
#include "song_harness.h"

namespace quavrel::fuzz {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegression, FindingsReplayWithoutFault) {
  auto fixtures = FilesWithExtension(QUAVREL_FUZZ_DATA, ".zvs");
  ASSERT_FALSE(fixtures.empty());
  for (const fs::path& f : fixtures) {
    SCOPED_TRACE(f.filename().string());
    std::vector<uint8_t> image = FileBytes(f);
    ExerciseSongImage(image.data(), image.size());  // aborts on a broken promise
  }
}

TEST(FuzzRegression, DemoSongsLoadAndTheirDamagedCopiesAreRefused) {
  for (const fs::path& f : FilesWithExtension(QUAVREL_DEMO_DIR, ".zvs")) {
    SCOPED_TRACE(f.filename().string());
    std::vector<uint8_t> image = FileBytes(f);
    EXPECT_TRUE(ExerciseSongImage(image.data(), image.size()));
    for (size_t cut : {size_t{0}, size_t{1}, size_t{51}, image.size() / 3, image.size() - 1})
      EXPECT_FALSE(ExerciseSongImage(image.data(), cut)) << "cut at " << cut;
  }
}

}  // namespace
}  // namespace quavrel::fuzz
