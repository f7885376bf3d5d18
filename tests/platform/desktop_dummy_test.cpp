// The desktop platform on SDL's dummy video and audio drivers: no display
// needed. Covers the event loop, timers, close requests, the sound device's
// buffer cycle (dummy for timing, disk for what was played) and a dialog's
// loop inside the real event loop.

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/desktop/desktop_platform.h"
#include "test_support.h"

namespace quavrel::platform {
namespace {

namespace fs = std::filesystem;
using testing::RecordingHandler;
using Clock = std::chrono::steady_clock;

// Runs the real desktop platform inside the test process: SDL events, signals and timers feed its
// event loop, and a recording handler shows what came out. The drivers are chosen through
// environment variables, so a test that wants another one must set it before Create. Nothing is
// dispatched until RunFor, Run or a dialog turns the loop, so events pushed earlier wait in SDL's
// queue. Callbacks set on the handler act from within that loop, to refill buffers, raise signals
// or quit.
class DesktopDummyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  // The platform goes first, while the driver variables it was made with are still set.
  // SDL_VIDEODRIVER stays behind, and SetUp overwrites it for the next test.
  void TearDown() override {
    platform.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
  }
  void Create(DesktopOptions options = {}) {
    std::string error;
    platform = CreateDesktopPlatform(options, &error);
    ASSERT_TRUE(platform) << error;
    platform->SetHandler(&handler);
  }
  void RunFor(int ms) { testing::RunFor(*platform, handler, ms); }
  // SDL copies the event into its queue, so passing a local or reusing it afterwards is fine. A
  // result of 1 means queued; 0 would mean that an event filter swallowed it.
  void Push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1); }
  // The SDL id of the platform's one window.
  static Uint32 WindowId() {
    // SDL never uses 0 as a window id, so the search starts at 1 and 0 can stand for "no window".
    // It needs a live platform, hence events are built after Create.
    for (Uint32 id = 1; id < 1000; ++id) {
      if (SDL_GetWindowFromID(id)) return id;
    }
    return 0;
  }
  static SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = WindowId();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
  }

  RecordingHandler handler;
  // Declared after the handler, so it is destroyed before the object whose address it was given.
  std::unique_ptr<Platform> platform;
};

TEST_F(DesktopDummyTest, WithoutShapedWindowsAPlainWindowStillIgnoresPressesOutsideTheOutline) {
  Create();
  EXPECT_FALSE(platform->window().IsShaped());
  const std::vector<Point> outline{{20, 20}, {340, 20}, {340, 660}, {20, 660}};
  platform->window().SetShape(outline);
  // (5,5) lies outside the outline, which starts at 20, and must vanish; (70,200) lies inside.
  // Count matches the beginning of an entry too: "down" counts "down 70,200", so a total of 1
  // proves the first press was dropped.
  Push(Button(SDL_MOUSEBUTTONDOWN, 5, 5));
  Push(Button(SDL_MOUSEBUTTONDOWN, 70, 200));
  Push(Button(SDL_MOUSEBUTTONUP, 70, 200));
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  Push(key);
  key.key.keysym.sym = SDLK_RETURN;
  Push(key);
  RunFor(50);
  EXPECT_EQ(handler.Count("down"), 1);
  EXPECT_EQ(handler.Count("down 70,200"), 1);
  EXPECT_EQ(handler.Count("up 70,200"), 1);
  EXPECT_EQ(handler.Count("close"), 0) << "Escape closes nothing";
}

TEST_F(DesktopDummyTest, TimersTickUntilKilledAndNeverPileUp) {
  Create();
  // A period of 0 is refused and starts nothing.
  EXPECT_FALSE(platform->timers().Start(1234, 0));
  ASSERT_TRUE(platform->timers().Start(1234, 5));
  EXPECT_EQ(platform->timers().Period(1234), 5);
  int ticks = 0;
  Clock::time_point resumed{};
  int ticksRightAfter = 0;
  handler.onTimer = [&](int id) {
    if (id != 1234) return;
    // The first tick blocks the loop for 150 ms, which at a 5 ms period spans 30 ticks. Ticks in
    // the 10 ms after that are counted apart: two regular ones fit, plus one that was already due,
    // hence the limit of 3.
    if (++ticks == 1) {
      std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a slow UI thread
      resumed = Clock::now();
    } else if (Clock::now() - resumed < std::chrono::milliseconds(10)) {
      ++ticksRightAfter;
    }
  };
  RunFor(250);
  EXPECT_GE(ticks, 5);
  EXPECT_LE(ticksRightAfter, 3) << "the 30 ticks missed while busy must not arrive as a burst";
  platform->timers().Kill(1234);
  // Taken right after Kill, so a tick still waiting in the queue would show up as a difference.
  // The 60 ms that follow would have held 12 more.
  const int before = ticks;
  RunFor(60);
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(platform->timers().Period(1234), 0);
}

TEST_F(DesktopDummyTest, SigtermAndTheDesktopsCloseRequestReachTheHandlerAsClose) {
  Create();
  handler.onClose = [&] { platform->Quit(); };
  // The signal is raised before the loop runs, so the request has to be kept until RunFor can
  // deliver it.
  std::raise(SIGTERM);
  RunFor(2000);  // ends at once through the close
  EXPECT_EQ(handler.Count("close"), 1);

  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = WindowId();
  Push(close);
  // Also shows that the loop can be run again after a Quit: the earlier one must not end this run
  // before the close arrives.
  RunFor(2000);
  EXPECT_EQ(handler.Count("close"), 2);
}

TEST_F(DesktopDummyTest, BufferDoneNoticesAlternateAtThePaceOfPlayback) {
  Create();
  SoundDevice& sound = platform->sound();
  // 11025 Hz mono, buffers of 441 frames = 40 ms.
  ASSERT_EQ(sound.Open({11025, 1, 441}), SoundResult::Ok);
  EXPECT_TRUE(sound.IsSilent());
  EXPECT_EQ(sound.DriverName(), "dummy");
  std::vector<int> order;
  // Each notice hands one buffer back; filling and queueing it here keeps the cycle going. Without
  // Queue the device would stop after the first two.
  handler.onBufferDone = [&](int index) {
    order.push_back(index);
    std::span<std::int16_t> samples = sound.Buffer(index);
    ASSERT_EQ(samples.size(), 441u);
    std::fill(samples.begin(), samples.end(), static_cast<std::int16_t>(order.size()));
    EXPECT_TRUE(sound.Queue(index));
  };
  const auto start = Clock::now();
  RunFor(600);
  const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  sound.Close();
  // With 600 ms elapsed this is 15 buffers, so 9 to 20 notices pass. The range is wide because a
  // loaded machine delays both the device and the loop; measuring the elapsed time keeps a long
  // run from failing the upper bound.
  const double expected = elapsedMs / 40.0;
  EXPECT_GE(order.size(), expected * 0.6);
  EXPECT_LE(order.size(), expected * 1.3 + 1);
  // Strict alternation 0, 1, 0, 1: a lost or doubled notice would shift the rest of the sequence.
  for (size_t i = 0; i < order.size(); ++i) ASSERT_EQ(order[i], static_cast<int>(i % 2)) << i;
}

TEST_F(DesktopDummyTest, ABufferNotQueuedAgainIsWaitedForAndCloseDropsLateNotices) {
  Create();
  SoundDevice& sound = platform->sound();
  ASSERT_EQ(sound.Open({44100, 2, 441}), SoundResult::Ok);  // 10 ms buffers
  RunFor(150);  // nobody refills: both come back once, then the device waits
  EXPECT_EQ(handler.Count("buffer"), 2);
  // A buffer that came back belongs to the program until it is queued again, so it can be written
  // now.
  EXPECT_FALSE(sound.Buffer(0).empty());
  // There are just two buffers, 0 and 1, so index 2 is refused.
  EXPECT_FALSE(sound.Queue(2));
  sound.Queue(0);
  sound.Queue(1);
  // Sleeping instead of running the loop lets both 10 ms buffers finish without their notices
  // being dispatched. The count must therefore still be 2 after the close.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // notices pile up in the queue...
  sound.Close();                                               // ...and are dropped by the close
  RunFor(30);
  EXPECT_EQ(handler.Count("buffer"), 2);
  EXPECT_TRUE(sound.Buffer(0).empty());
}

TEST_F(DesktopDummyTest, TheDiskDriverRecordsSilenceFirstThenEveryBufferOnceInOrder) {
  // The process id keeps test processes running side by side from writing to the same file.
  const fs::path file = fs::temp_directory_path() / ("quavrel-disk-" + std::to_string(getpid()) + ".raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  // The disk driver waits this many milliseconds between writes, so the recording does not run in
  // real time.
  setenv("SDL_DISKAUDIODELAY", "2", 1);
  Create();
  SoundDevice& sound = platform->sound();
  constexpr int kFrames = 300;
  ASSERT_EQ(sound.Open({22050, 2, kFrames}), SoundResult::Ok);
  EXPECT_EQ(sound.DriverName(), "disk");
  int filled = 0;
  handler.onBufferDone = [&](int index) {
    // The thirteenth notice ends the run without a refill, so exactly the values 1 to 12 are ever
    // queued.
    if (filled == 12) return platform->Quit();
    ++filled;
    std::span<std::int16_t> samples = sound.Buffer(index);
    std::fill(samples.begin(), samples.end(), static_cast<std::int16_t>(filled));
    sound.Queue(index);
  };
  RunFor(5000);
  // Closing comes before reading, so the driver is no longer writing to the file.
  sound.Close();
  ASSERT_EQ(filled, 12);

  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  fs::remove(file);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  // 300 stereo frames are 600 samples, so the two opening buffers make 1200.
  ASSERT_GE(samples.size(), 2u * kFrames * 2);
  for (int i = 0; i < 2 * kFrames * 2; ++i) ASSERT_EQ(samples[i], 0) << "the first two buffers are silent";
  std::vector<std::int16_t> sound_only;
  for (std::int16_t s : samples) {
    // Fill values start at 1, so dropping zeros removes silence and no queued sample. What remains
    // must be runs of 600: samples 0 to 599 hold 1, sample 600 holds 2. A repeated, skipped or
    // swapped buffer breaks the pattern.
    if (s != 0) sound_only.push_back(s);
  }
  ASSERT_GE(sound_only.size(), 10u * kFrames * 2) << "at least the buffers queued before the last two";
  for (size_t i = 0; i < sound_only.size(); ++i) {
    ASSERT_EQ(sound_only[i], static_cast<std::int16_t>(1 + i / (kFrames * 2))) << "sample " << i;
  }
}

TEST_F(DesktopDummyTest, AFailingDriverFallsBackToSilenceOrReportsNoDevices) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  DesktopOptions strict;
  strict.silentSoundFallback = false;
  Create(strict);
  // The platform itself was created without trouble; a missing sound driver is reported when the
  // device is opened.
  EXPECT_EQ(platform->sound().Open({44100, 2, 2756}), SoundResult::NoDevices);
  EXPECT_FALSE(platform->sound().IsOpen());
  // Three channels are rejected as a format even though no device could be had either.
  EXPECT_EQ(platform->sound().Open({44100, 3, 2756}), SoundResult::BadFormat);
  // Destroyed explicitly, because the assignment in Create would build the second platform while
  // the first still existed.
  platform.reset();

  Create();
  ASSERT_EQ(platform->sound().Open({44100, 2, 2756}), SoundResult::Ok);
  EXPECT_TRUE(platform->sound().IsSilent());
  EXPECT_EQ(platform->sound().Format(), (SoundFormat{44100, 2, 2756}));
}

TEST_F(DesktopDummyTest, ZenityWithoutADisplayFailsRatherThanCancels) {
  Create();
  const char* display = std::getenv("DISPLAY");
  // Copied because setenv may invalidate the pointer getenv returned. From here on the pointer
  // only tells whether the variable was set at all, so that an unset one is unset again.
  const std::string saved = display ? display : "";
  setenv("DISPLAY", ":4242", 1);  // no such X server
  const FileChoice choice = platform->dialogs().OpenFile({});
  const MessageAnswer answer = platform->dialogs().ShowMessage({"t", "x", MessageIcon::None, MessageButtons::YesNo});
  // Restored before the checks, so the outcome of this test cannot leak into later ones.
  if (display) setenv("DISPLAY", saved.c_str(), 1); else unsetenv("DISPLAY");
  EXPECT_EQ(choice.status, DialogStatus::Failed);
  EXPECT_EQ(answer, MessageAnswer::Failed);
}

TEST_F(DesktopDummyTest, WithoutADesktopThePlatformRefusesRatherThanRunningUnseen) {
  // No driver asked for, and a display that does not answer: SDL would fall
  // back to its offscreen driver and the program would run with no window.
  unsetenv("SDL_VIDEODRIVER");
  const char* display = std::getenv("DISPLAY");
  const std::string saved = display ? display : "";
  setenv("DISPLAY", ":4242", 1);
  std::string error;
  auto refused = CreateDesktopPlatform({}, &error);
  if (display) setenv("DISPLAY", saved.c_str(), 1); else unsetenv("DISPLAY");
  EXPECT_EQ(refused, nullptr);
  EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
  // Needed before Create, which would otherwise be choosing a video driver on its own again.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  Create();  // and a platform can still be made afterwards
}

// Puts a stand-in zenity that sleeps `seconds`, then answers OK, first on PATH.
class FakeZenity {
 public:
  explicit FakeZenity(const char* seconds)
      : bin_(fs::temp_directory_path() / ("quavrel-fake-zenity-" + std::to_string(getpid()))),
        oldPath_(std::getenv("PATH")) {
    fs::create_directories(bin_);
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // is run. With exec the sleep replaces the shell, so ending the child process ends the sleep
    // too. Its exit status 0 is what counts as OK.
    std::ofstream(bin_ / "zenity") << "#!/bin/sh\nexec sleep " << seconds << "\n";
    fs::permissions(bin_ / "zenity", fs::perms::owner_all);
    // The system directories stay on the path because the script has to find sleep.
    setenv("PATH", (bin_.string() + ":/usr/bin:/bin").c_str(), 1);
  }
  ~FakeZenity() {
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove_all(bin_);
  }

 private:
  fs::path bin_;
  std::string oldPath_;
};

TEST_F(DesktopDummyTest, SigtermDuringADialogCancelsItAndClosesAfterwards) {
  FakeZenity zenity("30");
  Create();
  platform->timers().Start(1234, 20);
  handler.onTimer = [&](int) {
    // Equality rather than "at least" raises the signal once, about 60 ms into the dialog, though
    // ticks go on.
    if (handler.Count("timer") == 3) std::raise(SIGTERM);
  };
  handler.onClose = [&] { platform->Quit(); };
  const auto start = Clock::now();
  const MessageAnswer answer =
      platform->dialogs().ShowMessage({"Eeeks...", "Sure?", MessageIcon::Warning, MessageButtons::YesNo});
  EXPECT_EQ(answer, MessageAnswer::No) << "a cancelled question is not a Yes";
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(handler.Count("close"), 0) << "the close waits for the dialog's caller";
  platform->Run();  // returns through the close
  EXPECT_EQ(handler.Count("close"), 1);
}

TEST_F(DesktopDummyTest, ADialogsLoopKeepsTicksComingAndDropsPresses) {
  FakeZenity zenity("0.3");
  Create();
  platform->timers().Start(1234, 20);
  bool pushed = false;
  handler.onTimer = [&](int) {
    // Pushed from a tick, so the press arrives while the dialog's own loop is running.
    if (!pushed) Push(Button(SDL_MOUSEBUTTONDOWN, 200, 300));
    pushed = true;
  };
  const MessageAnswer answer = platform->dialogs().ShowMessage(
      {"Just Wondering", "Sure?", MessageIcon::Warning, MessageButtons::YesNo});
  EXPECT_EQ(answer, MessageAnswer::Yes);
  // 300 ms at a 20 ms period allow about 15 ticks; 5 leaves room for a slow machine.
  EXPECT_GE(handler.Count("timer 1234"), 5);
  EXPECT_TRUE(pushed);
  EXPECT_EQ(handler.Count("down"), 0);
}

}  // namespace
}  // namespace quavrel::platform
