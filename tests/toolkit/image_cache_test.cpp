/*
 * Checks that the image cache loads each name once, counts its users and keeps images after the
 * last release, first on the cache alone and then through widgets. Acquire raises the count and
 * Release lowers it, and adding or removing widgets must do the same. The later tests make sure
 * that unusable files cost only the picture, not the widget.
 */
#include <gtest/gtest.h>

#include "harness.h"

namespace quavrel::toolkit {
namespace {

using testing::ManagerHarness;
using testing::SolidTga;

TEST(ImageCache, SameNameSharesOneImageAndCaseMatters) {
  testing::TempFolder folder;
  const std::string lower = folder.Write("but64n.tga", SolidTga(2, 2, 0xFF0000FF));
  // The two names differ only in case, so this needs a file system that keeps them as separate
  // files.
  const std::string upper = folder.Write("BUT64N.tga", SolidTga(2, 2, 0xFF00FF00));
  testing::RecordingDevice device;
  ImageCache cache(&device);
  const Surface& first = cache.Acquire(lower);
  const Surface& second = cache.Acquire(lower);
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(cache.UseCount(lower), 2);
  EXPECT_EQ(first.Device(), &device);
  const Surface& other = cache.Acquire(upper);
  EXPECT_NE(&other, &first);
  EXPECT_EQ(other.Pixel(0, 0), 0xFF00FF00u);
  EXPECT_EQ(cache.Size(), 2u);
}

TEST(ImageCache, ReleasedImagesStayLoaded) {
  testing::TempFolder folder;
  const std::string name = folder.Write("a.tga", SolidTga(1, 1, 0xFF123456));
  ImageCache cache;
  const Surface& image = cache.Acquire(name);
  cache.Release(image);
  EXPECT_EQ(cache.UseCount(name), 0);
  // The same address comes back, so a count of 0 did not discard the surface.
  EXPECT_EQ(&cache.Acquire(name), &image);
  EXPECT_EQ(image.Pixel(0, 0), 0xFF123456u);
  EXPECT_EQ(cache.UseCount(name), 1);
  // -1 marks a name that was never acquired, as opposed to 0 for one that is loaded but unused.
  EXPECT_EQ(cache.UseCount("never"), -1);
}

TEST(ImageCache, AMissingFileGetsAnEmptyImage) {
  ImageCache cache;
  const Surface& image = cache.Acquire("/nonexistent/missing.tga");
  EXPECT_TRUE(image.Empty());
  // The missing file still gets an entry with a use count, so it can be released like any other.
  EXPECT_EQ(cache.UseCount("/nonexistent/missing.tga"), 1);
}

TEST(ImageCache, WidgetsReleaseTheirImagesWhenRemoved) {
  ManagerHarness h;
  const std::string n = h.folder.Write("n.tga", SolidTga(4, 4, 0xFF000000));
  const std::string s = h.folder.Write("s.tga", SolidTga(4, 4, 0xFF000000));
  h.manager.AddButton(10, 0, 0, 4, 4, n, s);
  h.manager.AddButton(11, 8, 0, 4, 4, n, s);
  // None of the knob's numbered files is written, yet their names are counted and released like
  // those of real images.
  h.manager.AddKnob(12, 0, 8, 4, 4, 0, 10, 3, 1, h.folder.PathOf("k%d.tga"));
  EXPECT_EQ(h.manager.Images().UseCount(n), 2);
  EXPECT_EQ(h.manager.Images().UseCount(h.folder.PathOf("k3.tga")), 1);
  h.manager.RemoveWidgets(10, 10);
  EXPECT_EQ(h.manager.Images().UseCount(n), 1);
  h.manager.RemoveWidgets(-1, -1);
  EXPECT_EQ(h.manager.Images().UseCount(n), 0);
  EXPECT_EQ(h.manager.Images().UseCount(h.folder.PathOf("k1.tga")), 0);
}

TEST(ImageCache, BadImagesDrawNothingAndTheRestWorksOn) {
  ManagerHarness h;
  auto shortFile = SolidTga(8, 8, 0xFF000000);
  // One byte is missing from the pixel data.
  shortFile.resize(shortFile.size() - 1);
  auto malformed = SolidTga(8, 8, 0xFF000000);
  // Byte 2 of a TGA header is the image type; 10 announces run-length coding, while the data here
  // is uncompressed.
  malformed[2] = 10;
  const std::string good = h.folder.Write("good.tga", SolidTga(8, 8, 0xFF0000FF));
  const std::string names[] = {h.folder.PathOf("missing.tga"), h.folder.Write("short.tga", shortFile),
                               h.folder.Write("malformed.tga", malformed)};
  for (int i = 0; i < 3; ++i) {
    h.manager.AddPicture(1, 10 * i, 0, 8, 8, names[i]);
    h.manager.AddButton(20 + i, 10 * i, 10, 8, 8, names[i], names[i]);
  }
  h.manager.AddButton(30, 40, 0, 8, 8, good, good);
  h.manager.Redraw(true);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(h.Screen(10 * i + 3, 3), 0x00FFFFFFu);  // only the background panel
    EXPECT_EQ(h.Screen(10 * i + 3, 13), 0x00FFFFFFu);
  }
  // The good image is drawn in spite of its neighbours. Mixing turns its blue of 0xFF into 0xFE.
  EXPECT_EQ(h.Screen(43, 3), 0x000000FEu);
  // (12, 12) lies in button 21, whose image is the short file. It still reacts, because hits go by
  // the widget's bounds and not by its picture.
  h.Click(12, 12);
  EXPECT_EQ(h.KindsOf(21), (std::vector{WidgetEventKind::Press, WidgetEventKind::Click,
                                         WidgetEventKind::Release}));
}

}  // namespace
}  // namespace quavrel::toolkit
