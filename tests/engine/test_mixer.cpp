// The mixer: gain conversions, levels, clipping, echo, null buffers, refusals, the lock,
// and the block mixer against the plain frame-by-frame form.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/mixer.h"
#include "engine/presets.h"
#include "engine_test_util.h"
#include "fixture_song.h"
#include "reference_mixer.h"

namespace plinket {
namespace {

using test::FlatWave;
using test::MakeEngine;
using test::MixFrames;

// One channel playing instrument 1 at full gain (volume 256, envelopes off) on `wave`.
std::unique_ptr<Engine> OneVoiceEngine(const Wave& wave) {
  auto e = MakeEngine();
  Instrument& ins = e->song.instruments[0];
  ins.volume = 256;
  ins.volEnvWave = ins.panEnvWave = ins.freqEnvWave = 0;
  ins.waves[0] = wave;
  SetActiveChannelCount(*e, 1);
  PlayNote(*e, 0, 1, 60);
  // The tick turns the instrument volume into the voice's level: (256 * 10000 >> 8) - 10000 = 0,
  // which MixerGain maps to 256. A test that changes the instrument's volume needs another tick
  // before the voice follows.
  Tick(*e);
  return e;
}

// Instrument 1 becomes a one-frame click of `value`.
void MakeClick(Engine& e, int16_t value) {
  SetSampleData(e, 0, {value});
  e.song.instruments[0].sampleEnd = 1;
}

TEST(MixerConversions, FixedPointParameters) {
  // Steps count 256 to the source frame: pitch * 256 / rate. A pitch equal to the rate gives 256,
  // and 802806 * 256 / 11025 truncates to 18641.
  EXPECT_EQ(PhaseStep(44100, 44100), 256u);
  EXPECT_EQ(PhaseStep(44100, 11025), 1024u);
  EXPECT_EQ(PhaseStep(401403 * 2, 11025), 18641u);
  EXPECT_EQ(MixerGain(0), 256);
  // From 0 down to -10000 the gain is 256 + volume / 39, so -40 costs one step and -10000 loses
  // 256 and ends at 0. Below -10000 the count starts again from 0 with (volume + 10000) / 39. A
  // positive volume is held at 256.
  EXPECT_EQ(MixerGain(-40), 255);
  EXPECT_EQ(MixerGain(-10000), 0);
  // An instrument volume below zero (only a file holds one) inverts the voice; the gain
  // stops at -256 so that the sums stay in range.
  EXPECT_EQ(MixerGain(-10040), -1);  // -40 / 39 truncates toward zero
  EXPECT_EQ(MixerGain(-13907), -100);
  EXPECT_EQ(MixerGain(-19984), -256);
  EXPECT_EQ(MixerGain(-1290000), -256);
  EXPECT_EQ(MixerGain(5000), 256);
  EXPECT_EQ(EchoLength(32768, 44100), 32768);
  // Delays are given in frames at 44100 Hz and scaled to the output rate: 32768 * 22050 / 44100 =
  // 16384. The result is at least 1, even for a delay of 0.
  EXPECT_EQ(EchoLength(32768, 22050), 16384);
  EXPECT_EQ(EchoLength(3, 11025), 1);  // shorter than one output sample
  EXPECT_EQ(EchoLength(0, 44100), 1);
}

TEST(Mixer, FullScaleVoicePeaksAtHalfLevelAndAmplifyClips) {
  auto e = OneVoiceEngine(FlatWave(32767));
  auto pcm = MixFrames(*e, 50, 44100, 3, 2);
  EXPECT_EQ(pcm[0], 16383);
  EXPECT_EQ(pcm[1], 16383);
  // Amplify is a percentage: 16383 * 300 / 100 = 49149 is beyond the range and is cut to 32760.
  // The negative side stops at -32760, not at the int16 minimum.
  e->song.subsongs[0].amplify = 300;
  pcm = MixFrames(*e, 50, 44100, 3, 1);
  EXPECT_EQ(pcm[49], 32760);
  e->song.instruments[0].waves[0] = FlatWave(-32768);
  // The voice works on its own copy of the waves, filled at note-on, so a change to the
  // instrument's wave alone would not reach the sounding note.
  e->voices[0].waves[0] = FlatWave(-32768);
  pcm = MixFrames(*e, 50, 22050, 1, 1);
  EXPECT_EQ(pcm[49], -32760);
}

TEST(Mixer, NegativeInstrumentVolumeInvertsTheVoice) {
  auto e = OneVoiceEngine(FlatWave(32767));
  e->song.instruments[0].volume = -100;
  Tick(*e);
  // volume ((-100 * 10000) >> 8) - 10000 = -13907, gain -3907 / 39 = -100,
  // dry (-100 * 32767) >> 8 = -12800, out 100 * (-12800 / 2) / 100.
  EXPECT_EQ(e->voices[0].volume, -13907);
  auto pcm = MixFrames(*e, 10, 44100, 3, 1);
  EXPECT_EQ(pcm[0], -6400);
  EXPECT_EQ(pcm[9], -6400);

  // Negative gains and sends on wave points and sample frames of every sign: the block
  // mixer still gives the frame-by-frame result.
  Wave ramp;
  // The points run from -32768 at p = 0 to 32767 at p = 255 in steps of 257. They cross from -129
  // to 128 without touching zero, so truncation toward zero and rounding by shift give different
  // results on the negative half.
  for (int p = 0; p < kWavePoints; ++p) ramp[p] = static_cast<int16_t>(p * 257 - 32768);
  for (bool sample : {false, true})
    for (int channels : {1, 2})
      for (int quality : {1, 3}) {
        // Mixing moves the clock, the phase and the echo on, so each mixer needs its own engine,
        // prepared in the same way.
        auto fast = OneVoiceEngine(ramp), plain = OneVoiceEngine(ramp);
        for (Engine* x : {fast.get(), plain.get()}) {
          Instrument& ins = x->song.instruments[0];
          if (sample) {
            SetSampleData(*x, 0, std::vector<int16_t>(ramp.begin(), ramp.end()));
            ins.sampleEnd = kWavePoints;
            ins.sampleLoop = 1;
            // A voice takes its sample pointer and end points at note-on. Without this second note
            // both engines would go on playing the wave, and the sample case would repeat the wave
            // case.
            PlayNote(*x, 0, 1, 60);
          }
          // (-99 * 10000) >> 8 = -3868, which gives a voice volume of -13868 and a gain of -3868 /
          // 39 = -99.
          ins.volume = -99;
          x->song.subsongs[0].echoSend[0] = 255;
          Tick(*x);
        }
        std::vector<int16_t> a(600 * channels), b(600 * channels);
        ASSERT_TRUE(Mix(*fast, a.data(), 600, 22050, quality, channels));
        test::ReferenceMix(*plain, b.data(), 600, 22050, quality, channels);
        EXPECT_EQ(a, b) << sample << " " << quality << " " << channels;
      }
}

TEST(Mixer, DryLevelIsSharedByTheActiveChannels) {
  auto e = OneVoiceEngine(FlatWave(32767));
  // The divisor is the number of active channels, whether they sound or not: 32767 / 4 = 8191,
  // halved to 4095. The 0 in the expected sum stands for the echo part.
  SetActiveChannelCount(*e, 4);  // three idle channels
  auto pcm = MixFrames(*e, 10, 44100, 3, 1);
  EXPECT_EQ(pcm[9], 100 * ((0 + 32767 / 4) / 2) / 100);
}

TEST(Mixer, PanMovesTheVoiceBetweenTheSides) {
  auto e = OneVoiceEngine(FlatWave(32767));
  Instrument& ins = e->song.instruments[0];
  // Wave numbers in an instrument count from 1, with 0 for off, so 5 selects waves[4].
  ins.panEnvWave = 5;
  e->voices[0].waves[4] = FlatWave(16384);  // pan 128: right
  Tick(*e);
  auto pcm = MixFrames(*e, 10, 44100, 3, 2);
  // Panning to the right lowers only the left side: 128 * 32767 >> 8 = 16383, halved to 8191,
  // while the right side keeps its full 16383.
  EXPECT_EQ(pcm[0], (128 * 32767 >> 8) / 2);
  EXPECT_EQ(pcm[1], 16383);
}

TEST(Mixer, EchoRepeatsAtHalfLevelEveryDelay) {
  for (int rate : {44100, 22050}) {
    auto e = MakeEngine();
    MakeClick(*e, 20000);
    Instrument& ins = e->song.instruments[0];
    ins.volume = 256;
    ins.volEnvWave = ins.panEnvWave = ins.freqEnvWave = 0;
    Subsong& s = e->song.subsongs[0];
    s.echoSend[0] = 255;
    s.delay = 22050;
    SetActiveChannelCount(*e, 1);
    // The note must be high enough for the step to pass the one-frame sample within a single
    // output frame at both rates. A lower note would hold the click longer and pcm[1] would not be
    // 0.
    PlayNote(*e, 0, 1, 89);
    Tick(*e);
    e->clock.samplesLeftInTick = 1 << 14;
    int length = 22050 / (44100 / rate);
    auto pcm = MixFrames(*e, 4 * length, rate, 3, 1);
    // dry is 20000 and wet is 255 * 20000 >> 8 = 19921. The outputs are then 10000 for the click
    // and 4980, 2490 and 1245 for the repeats, each division truncating.
    int dry = 20000 * 256 >> 8, wet = 255 * 20000 >> 8;
    EXPECT_EQ(pcm[0], dry / 2);
    EXPECT_EQ(pcm[1], 0);
    EXPECT_EQ(pcm[length - 1], 0);
    EXPECT_EQ(pcm[length], wet / 2 / 2);        // half of the first output
    EXPECT_EQ(pcm[2 * length], wet / 2 / 2 / 2);
    EXPECT_EQ(pcm[3 * length], wet / 2 / 2 / 2 / 2);
  }
}

TEST(Mixer, DelayShorterThanOneSampleStillEchoes) {
  auto e = OneVoiceEngine(FlatWave(10000));
  e->song.subsongs[0].echoSend[0] = 255;
  e->song.subsongs[0].delay = 1;
  auto pcm = MixFrames(*e, 20, 11025, 3, 2);
  // A delay of 1 at 11025 Hz scales to 0 and is raised to 1, so the echo buffer has a single entry
  // and the index is back at 0 after every frame.
  EXPECT_EQ(e->output.echoIndex, 0);
  EXPECT_GT(pcm[39], pcm[1]);  // the echo builds up at the one index there is
}

TEST(Mixer, NullBufferAdvancesTimeExactly) {
  auto written = test::MakeEngine();
  auto skipped = test::MakeEngine();
  test::BuildFixtureSong(*written);
  test::BuildFixtureSong(*skipped);
  StartSubsong(*written, 0);
  StartSubsong(*skipped, 0);
  MixFrames(*written, 9000, 22050, 3, 2);
  ASSERT_TRUE(Mix(*skipped, nullptr, 9000, 22050, 3, 2));
  // The first 9000 frames differ only in whether they were written. Equal output afterwards shows
  // that the null call moved the clock, voices and echo just as far.
  EXPECT_EQ(MixFrames(*written, 5000, 22050, 3, 2), MixFrames(*skipped, 5000, 22050, 3, 2));
  // The end report counts the values that would have been written.
  int endFrame = 0;
  for (int frame = 0; frame < 44100 && endFrame == 0; frame += 1000) {
    ASSERT_TRUE(Mix(*skipped, nullptr, 1000, 22050, 3, 2));
    // endDetect is -1 when the call held no end, otherwise an offset in int16 values. Stereo has
    // two values to a frame, hence the division by 2.
    if (skipped->clock.endDetect >= 0) endFrame = frame + skipped->clock.endDetect / 2;
  }
  // Both engines stood at frame 14000 when their search began, so the frame numbers found by the
  // two loops can be compared directly.
  for (int frame = 0; frame < 44100; frame += 1000) {
    MixFrames(*written, 1000, 22050, 3, 2);
    if (written->clock.endDetect >= 0) {
      EXPECT_EQ(frame + written->clock.endDetect / 2, endFrame);
      break;
    }
  }
}

TEST(Mixer, RefusedArgumentsTouchNothing) {
  auto e = test::MakeEngine();
  test::BuildFixtureSong(*e);
  StartSubsong(*e, 0);
  struct Args {
    int frames, rate, quality, channels;
  };
  for (Args a : {Args{10, 48000, 1, 2}, Args{10, 0, 1, 2}, Args{10, 44100, 0, 2},
                 Args{10, 44100, 4, 2}, Args{10, 44100, 1, 0}, Args{10, 44100, 1, 3},
                 Args{-1, 44100, 1, 2}}) {
    std::vector<int16_t> pcm(40, 0x777);
    int32_t left = e->clock.samplesLeftInTick;
    e->mixEndDetect = 600;  // as an earlier call may have reported
    EXPECT_FALSE(Mix(*e, pcm.data(), a.frames, a.rate, a.quality, a.channels));
    EXPECT_EQ(pcm, std::vector<int16_t>(40, 0x777));
    EXPECT_EQ(e->clock.samplesLeftInTick, left);
    EXPECT_EQ(e->clock.endDetect, -1);
    EXPECT_EQ(e->mixEndDetect, -1);  // this call: no end
  }
}

TEST(Mixer, GivesUpAfterTenMillisecondsWhenAnotherThreadHoldsTheLock) {
  auto e = OneVoiceEngine(FlatWave(1000));
  std::promise<void> locked, release;
  std::thread holder([&] {
    std::lock_guard guard(e->lock);
    locked.set_value();
    release.get_future().wait();
  });
  // Mix must not start before the holder owns the lock, or it would succeed at once. The second
  // promise keeps the lock held until the waiting time has been measured.
  locked.get_future().wait();
  std::vector<int16_t> pcm(20, 5);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Mix(*e, pcm.data(), 10, 44100, 1, 2));
  auto waited = std::chrono::steady_clock::now() - start;
  release.set_value();
  holder.join();
  // The bound is a millisecond under the nominal ten, which leaves room for timer granularity.
  EXPECT_GE(waited, std::chrono::milliseconds(9));
  EXPECT_EQ(pcm, std::vector<int16_t>(20, 5));
  EXPECT_TRUE(Mix(*e, pcm.data(), 10, 44100, 1, 2));  // free again
}

// The thread that holds the lock may be rendering and setting clock.endDetect itself: a
// mix that cannot get the lock leaves the clock alone and reports -1 for its own call.
TEST(Mixer, ALockedOutMixLeavesTheClockAloneAndReportsNoEnd) {
  auto e = OneVoiceEngine(FlatWave(1000));
  e->mixEndDetect = 600;  // as an earlier call may have reported
  std::promise<void> locked, release;
  std::thread holder([&] {
    std::lock_guard guard(e->lock);
    e->clock.endDetect = 1234;  // the holder's own render found an end
    locked.set_value();
    release.get_future().wait();
  });
  locked.get_future().wait();
  std::vector<int16_t> pcm(20, 5);
  EXPECT_FALSE(Mix(*e, pcm.data(), 10, 44100, 1, 2));
  EXPECT_EQ(e->mixEndDetect, -1);
  release.set_value();
  holder.join();
  EXPECT_EQ(e->clock.endDetect, 1234);
  EXPECT_TRUE(Mix(*e, pcm.data(), 10, 44100, 1, 2));
  EXPECT_EQ(e->clock.endDetect, -1);  // reset under the lock: no end in 10 frames
  EXPECT_EQ(e->mixEndDetect, -1);
}

TEST(Mixer, SilenceWithoutEchoBuffersSongOrChannels) {
  auto e = OneVoiceEngine(FlatWave(30000));
  std::vector<int16_t> pcm(20, 5);
  // Unlike a refused call, these calls return true and write zeros. The buffer is refilled with 5
  // before each one so that the zeros must come from that call, and what was taken away is
  // restored so that one thing at a time is absent.
  SetActiveChannelCount(*e, 0);
  EXPECT_TRUE(Mix(*e, pcm.data(), 10, 44100, 1, 2));
  EXPECT_EQ(pcm, std::vector<int16_t>(20, 0));
  SetActiveChannelCount(*e, 1);
  ReleaseOutputStage(*e);
  pcm.assign(20, 5);
  EXPECT_TRUE(Mix(*e, pcm.data(), 10, 44100, 1, 2));
  EXPECT_EQ(pcm, std::vector<int16_t>(20, 0));
  InitOutputStage(*e);
  FreeSong(*e);
  pcm.assign(20, 5);
  EXPECT_TRUE(Mix(*e, pcm.data(), 10, 44100, 1, 2));
  EXPECT_EQ(pcm, std::vector<int16_t>(20, 0));
}

TEST(Mixer, DeClickCrossfadesFromTheOldTickIntoTheNew) {
  auto e = OneVoiceEngine(FlatWave(32767));
  e->song.instruments[0].volume = 0;  // the next tick silences the voice
  // The boundary falls after 10 frames: frames 0 to 9 carry the old sound, and the next tick
  // applies volume 0.
  e->clock.samplesLeftInTick = 10;
  auto pcm = MixFrames(*e, 130, 44100, 1, 1);
  const auto& look = e->output.lookAhead;  // the old sound, rendered at the boundary
  EXPECT_NEAR(look[0], pcm[9], 1);
  // The new sound is silent, so only the fading old one remains: k = 0 has the full look-ahead
  // value and k = 99 a hundredth of it.
  for (int k = 0; k < 100; ++k) ASSERT_EQ(pcm[10 + k], look[k] * (100 - k) / 100) << k;
  EXPECT_EQ(pcm[110], 0);
  EXPECT_EQ(e->output.crossfade, 100);

  auto stereo = OneVoiceEngine(FlatWave(32767));
  stereo->song.instruments[0].volume = 0;
  stereo->clock.samplesLeftInTick = 10;
  pcm = MixFrames(*stereo, 70, 44100, 2, 2);  // 50 stereo frames consume the 100 steps
  // The fade steps once per int16 value, not per frame. The left value of frame 10 has weight 100
  // and the right one 99; the right value of frame 59 is step 99, the last that sounds.
  EXPECT_EQ(pcm[2 * 10 + 1], stereo->output.lookAhead[1] * 99 / 100);
  EXPECT_NE(pcm[2 * 59 + 1], 0);
  EXPECT_EQ(pcm[2 * 60], 0);
  EXPECT_EQ(pcm[2 * 60 + 1], 0);

  auto plain = OneVoiceEngine(FlatWave(32767));  // quality 3: a hard step
  plain->song.instruments[0].volume = 0;
  plain->clock.samplesLeftInTick = 10;
  pcm = MixFrames(*plain, 20, 44100, 3, 1);
  EXPECT_EQ(pcm[9], 16383);
  EXPECT_EQ(pcm[10], 0);
}

// The block mixer gives exactly the frame-by-frame result, in every format, also when
// calls end inside ticks, on tick boundaries and with null buffers.
TEST(Mixer, BlockMixerEqualsTheFrameByFrameForm) {
  // One long call would hide errors in the state carried between calls, so the lengths are uneven
  // and include 0 and 1. The fourth call, 13 frames long, passes a null buffer.
  const int calls[] = {1, 777, 4096, 13, 2000, 0, 689, 10000, 5, 3000};
  for (int channels : {1, 2})
    for (int quality : {1, 2, 3})
      for (int rate : {44100, 22050, 11025}) {
        auto fast = std::make_unique<Engine>();
        auto plain = std::make_unique<Engine>();
        for (Engine* e : {fast.get(), plain.get()}) {
          test::BuildFixtureSong(*e);
          InitOutputStage(*e);
          StartSubsong(*e, 0);
        }
        int call = 0;
        for (int frames : calls) {
          bool null = ++call == 4;
          // The extra value has two uses: it shows a write past the end, and it keeps data() from
          // being null when frames is 0, which would turn that call into a null-buffer call.
          std::vector<int16_t> a(static_cast<size_t>(frames) * channels + 1, 3);
          std::vector<int16_t> b = a;
          ASSERT_TRUE(Mix(*fast, null ? nullptr : a.data(), frames, rate, quality, channels));
          test::ReferenceMix(*plain, null ? nullptr : b.data(), frames, rate, quality, channels);
          ASSERT_EQ(a, b) << "rate " << rate << " quality " << quality << " channels "
                          << channels << " call " << call;
          ASSERT_EQ(fast->clock.endDetect, plain->clock.endDetect);
        }
        // The echo buffer is compared as well, since a difference there might reach the output
        // only after the last call.
        EXPECT_EQ(fast->output.echoLeft, plain->output.echoLeft);
      }
}

}  // namespace
}  // namespace plinket
