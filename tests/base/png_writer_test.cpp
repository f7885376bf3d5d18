// PNG files of pixel buffers, read back through libpng.
#include "base/png_writer.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "temp_folder.h"

namespace quavrel::base {
namespace {

namespace fs = std::filesystem;

// The file's pixels as 0xAARRGGBB words, top row first; empty when unreadable.
std::vector<std::uint32_t> ReadPng(const fs::path& path, int& width, int& height) {
  // libpng's simplified API needs a zeroed structure with the version set before the first call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // The bytes B, G, R, A in memory form the word 0xAARRGGBB on a little-endian machine. libpng
  // converts whatever the file holds to this format.
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  // A row stride of 0 means rows packed without gaps, matching the size of the vector. The width
  // and height are set only after this succeeds, so on failure the caller's values stay as they
  // were.
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return pixels;
}

class PngWriterTest : public testing::TempFolderTest {};

// A 2 x 2 part of a 3-pixel-wide buffer: the stride skips the third column.
TEST_F(PngWriterTest, RowsTopToBottomWithAlphaKeptOrMadeOpaque) {
  // 0x12345678 fills the skipped column, so a writer that ignored the stride would show it in the
  // result. With alpha dropped, 0x80FF0000 must read back as 0xFFFF0000 and 0x000000FF as
  // 0xFF0000FF; the colour bits do not change.
  const std::uint32_t pixels[] = {0x80FF0000, 0xFF00FF00, 0x12345678,  //
                                  0x000000FF, 0xFFFFFFFF, 0x12345678};
  int width = 0, height = 0;
  ASSERT_TRUE(WritePng(folder / "alpha.png", pixels, 2, 2, 3, true));
  EXPECT_EQ(ReadPng(folder / "alpha.png", width, height),
            (std::vector<std::uint32_t>{0x80FF0000, 0xFF00FF00, 0x000000FF, 0xFFFFFFFF}));
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 2);
  ASSERT_TRUE(WritePng(folder / "opaque.png", pixels, 2, 2, 3, false));
  EXPECT_EQ(ReadPng(folder / "opaque.png", width, height),
            (std::vector<std::uint32_t>{0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}));
}

TEST_F(PngWriterTest, AFailedWriteLeavesTheOldFile) {
  const std::uint32_t pixel = 0xFF000000;
  EXPECT_FALSE(WritePng(folder / "missing" / "x.png", &pixel, 1, 1, 1, false));
  // A width of 0 is refused, and no file may appear for it.
  EXPECT_FALSE(WritePng(folder / "bad.png", &pixel, 0, 1, 1, false));
  EXPECT_FALSE(fs::exists(folder / "bad.png"));
  std::ofstream(folder / "old.png") << "old";
  EXPECT_FALSE(WritePng(folder / "old.png", &pixel, 2, 1, 1, false));  // stride below width
  // Three bytes is the length of "old": the refused call neither truncated nor replaced the file.
  EXPECT_EQ(fs::file_size(folder / "old.png"), 3u);
}

}  // namespace
}  // namespace quavrel::base
