// A host of libplinket.so that mixes on an audio thread, as plinket.h allows: the main
// thread starts subsongs and loads songs while the audio thread is kept out of the
// library (the host's own handshake), and a UI thread polls PlinketEndDetect and
// PlinketWasItALoop at any moment. Built with ThreadSanitizer by `./dev.sh tsan`, where
// any data race fails the test.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "plinket.h"

namespace {

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr int kFrames = 441;

// The host's audio side: mixes 10 ms buffers until told to stop, and notes the loop
// reports it sees right after each call.
struct AudioThread {
  std::mutex& host;  // held by the audio thread while it is inside the library
  std::atomic<bool> stop{false};
  std::atomic<int> buffers{0}, loops{0}, badValues{0}, badOffsets{0};
  std::thread thread;

  explicit AudioThread(std::mutex& m) : host(m), thread([this] { Run(); }) {}
  ~AudioThread() {
    stop = true;
    thread.join();
  }

  void Run() {
    std::vector<int16_t> buffer(2 * kFrames);
    while (!stop) {
      std::lock_guard guard(host);
      PlinketMix(buffer.data(), kFrames, 44100, 1 + buffers % 3, 2);
      const int offset = PlinketEndDetect();
      if (offset >= 0 && PlinketWasItALoop()) loops += 1;
      if (offset < -1 || offset >= 2 * kFrames || (offset >= 0 && offset % 2 != 0)) badOffsets += 1;
      for (int16_t v : buffer) badValues += v < -32760 || v > 32760;
      buffers += 1;
    }
  }
};

TEST(PlayerThreads, TheMainThreadPlaysAndLoadsWhileAnAudioThreadMixes) {
  const std::vector<uint8_t> fixture = ReadFile(std::string(PLINKET_TEST_DATA) + "/fixture.zvs");
  std::vector<uint8_t> demo = ReadFile(std::string(QUAVREL_DEMO_DIR) + "/lantern_swing.zvs");
  ASSERT_FALSE(fixture.empty());
  ASSERT_FALSE(demo.empty());
  std::vector<uint8_t> image = fixture;
  ASSERT_TRUE(PlinketInit(image.data(), static_cast<int>(image.size())));
  ASSERT_TRUE(PlinketPlay(0));

  std::mutex host;
  std::atomic<bool> polling{true};
  std::atomic<int> polls{0}, badPolls{0}, loopsPolled{0};
  std::thread ui([&] {  // polls without any lock
    while (polling) {
      const int offset = PlinketEndDetect();
      const bool loop = PlinketWasItALoop();
      badPolls += offset < -1 || offset >= 2 * kFrames || (offset >= 0 && offset % 2 != 0);
      loopsPolled += offset >= 0 && loop;
      polls += 1;
      std::this_thread::yield();
    }
  });
  {
    AudioThread audio(host);
    // The fixture loops after about a second of audio: let it loop a few times.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (audio.loops < 3 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_GE(audio.loops, 3);
    int refused = 0;
    for (int round = 0; round < 40; ++round) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      std::lock_guard guard(host);  // the audio thread is outside the library now
      if (round % 4 == 3) {
        image = round % 8 == 3 ? demo : fixture;
        refused += !PlinketInit(image.data(), static_cast<int>(image.size()));
        image.assign(image.size(), 0);  // the library keeps its own copy
      }
      refused += !PlinketPlay(round % PlinketInfo());
    }
    EXPECT_EQ(refused, 0);
    EXPECT_EQ(audio.badValues, 0);
    EXPECT_EQ(audio.badOffsets, 0);
    EXPECT_GT(audio.buffers, 100);
  }
  polling = false;
  ui.join();
  EXPECT_EQ(badPolls, 0);
  EXPECT_GT(polls, 0);
  PlinketEnd();
}

}  // namespace
