// The program icon at the desktop's sizes: one drawing on a 64-unit grid, so every
// size shows the same device, and the 64-pixel one is the skin's "icon.tga".
#include <gtest/gtest.h>

#include "skin_catalog.h"
#include "skin_painters.h"

namespace quavrel::skin {
namespace {

float Luminance(Rgba c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A point of the 64-unit drawing on an icon of `size` pixels.
Rgba At(const Canvas& icon, float x, float y) {
  const float s = icon.width() / 64.0f;
  return icon.Get(static_cast<int>(x * s), static_cast<int>(y * s));
}

class IconSize : public ::testing::TestWithParam<int> {};

TEST_P(IconSize, ShowsTheDeviceOnATransparentGround) {
  const int n = GetParam();
  const Canvas icon = RenderIcon(n);
  ASSERT_EQ(icon.width(), n);
  ASSERT_EQ(icon.height(), n);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{n - 1, 0}, std::pair{0, n - 1}, std::pair{n - 1, n - 1}})
    EXPECT_EQ(icon.Get(x, y).a, 0.0f) << x << "," << y;
  const Rgba screen = At(icon, 24, 22), body = At(icon, 32, 43.5f);
  EXPECT_GT(screen.a, 0.99f);
  EXPECT_GT(body.a, 0.99f);
  EXPECT_LT(Luminance(screen), 0.15f);  // the dark screen
  EXPECT_GT(Luminance(body), 0.5f);     // the silver case
}

INSTANTIATE_TEST_SUITE_P(Desktop, IconSize, ::testing::Values(16, 22, 24, 32, 48, 64, 128, 256),
                         [](const auto& info) { return std::to_string(info.param) + "px"; });

TEST(Icon, The64PixelIconIsTheSkinsIcon) {
  const SkinEntry* entry = FindSkinEntry("icon.tga");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(RenderIcon(64).ToArgb(), RenderSkinImage(*entry).ToArgb());
}

}  // namespace
}  // namespace quavrel::skin
