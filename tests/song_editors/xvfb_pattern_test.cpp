// The real editor on an X server: a note entered in the pattern grid with a
// real click and the pattern saved through the zenity save dialog; the bytes
// of the file it writes are the check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/desktop/child_process.h"
#include "xvfb_session.h"

namespace quavrel::shell::testing {
namespace {

namespace fs = std::filesystem;

class XvfbPatternEditor : public XvfbSession {
 protected:
  // A point of the screen area at window coordinates.
  bool ClickScreen(int x, int y) { return ClickAt(kScreenX + x, kScreenY + y); }
};

std::vector<std::uint8_t> WaitForFile(const fs::path& path, size_t size) {
  for (int i = 0; i < 100; ++i) {
    std::error_code error;
    if (fs::exists(path, error) && fs::file_size(path, error) == size) break;
    Sleep(100);
  }
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(XvfbPatternEditor, ANoteClickedIntoTheGridIsSavedThroughTheSaveDialog) {
  if (platform::FindOnPath("zenity").empty()) GTEST_SKIP() << "zenity missing";
  ASSERT_TRUE(Launch());
  ASSERT_TRUE(ClickScreen(196, 302));  // START
  ASSERT_TRUE(ClickScreen(106, 12));   // the pattern editor's tab
  ASSERT_TRUE(ClickScreen(44, 272));   // the instrument list, opening upward
  ASSERT_TRUE(ClickScreen(28, 252));   // its row 1: the song's instrument
  const auto before = Shot("pattern-before.png");
  ASSERT_TRUE(ClickScreen(2 + 14 * 3 + 6, 101 + 8 * 2 + 4));  // column 3, line 2: note 78
  const auto after = Shot("pattern-note.png");
  ASSERT_TRUE(before && after);
  EXPECT_GT(CountDifferent(*before, *after, {kScreenX + 44, kScreenY + 117, 13, 7}), 40) << "a brick appeared";

  const fs::path saved = folder.Path() / "tune.zvp";
  ASSERT_TRUE(ClickScreen(18, 12));          // the file menu
  ASSERT_TRUE(ClickScreen(20, 16 * 5 + 8));  // SAVE PATTERN
  ASSERT_TRUE(AnswerDialog("Save As", {"type --delay 10 '" + (folder.Path() / "tune").string() + "'",
                                       "sleep 0.6", "key Return"}));
  std::vector<std::uint8_t> expected(320, 0);
  expected[15] = 78;  // row 3: note 78, instrument 1
  expected[17] = 1;
  for (char c : std::string("Pat1", 5)) expected.push_back(static_cast<std::uint8_t>(c));
  EXPECT_EQ(WaitForFile(saved, expected.size()), expected);

  // Loaded back through the open dialog it becomes pattern 2, the one saved next.
  ASSERT_TRUE(ClickScreen(18, 12));
  ASSERT_TRUE(ClickScreen(20, 16 * 3 + 8));  // LOAD PATTERN
  // The open chooser takes a typed path in its location field (ctrl+L).
  ASSERT_TRUE(AnswerDialog("Open", {"key ctrl+l", "sleep 0.3", "type --delay 10 '" + saved.string() + "'",
                                    "sleep 1.0", "key Return"}));
  Sleep(1000);  // the page is built again once the chooser has gone
  EXPECT_FALSE(DialogShown("Open"));
  Shot("pattern-loaded.png");
  ASSERT_TRUE(ClickScreen(18, 12));
  ASSERT_TRUE(ClickScreen(20, 16 * 5 + 8));
  ASSERT_TRUE(AnswerDialog("Save As", {"type --delay 10 '" + (folder.Path() / "again.zvp").string() + "'",
                                       "sleep 0.6", "key Return"}));
  EXPECT_EQ(WaitForFile(folder.Path() / "again.zvp", expected.size()), expected);
  editor.Poll();
  EXPECT_FALSE(editor.Exited()) << editor.ErrorOutput();
}

}  // namespace
}  // namespace quavrel::shell::testing
