// The real editor under Xvfb: from the instrument page's TIMBRE header to the
// wave bank and the wave edit page, a wave drawn with the mouse and the page
// pictured.
#include <gtest/gtest.h>

#include "xvfb_session.h"

namespace quavrel::shell::testing {
namespace {

using platform::Rect;

class XvfbWaveEdit : public XvfbSession {};

TEST_F(XvfbWaveEdit, AWaveIsDrawnWithTheMouse) {
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(ClickAt(kScreenX + 196, kScreenY + 302));  // START
  ASSERT_TRUE(ClickAt(kScreenX + 122, kScreenY + 12));   // the instrument page's tab
  ASSERT_TRUE(ClickAt(kScreenX + 38, kScreenY + 123));   // the TIMBRE header
  ASSERT_TRUE(ClickAt(kScreenX + 48, kScreenY + 60));    // wave 1 of the bank
  ASSERT_TRUE(ClickAt(kScreenX + 196, kScreenY + 282));  // EDIT
  const auto before = Shot("wave-edit-before.png");
  ASSERT_TRUE(before);
  // A ramp across the large view, from its top left to its bottom right.
  ASSERT_TRUE(PressAt(kScreenX + 57, kScreenY + 62));
  for (int step = 1; step <= 8; ++step) ASSERT_TRUE(MoveTo(kScreenX + 57 + 15 * step, kScreenY + 62 + 15 * step));
  ASSERT_TRUE(Release());
  const auto after = Shot("wave-edit-drawn.png");
  ASSERT_TRUE(after);
  const Rect plot{kScreenX + 56, kScreenY + 60, 128, 128};
  EXPECT_GT(CountDifferent(*before, *after, plot), 100) << "the drawn wave shows in the view";
  EXPECT_EQ(CountDifferent(*before, *after, {kScreenX, kScreenY + 230, kScreenW, 90}), 0)
      << "nothing else on the page changed";
}

}  // namespace
}  // namespace quavrel::shell::testing
