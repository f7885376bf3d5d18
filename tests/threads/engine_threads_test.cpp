// The editor's engine with a mixing thread: structural edits, song loads and play starts
// under the engine lock while another thread calls Mix, and the lock's promises (the
// mixer gives up after 10 ms, edits wait without time-out, the holder may take it again).
// Built with ThreadSanitizer by `./dev.sh tsan`, where any data race fails the test.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/mixer.h"
#include "engine/song_file.h"
#include "engine_test_util.h"
#include "fixture_song.h"

namespace plinket {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr int kFrames = 441;

std::unique_ptr<Engine> PlayingFixture() {
  auto e = test::MakeEngine();
  test::BuildFixtureSong(*e);
  std::lock_guard guard(e->lock);
  StartSubsong(*e, 0);
  return e;
}

// Mixes 10 ms buffers on its own thread, in every quality, until destroyed.
class MixingThread {
 public:
  explicit MixingThread(Engine& e) : e_(e), thread_([this] { Run(); }) {}
  ~MixingThread() {
    stop_ = true;
    thread_.join();
  }
  int Mixed() const { return mixed_; }
  int BadValues() const { return badValues_; }

 private:
  void Run() {
    std::vector<int16_t> buffer(2 * kFrames);
    for (int n = 0; !stop_; ++n) {
      if (Mix(e_, buffer.data(), kFrames, 44100, 1 + n % 3, 1 + n % 2)) mixed_ += 1;
      for (int16_t v : buffer) badValues_ += v < -32760 || v > 32760;
    }
  }

  Engine& e_;
  std::atomic<bool> stop_{false};
  std::atomic<int> mixed_{0}, badValues_{0};
  std::thread thread_;
};

TEST(EngineThreads, StructuralEditsAndLoadsUnderTheLockWhileAnotherThreadMixes) {
  auto e = PlayingFixture();
  const std::vector<uint8_t> image = test::SongBytes(e->song);
  MixingThread mixer(*e);
  int failures = 0;
  for (int round = 0; round < 30; ++round) {
    const int pattern = AddPattern(*e, "EDIT");
    const int instrument = AddInstrument(*e, DefaultInstrument("EDIT"));
    failures += !SetSampleData(*e, instrument, std::vector<int16_t>(1000, 1000));
    const int subsong = AddSubsong(*e);
    {
      std::lock_guard guard(e->lock);
      StartSubsong(*e, round % 2 == 0 ? 0 : subsong);
    }
    FreeSampleData(*e, instrument);
    failures += !RemoveInstrument(*e, instrument);
    failures += !RemovePattern(*e, pattern);
    {
      std::lock_guard guard(e->lock);
      StartSubsong(*e, 0);
      failures += !RemoveSubsong(*e, subsong);  // re-entrant: the edit takes it again
    }
    if (round % 10 == 9) failures += ReadSong(*e, image) != ReadResult::Loaded;
    std::this_thread::sleep_for(milliseconds(1));
  }
  EXPECT_EQ(failures, 0);
  EXPECT_GT(mixer.Mixed(), 0);
  EXPECT_EQ(mixer.BadValues(), 0);
}

TEST(EngineThreads, TheMixerGivesUpAfterTenMillisecondsAndLeavesTheBufferAlone) {
  auto e = PlayingFixture();
  std::atomic<bool> held{false}, release{false};
  std::thread editor([&] {
    std::lock_guard guard(e->lock);
    held = true;
    while (!release) std::this_thread::sleep_for(milliseconds(1));
  });
  while (!held) std::this_thread::yield();
  std::vector<int16_t> buffer(2 * kFrames, 0x1234);
  const auto start = steady_clock::now();
  EXPECT_FALSE(Mix(*e, buffer.data(), kFrames, 44100, 1, 2));
  const auto waited = steady_clock::now() - start;
  release = true;
  editor.join();
  EXPECT_GE(waited, milliseconds(10));
  EXPECT_LT(waited, milliseconds(2000));  // gave up, rather than waiting for the editor
  EXPECT_EQ(buffer, std::vector<int16_t>(2 * kFrames, 0x1234));
  EXPECT_TRUE(Mix(*e, buffer.data(), kFrames, 44100, 1, 2));  // free again
}

TEST(EngineThreads, AnEditWaitsForTheMixerWithoutTimeOut) {
  auto e = PlayingFixture();
  std::atomic<bool> held{false}, released{false};
  std::thread mixer([&] {
    std::lock_guard guard(e->lock);  // as long as a slow mix might take
    held = true;
    std::this_thread::sleep_for(milliseconds(100));
    released = true;
  });
  while (!held) std::this_thread::yield();
  const int pattern = AddPattern(*e, "LATE");
  EXPECT_TRUE(released);
  EXPECT_EQ(pattern, static_cast<int>(e->song.patterns.size()) - 1);
  mixer.join();
}

TEST(EngineThreads, TheHolderOfTheLockMixesAtOnce) {
  // A buffer-done notice handled inside a dialog opened under the lock.
  auto e = PlayingFixture();
  std::lock_guard guard(e->lock);
  std::vector<int16_t> buffer(2 * kFrames);
  const auto start = steady_clock::now();
  EXPECT_TRUE(Mix(*e, buffer.data(), kFrames, 44100, 1, 2));
  EXPECT_LT(steady_clock::now() - start, milliseconds(2000));
}

}  // namespace
}  // namespace plinket
