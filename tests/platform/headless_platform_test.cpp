// The headless platform and the rules every platform shares (EventDispatcher).

#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <vector>

#include "test_support.h"

namespace quavrel::platform {
namespace {

using testing::RecordingHandler;
using Log = std::vector<std::string>;

// Drives the headless platform by hand to pin down the rules for input, dialogs, closing, drawing,
// timers and sound. Time never passes on its own here: a test dispatches an event, fires a timer
// or delivers a buffer, and compares the handler's log with the exact sequence expected. Whether
// an event gets through depends on state left by earlier ones, such as a press still held, a
// capture or an open dialog, so the order of the calls is part of each test.
class HeadlessPlatformTest : public ::testing::Test {
 protected:
  HeadlessPlatformTest() {
    platform.SetHandler(&handler);
    // A 100 x 100 window whose shape is the square (10,10)..(89,89).
    const std::vector<Point> square{{10, 10}, {90, 10}, {90, 90}, {10, 90}};
    platform.window().SetShape(square);
  }
  void Dispatch(EventKind kind, int x = 0, int y = 0) {
    platform.dispatcher().Dispatch({kind, x, y});
  }

  HeadlessPlatform platform{100, 100};
  RecordingHandler handler;
};

TEST_F(HeadlessPlatformTest, PressesCountOnlyOverTheShapeAndReleasesOnlyAfterAPress) {
  Dispatch(EventKind::MouseDown, 5, 5);    // outside: never reaches the program
  Dispatch(EventKind::MouseUp, 50, 50);    // no press of ours: dropped
  Dispatch(EventKind::MouseDown, 10, 10);  // the shape's first pixel
  Dispatch(EventKind::MouseUp, 95, 95);    // a release may come from anywhere
  // The release at (95,95) already used up the press, so this one has nothing to belong to.
  Dispatch(EventKind::MouseUp, 50, 50);
  EXPECT_EQ(handler.log, (Log{"down 10,10", "up 95,95"}));
}

TEST_F(HeadlessPlatformTest, MovesOutsideTheShapeArriveOnlyWhileCaptured) {
  Dispatch(EventKind::MouseMove, 50, 50);
  Dispatch(EventKind::MouseMove, 95, 50);
  // The same point (95,50) is dropped before the capture and delivered during it. Captured
  // coordinates are passed on as they are, even negative or beyond the window.
  platform.window().CaptureMouse(true);
  Dispatch(EventKind::MouseMove, 95, 50);
  Dispatch(EventKind::MouseMove, -20, 300);
  platform.window().CaptureMouse(false);
  Dispatch(EventKind::MouseMove, -20, 300);
  EXPECT_EQ(handler.log, (Log{"move 50,50", "move 95,50", "move -20,300"}));
}

TEST_F(HeadlessPlatformTest, WhileADialogIsOpenPointerEventsAreDroppedAndTheRestGoesOn) {
  Dispatch(EventKind::MouseDown, 50, 50);  // the press that opened the dialog
  {
    // The dialog lasts as long as this object; leaving the block ends it. Pointer events inside
    // are lost rather than saved up, while ticks, sound notices and paints go through at once.
    ModalScope modal(platform.dispatcher());
    Dispatch(EventKind::MouseUp, 50, 50);
    Dispatch(EventKind::MouseDown, 50, 50);
    Dispatch(EventKind::MouseMove, 60, 60);
    platform.timers().Start(1234, 31);
    platform.timers().Fire(1234);
    platform.sound().Open({11025, 1, 689});
    platform.sound().DeliverNext();
    platform.Expose();
  }
  // Opening a dialog forgets the held press, so this release is dropped although a "down" was
  // logged.
  Dispatch(EventKind::MouseUp, 50, 50);  // the press was before the dialog: not ours any more
  EXPECT_EQ(handler.log, (Log{"down 50,50", "timer 1234", "buffer 0", "paint"}));
}

TEST_F(HeadlessPlatformTest, ACloseDuringADialogArrivesWhenTheOutermostDialogEnds) {
  {
    ModalScope outer(platform.dispatcher());
    {
      ModalScope inner(platform.dispatcher());
      platform.RequestClose();
      EXPECT_TRUE(platform.dispatcher().ClosePending());
    }
    EXPECT_TRUE(handler.log.empty());
  }
  EXPECT_TRUE(handler.log.empty()) << "the code that opened the dialog goes on first";
  // No longer pending, yet not logged either: the end of the outer dialog only passes the close
  // on, and Run delivers it. Calling the handler straight from the scope's end would close the
  // program beneath the dialog's caller.
  EXPECT_FALSE(platform.dispatcher().ClosePending());
  platform.Run();
  EXPECT_EQ(handler.log, (Log{"close"}));
}

TEST_F(HeadlessPlatformTest, EventsWithoutAHandlerAreDropped) {
  platform.SetHandler(nullptr);
  Dispatch(EventKind::MouseMove, 50, 50);
  platform.RequestClose();
  // Setting a handler later brings nothing back; events are not stored while there is none.
  platform.SetHandler(&handler);
  EXPECT_TRUE(handler.log.empty());
}

TEST(HeadlessWindowTest, PresentedPixelsLandInTheFrameClipped) {
  HeadlessPlatform platform(20, 10);
  HeadlessWindow& window = platform.window();
  std::vector<std::uint32_t> body(20 * 10, 0xFF111111);
  window.SetBody(body.data(), 20, 10, 20);
  EXPECT_EQ(window.LastShown(), (Rect{0, 0, 20, 10}));

  // A 4 x 3 source with a stride of 5, placed half outside the right edge.
  std::vector<std::uint32_t> source(5 * 3);
  // Each pixel carries its own index, 5 * row + column, so a colour in the frame tells which
  // source pixel landed there. Using the width 4 as the stride would show up from the second row
  // on.
  for (size_t i = 0; i < source.size(); ++i) source[i] = 0xFF000000u + static_cast<std::uint32_t>(i);
  window.Present({18, 2, 4, 3}, source.data(), 5);
  // Columns 18 to 21 were asked for and the window ends at 19, so two remain.
  EXPECT_EQ(window.LastShown(), (Rect{18, 2, 2, 3}));
  EXPECT_EQ(window.PixelAt(18, 2), 0xFF000000u);
  // Window (19,4) is source column 1, row 2: 5 * 2 + 1 = 11.
  EXPECT_EQ(window.PixelAt(19, 4), 0xFF000000u + 11);
  EXPECT_EQ(window.PixelAt(17, 2), 0xFF111111u);

  // Half outside the top-left corner: the source is entered at the offset.
  window.Present({-1, -2, 4, 3}, source.data(), 5);
  // With the target at (-1,-2), window (0,0) is again column 1, row 2, so 11, and (2,0) is column
  // 3, so 13. Column 3 of the window is past the source and keeps the body's colour.
  EXPECT_EQ(window.PixelAt(0, 0), 0xFF000000u + 11);
  EXPECT_EQ(window.PixelAt(2, 0), 0xFF000000u + 13);
  EXPECT_EQ(window.PixelAt(3, 0), 0xFF111111u);

  const int shown = window.ShowCount();
  // Neither a rectangle wholly outside nor a null source counts as a show.
  window.Present({30, 30, 4, 3}, source.data(), 5);  // entirely outside
  window.Present({0, 0, 4, 3}, nullptr, 5);
  EXPECT_EQ(window.ShowCount(), shown);
}

TEST(HeadlessWindowTest, ASmallerBodyFillsTheTopLeftAndExposeRepaints) {
  HeadlessPlatform platform(4, 4);
  RecordingHandler handler;
  platform.SetHandler(&handler);
  const std::vector<std::uint32_t> body(2 * 2, 0xFFABCDEF);
  platform.window().SetBody(body.data(), 2, 2, 2);
  EXPECT_EQ(platform.window().PixelAt(1, 1), 0xFFABCDEFu);
  // Pixels the body does not reach are opaque black.
  EXPECT_EQ(platform.window().PixelAt(2, 2), 0xFF000000u);
  platform.Expose();
  // An expose shows the whole 4 x 4 window, not just the 2 x 2 body, and asks the handler to
  // paint.
  EXPECT_EQ(platform.window().LastShown(), (Rect{0, 0, 4, 4}));
  EXPECT_EQ(handler.log, (Log{"paint"}));
}

TEST(ManualTimersTest, StartReplacesKillStopsAndZeroStartsNothing) {
  HeadlessPlatform platform;
  RecordingHandler handler;
  platform.SetHandler(&handler);
  ManualTimers& timers = platform.timers();
  EXPECT_TRUE(timers.Start(1234, 31));
  // A second start under the same id replaces the period instead of adding a timer, so FireAll
  // below finds two timers, not three.
  EXPECT_TRUE(timers.Start(1234, 1000));
  EXPECT_EQ(timers.Period(1234), 1000);
  EXPECT_TRUE(timers.Start(7, 5));
  EXPECT_EQ(timers.FireAll(), 2);
  timers.Kill(1234);
  EXPECT_FALSE(timers.Fire(1234));
  EXPECT_FALSE(timers.Start(7, 0));  // also stops the running one
  EXPECT_EQ(timers.Period(7), 0);
  EXPECT_EQ(timers.FireAll(), 0);
  // FireAll went by ascending id, 7 before 1234, although 1234 was started first. The refused
  // calls left nothing in the log.
  EXPECT_EQ(handler.log, (Log{"timer 7", "timer 1234"}));
}

TEST(HeadlessSoundDeviceTest, OpenQueuesTwoSilentBuffersThatComeBackInTurn) {
  HeadlessPlatform platform;
  RecordingHandler handler;
  platform.SetHandler(&handler);
  HeadlessSoundDevice& sound = platform.sound();
  ASSERT_EQ(sound.Open({11025, 2, 689}), SoundResult::Ok);
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(sound.IsQueued(i));
    ASSERT_EQ(sound.Contents(i).size(), 689u * 2);
    for (std::int16_t s : sound.Contents(i)) ASSERT_EQ(s, 0);
    EXPECT_TRUE(sound.Buffer(i).empty()) << "a queued buffer is not the program's to write";
  }
  // The program refills each buffer it gets back with a value of its own.
  handler.onBufferDone = [&](int index) {
    // The handler runs inside DeliverNext, so the buffer is refilled and queued again by the time
    // that call returns. That is why the third delivery can be buffer 0 once more.
    for (std::int16_t& s : sound.Buffer(index)) s = static_cast<std::int16_t>(100 + index);
    sound.Queue(index);
  };
  EXPECT_EQ(sound.DeliverNext(), 0);
  EXPECT_EQ(sound.DeliverNext(), 1);
  EXPECT_EQ(sound.DeliverNext(), 0);
  // 689 stereo frames are 1378 samples, so 1377 is the last one; it shows the refill with 100 + 1
  // reached the end of the buffer.
  EXPECT_EQ(sound.Contents(1)[1377], 101);
  EXPECT_EQ(handler.log, (Log{"buffer 0", "buffer 1", "buffer 0"}));
}

TEST(HeadlessSoundDeviceTest, ABufferNotRequeuedIsWaitedFor) {
  HeadlessPlatform platform;
  HeadlessSoundDevice& sound = platform.sound();
  ASSERT_EQ(sound.Open({44100, 1, 100}), SoundResult::Ok);
  EXPECT_EQ(sound.DeliverNext(), 0);  // nobody refills it
  EXPECT_EQ(sound.DeliverNext(), 1);
  // Buffers come back strictly in turn, and a missing one is neither skipped nor invented: -1
  // means nothing was delivered.
  EXPECT_EQ(sound.DeliverNext(), -1);  // buffer 0's turn, but it is not queued
  EXPECT_FALSE(sound.DeliverBufferDone(1));
  EXPECT_FALSE(sound.Buffer(0).empty());
  EXPECT_TRUE(sound.Queue(0));
  // Already queued, so a second Queue is refused. The turn stayed with buffer 0 while it was
  // missing, and the next delivery is that buffer.
  EXPECT_FALSE(sound.Queue(0));
  EXPECT_EQ(sound.DeliverNext(), 0);
}

TEST(HeadlessSoundDeviceTest, FailuresCloseAndStaleNotices) {
  HeadlessPlatform platform;
  RecordingHandler handler;
  platform.SetHandler(&handler);
  HeadlessSoundDevice& sound = platform.sound();
  EXPECT_EQ(sound.Open({44100, 3, 100}), SoundResult::BadFormat);
  // Applies to one open only; the one after it succeeds.
  sound.FailNextOpen(SoundResult::NoDevices);
  EXPECT_EQ(sound.Open({44100, 2, 100}), SoundResult::NoDevices);
  EXPECT_FALSE(sound.IsOpen());
  ASSERT_EQ(sound.Open({44100, 2, 100}), SoundResult::Ok);
  sound.Close();
  sound.Close();
  // The second Close finds nothing open and is not counted.
  EXPECT_EQ(sound.CloseCount(), 1);
  EXPECT_EQ(sound.DeliverNext(), -1);
  EXPECT_TRUE(sound.Buffer(0).empty());
  EXPECT_FALSE(sound.Queue(0));
  // Unlike DeliverNext, this reaches the handler with the device closed, so a program can be
  // tested against a notice for a buffer it can no longer write or queue.
  sound.DeliverStaleNotice(1);  // a window system may hand buffers back after closing
  EXPECT_EQ(handler.log, (Log{"buffer 1"}));
}

}  // namespace
}  // namespace quavrel::platform
