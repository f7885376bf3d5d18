// The real editor on an X server: the instrument page opened with real clicks,
// NEW pressed, a wave drawn into the timbre view and the instrument heard with
// a hardware button; the sound goes to SDL's disk driver, read back here.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "xvfb_session.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;

class XvfbInstrument : public XvfbSession {
 protected:
  // Point (x, y) of the screen area in window coordinates.
  static int X(int x) { return kScreenX + x; }
  static int Y(int y) { return kScreenY + y; }

  static std::vector<std::int16_t> Samples(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[2 * i]) |
                                             static_cast<std::uint8_t>(bytes[2 * i + 1]) << 8);
    return samples;
  }
  static size_t NonZero(const std::vector<std::int16_t>& samples) {
    size_t count = 0;
    for (const std::int16_t s : samples) count += s != 0;
    return count;
  }
};

TEST_F(XvfbInstrument, NewInstrumentWithADrawnWaveSoundsFromAHardwareButton) {
  const fs::path sound = shots / "instrument-sound.raw";
  ASSERT_TRUE(Launch({"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound.string(),
                      "SDL_DISKAUDIODELAY=5"}));
  ASSERT_TRUE(ClickAt(X(196), Y(302)));  // START
  ASSERT_TRUE(ClickAt(X(122), Y(12)));   // the instrument tab
  const auto page = Shot("instrument-page.png");
  ASSERT_TRUE(page);
  ASSERT_TRUE(ClickAt(X(140), Y(56)));   // NEW
  const auto afterNew = Shot("instrument-new.png");
  ASSERT_TRUE(afterNew);
  EXPECT_GT(CountDifferent(*page, *afterNew, {X(20), Y(46), 72, 24}), 0) << "INST2 is listed";

  // A square wave drawn into the TIMBRE view: high for the first half, low after.
  ASSERT_TRUE(PressAt(X(3 + 7), Y(127 + 4)));
  ASSERT_TRUE(MoveTo(X(3 + 7 + 20), Y(127 + 4)));
  ASSERT_TRUE(MoveTo(X(3 + 7 + 21), Y(127 + 4 + 47)));
  ASSERT_TRUE(MoveTo(X(3 + 7 + 41), Y(127 + 4 + 47)));
  ASSERT_TRUE(Release());
  const auto drawn = Shot("instrument-drawn.png");
  ASSERT_TRUE(drawn);
  EXPECT_GT(CountDifferent(*afterNew, *drawn, {X(3), Y(127), 64, 64}), 20) << "the wave is shown";

  const size_t before = NonZero(Samples(sound));
  EXPECT_EQ(before, 0u) << "nothing sounded yet";
  ASSERT_TRUE(ClickAt(119, 596));  // the lower left round button
  Sleep(800);
  const size_t after = NonZero(Samples(sound));
  EXPECT_GT(after, 1000u) << "the preview note was played";
  editor.Terminate();
  EXPECT_EQ(editor.ExitCode(), 0);
}

}  // namespace
}  // namespace quavrel::shell::testing
