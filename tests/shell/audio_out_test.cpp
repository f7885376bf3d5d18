// The sound output: buffer sizes, failures, refilling through the mixer and
// the overload rule, on the headless sound device with a scripted clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <mutex>

#include "engine/engine.h"
#include "platform/headless/headless_platform.h"
#include "shell/audio_out.h"

namespace quavrel::shell {
namespace {

using platform::SoundResult;

// 65536 ticks of 100 ns make 6,553,600 ns, so n * kUnitNs is the first nanosecond reading that
// CoarseTime() turns into n.
constexpr std::uint64_t kUnitNs = 6'553'600;  // one coarse unit on a nanosecond clock

// A nanosecond clock that reads the times it was given, one per call (the
// last one again once they are used up).
class ScriptedClock final : public platform::MonotonicClock {
 public:
  void Then(std::uint64_t ns) { times_.push_back(ns); }
  // Now() is const but uses up the script, so both fields are mutable. If nothing was ever queued
  // it returns 0.
  std::uint64_t Now() const override {
    if (!times_.empty()) {
      last_ = times_.front();
      times_.pop_front();
    }
    return last_;
  }
  std::uint64_t TicksPerSecond() const override { return 1'000'000'000u; }

 private:
  mutable std::deque<std::uint64_t> times_;
  mutable std::uint64_t last_ = 0;
};

// Hands the device's notices to the output, as the main window does.
class NoticeForwarder final : public platform::EventHandler {
 public:
  explicit NoticeForwarder(AudioOut& audio) : audio_(audio) {}
  void OnBufferDone(int index) override { audio_.OnBufferDone(index); }

 private:
  AudioOut& audio_;
};

// A delivery is one chain of calls: the headless device hands back a buffer, the forwarder passes
// its index to AudioOut, and AudioOut reads the scripted clock at the start and end of the mix.
// The clock times must therefore be queued before DeliverNext() runs.
class AudioOutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform.SetHandler(&forwarder);
    plinket::Engine& e = engine;
    // The song and the output stage are set up under the engine lock, so that a test which opens
    // the output finds an engine ready to mix.
    std::lock_guard lock(e.lock);
    plinket::NewSong(e);
    plinket::InitOutputStage(e);
  }

  // The next buffer mixed from `start` for `length` coarse units.
  bool DeliverMix(std::uint64_t startUnits, std::uint64_t lengthUnits) {
    // The extra 1000 ns put both readings just inside their unit, so rounding down gives exactly
    // startUnits and startUnits + lengthUnits.
    clock.Then(startUnits * kUnitNs + 1000);
    clock.Then((startUnits + lengthUnits) * kUnitNs + 1000);
    return platform.sound().DeliverNext() >= 0;
  }

  // A long quiet start, then `overloaded` buffers each taking all of its period.
  void DeliverOverloaded(int overloaded) {
    // The period runs from one mix start to the next. Starts 10 units apart with mixes of 10 units
    // give 10 / 10, which is above 99 percent.
    for (int i = 0; i < overloaded; ++i) {
      DeliverMix(next, 10);
      next += 10;
    }
  }

  plinket::Engine engine;
  platform::HeadlessPlatform platform;
  ScriptedClock clock;
  Settings settings;
  // The output refers to the members above it and the forwarder refers to the output, so this
  // order of declaration matters: each is built after what it uses and destroyed before it. Tests
  // change `settings` afterwards and the next Open() picks that up.
  AudioOut audio{engine, platform.sound(), platform.dialogs(), clock, settings};
  NoticeForwarder forwarder{audio};
  std::uint64_t next = 1000;  // coarse time of the next mix start
};

TEST(CoarseTime, CountsUnitsOf65536TicksOfATenMegahertzCounter) {
  EXPECT_EQ(CoarseTime(kUnitNs - 1, 1'000'000'000), 0);
  EXPECT_EQ(CoarseTime(kUnitNs, 1'000'000'000), 1);
  EXPECT_EQ(CoarseTime(3 * kUnitNs + 5, 1'000'000'000), 3);
  EXPECT_EQ(CoarseTime(65536, 10'000'000), 1);
  EXPECT_EQ(CoarseTime(65535, 10'000'000), 0);
  // The largest 64-bit reading divided by 6,553,600 is 2814749767106 whole units. Multiplying the
  // reading by ten million first would wrap around and give a far smaller number.
  EXPECT_EQ(CoarseTime(~std::uint64_t{0}, 1'000'000'000), 2814749767106);  // no overflow
  EXPECT_EQ(CoarseTime(5, 0), 0);
}

TEST(CoarseTime, OverloadIsMixTimeAboveNinetyNinePercentOfThePeriod) {
  EXPECT_FALSE(IsOverloaded(0, 10));
  // The limit is strict: 99 of 100 is exactly 99 percent and still passes.
  EXPECT_FALSE(IsOverloaded(99, 100));
  EXPECT_TRUE(IsOverloaded(100, 100));
  EXPECT_TRUE(IsOverloaded(1, 0)) << "a zero period with a non-zero mix";
  EXPECT_FALSE(IsOverloaded(0, 0)) << "0 / 0 is not a number";
  EXPECT_FALSE(IsOverloaded(0, -3));
}

TEST_F(AudioOutTest, BuffersHoldAFractionOfASecondAndStartSilent) {
  settings.frequency = 11025;
  settings.channels = 1;
  audio.Open();
  ASSERT_TRUE(audio.Running());
  // 11025 / 16 is 689.06, rounded down to 689 frames with the default divisor of 16.
  EXPECT_EQ(platform.sound().Format(), (platform::SoundFormat{11025, 1, 689}));
  for (int i = 0; i < 2; ++i) {
    const auto samples = platform.sound().Contents(i);
    EXPECT_EQ(samples.size(), 689u);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](std::int16_t s) { return s == 0; }));
  }
  settings.channels = 2;
  audio.Open();  // reopening closes first
  EXPECT_EQ(platform.sound().CloseCount(), 1);
  // The length in frames stays 689; two channels double the samples to 1378.
  EXPECT_EQ(platform.sound().Contents(0).size(), 2u * 689u);
}

TEST_F(AudioOutTest, EachReturnedBufferIsMixedQueuedAgainAndTicksTheDisplay) {
  audio.Open();
  EXPECT_FALSE(audio.AudioTick());
  ASSERT_TRUE(DeliverMix(1000, 0));
  EXPECT_TRUE(platform.sound().IsQueued(0));
  EXPECT_TRUE(audio.AudioTick());
  // The stored start is the raw clock reading, not the coarse unit 1000.
  EXPECT_EQ(audio.PreviousMixStart(), 1000 * kUnitNs + 1000);
}

TEST_F(AudioOutTest, OpenFailuresAreReportedAndLeaveTheOutputOff) {
  struct Case {
    SoundResult result;
    std::string title;
    std::string text;
  } cases[] = {
      {SoundResult::NoDevices, "", "There are no audio devices on your system"},
      {SoundResult::NoSixteenBit, "", "Your audio device does not support 16 bit"},
      {SoundResult::OpenFailed, "Notification", "Could not open the audio device!"},
      {SoundResult::BadFormat, "Notification", "Could not open the audio device!"},
  };
  for (const Case& c : cases) {
    // The answer has to be waiting before Open(), because the message is asked for inside that
    // call.
    platform.dialogs().Answer(platform::ScriptedAnswer::Ok());
    platform.sound().FailNextOpen(c.result);
    audio.Open();
    EXPECT_FALSE(audio.Running());
    ASSERT_FALSE(platform.dialogs().Asked().empty());
    const platform::AskedDialog& asked = platform.dialogs().Asked().back();
    EXPECT_EQ(asked.title, c.title);
    EXPECT_EQ(asked.text, c.text);
    EXPECT_EQ(asked.icon, platform::MessageIcon::None);
    EXPECT_EQ(asked.buttons, platform::MessageButtons::Ok);
  }
  EXPECT_EQ(platform.dialogs().Asked().size(), 4u);
}

TEST_F(AudioOutTest, CloseWithNoDeviceOnlyStopsTheRefill) {
  audio.Close();
  EXPECT_FALSE(audio.Running());
  EXPECT_EQ(platform.sound().CloseCount(), 0);
}

TEST_F(AudioOutTest, FourOverloadedBuffersThenANormalOneStartTheCountAgain) {
  audio.Open();
  // `next` is not advanced here, so the first overloaded mix starts in the same unit as this one.
  // It counts as 10 units over a period of 0, and the later ones as 10 / 10.
  DeliverMix(next, 0);  // the first mix spans a long period
  DeliverOverloaded(4);
  EXPECT_EQ(audio.OverloadCount(), 4);
  // The last mix started 10 units earlier, so this is 10 percent, and a single normal buffer is
  // enough to clear the count.
  DeliverMix(next, 1);  // 1 unit of a 10-unit period
  next += 10;
  EXPECT_EQ(audio.OverloadCount(), 0);
  DeliverOverloaded(4);
  EXPECT_TRUE(audio.Running());
  EXPECT_EQ(audio.OverloadCount(), 4);
  EXPECT_TRUE(platform.dialogs().Asked().empty());
}

TEST_F(AudioOutTest, FiveOverloadedBuffersInARowStopTheOutputWithAMessage) {
  audio.Open();
  DeliverMix(next, 0);
  platform.dialogs().Answer(platform::ScriptedAnswer::Ok());
  DeliverOverloaded(5);
  EXPECT_FALSE(audio.Running());
  EXPECT_FALSE(platform.sound().IsOpen());
  // Stopping also clears the count, so a reopened output does not start out at the limit.
  EXPECT_EQ(audio.OverloadCount(), 0);
  ASSERT_EQ(platform.dialogs().Asked().size(), 1u);
  const platform::AskedDialog& asked = platform.dialogs().Asked()[0];
  EXPECT_EQ(asked.title, "IMPORTANT");
  EXPECT_EQ(asked.text,
            "Playback has stopped.\n It took too much processor power to play this song.\n"
            "Please use a lower quality setting (e.g mono or lower frequency)");
  EXPECT_EQ(asked.icon, platform::MessageIcon::None);
}

TEST_F(AudioOutTest, BackToBackNoticesWithinOneUnitAreNotAnOverload) {
  audio.Open();
  DeliverMix(next, 0);
  // All these mixes start and end in unit 1000, and 0 / 0 must not count as an overload.
  for (int i = 0; i < 8; ++i) DeliverMix(next, 0);  // period 0, mix 0
  EXPECT_EQ(audio.OverloadCount(), 0);
  EXPECT_TRUE(audio.Running());
}

TEST_F(AudioOutTest, ANoticeAfterCloseMixesNothingAndKeepsTheMeasurement) {
  audio.Open();
  DeliverMix(next, 0);
  DeliverOverloaded(2);
  const std::uint64_t previous = audio.PreviousMixStart();
  audio.Close();
  audio.ClearAudioTick();
  // This reading would show up as the previous mix start if the late notice were measured.
  clock.Then(5000 * kUnitNs);
  platform.sound().DeliverStaleNotice(0);
  EXPECT_EQ(audio.OverloadCount(), 2);
  EXPECT_EQ(audio.PreviousMixStart(), previous);
  // The tick was cleared just before, so the late notice itself set it, even with the refill
  // stopped.
  EXPECT_TRUE(audio.AudioTick());
  EXPECT_FALSE(platform.sound().IsOpen());
}

TEST_F(AudioOutTest, TheMeasurementSurvivesReopening) {
  audio.Open();
  DeliverMix(next, 0);
  const std::uint64_t previous = audio.PreviousMixStart();
  audio.Close();
  audio.Open();
  EXPECT_EQ(audio.PreviousMixStart(), previous);
  // The previous start is kept in unit 1000, so this mix takes 10 of 500 units, or 2 percent.
  DeliverMix(next + 500, 10);  // a long period since the last mix: no overload
  EXPECT_EQ(audio.OverloadCount(), 0);
}

TEST_F(AudioOutTest, ReinitFollowsTheSubsongsChannelCountAndReopens) {
  plinket::Engine& e = engine;
  audio.Open();
  e.song.subsongs[0].channelCount = 6;
  // Instrument 0 is a real instrument, so storing it makes the voice count as sounding until
  // something silences it.
  e.voices[3].instrument = 0;
  audio.ReinitEngineOutput();
  EXPECT_EQ(e.channelCount, 6);
  EXPECT_TRUE(e.voices[3].Idle());
  EXPECT_TRUE(e.output.Ready());
  EXPECT_TRUE(audio.Running());
  EXPECT_EQ(platform.sound().OpenCount(), 2);

  e.song.subsongs[0].channelCount = 2;
  // Voice 1 is within the two channels left, so it shows whether the argument `false` spares
  // sounding voices.
  e.voices[1].instrument = 0;
  audio.ReinitEngineOutput(false);  // a subsong was added: voices keep sounding
  EXPECT_EQ(e.channelCount, 2);
  EXPECT_FALSE(e.voices[1].Idle());
}

}  // namespace
}  // namespace quavrel::shell
