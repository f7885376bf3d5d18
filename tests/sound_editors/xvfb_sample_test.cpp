// The real editor on an X server: the sample page reached with clicks, a WAV
// file chosen in the real file dialog, and the sample drawn in the view with
// the end marker moved by a click on it.

#include <gtest/gtest.h>

#include <cstdlib>

#include "sound_editors/instrument_page.h"
#include "wav_files.h"
#include "xvfb_session.h"

namespace quavrel::shell::testing {
namespace {

using platform::Rect;

class XvfbSample : public XvfbSession {};

// The sample view's plot on the device, and a pixel of a capture.
constexpr Rect kPlot{kScreenX + 25, kScreenY + 50, 188, 128};
std::uint32_t PixelAt(const platform::ScreenPixels& shot, int x, int y) {
  return shot.pixels[static_cast<size_t>(y) * kDeviceWidth + x] & 0xFFFFFF;
}
bool Reddish(std::uint32_t pixel) {
  return (pixel >> 16) > 0xE0 && ((pixel >> 8) & 0xFF) < 0x20 && (pixel & 0xFF) < 0x20;
}

TEST_F(XvfbSample, AWavFileChosenInTheDialogIsDrawnAndItsEndMarkerFollowsAClick) {
  const auto wav = folder.Path() / "drum.wav";
  WriteToneWav(wav, 10000);
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(ClickAt(kScreenX + 196, kScreenY + 302));          // START
  ASSERT_TRUE(ClickAt(kScreenX + 122, kScreenY + 12));           // the instrument page's tab
  ASSERT_TRUE(ClickAt(kScreenX + 6 + 36, kScreenY + 273 + 12));  // " SAMPLE"
  const auto empty = Shot("sample-empty.png");
  ASSERT_TRUE(empty);

  ASSERT_TRUE(ClickAt(kScreenX + 18, kScreenY + 12));      // the file menu
  ASSERT_TRUE(ClickAt(kScreenX + 20, kScreenY + 16 + 8));  // its row 0: LOAD SAMPLE
  ASSERT_TRUE(
      AnswerDialog("Open", {"key ctrl+l", "sleep 0.3", "type --delay 10 '" + wav.string() + "'",
                            "sleep 1.0", "key Return"}));
  Sleep(1000);
  EXPECT_FALSE(DialogShown("Open"));
  const auto loaded = Shot("sample-loaded.png");
  ASSERT_TRUE(loaded);
  EXPECT_GT(CountDifferent(*empty, *loaded, kPlot), 150) << "the tone is drawn over the silence";

  // The end point selector, then a click on plot column 100 (frame 5319): the red
  // end marker moves from the right edge to column 5319 * 188 / 10000 = 99.
  ASSERT_TRUE(ClickAt(kScreenX + 66 + 12, kScreenY + 250 + 12));
  ASSERT_TRUE(ClickAt(kPlot.x + 100, kPlot.y + 64));
  const auto marked = Shot("sample-marked.png");
  ASSERT_TRUE(marked);
  int red = 0;
  for (int y = kPlot.y; y < kPlot.y + kPlot.height; ++y)
    red += Reddish(PixelAt(*marked, kPlot.x + 99, y));
  EXPECT_GT(red, 100);
  int oldRed = 0;
  for (int y = kPlot.y; y < kPlot.y + kPlot.height; ++y)
    oldRed += Reddish(PixelAt(*marked, kPlot.x + 188, y));
  EXPECT_EQ(oldRed, 0);
}

}  // namespace
}  // namespace quavrel::shell::testing
