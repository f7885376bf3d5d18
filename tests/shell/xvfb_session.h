#pragma once
// The real editor on an X server (tests run under Xvfb by
// tests/platform/run_under_xvfb.sh): build/quavrel started from a program
// folder of its own, driven with xdotool at window coordinates, real zenity
// dialogs answered by typing, and the screen read back.
//
//   class MyXvfbTest : public XvfbSession {};
//   TEST_F(MyXvfbTest, ...) {
//     ASSERT_TRUE(Launch());
//     ClickAt(kScreenX + 196, kScreenY + 302);           // START
//     ClickAt(kScreenX + 18, kScreenY + 12);             // the file menu
//     ClickAt(kScreenX + 20, kScreenY + 16 * 5 + 8);     // its row 4
//     AnswerDialog("Save As", {"type --delay 10 '/tmp/x/song'", "sleep 0.6", "key Return"});
//   }
//
// SetUp skips when there is no display or no xdotool.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "device_layout.h"
#include "platform/desktop/child_process.h"
#include "platform/desktop/x11_capture.h"
#include "shell_session.h"

namespace quavrel::shell::testing {

void Sleep(int ms);
// Runs a helper program to its end (at most 10 s); false if it failed.
bool RunHelper(const std::vector<std::string>& argv, std::string* output = nullptr);

class XvfbSession : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the editor (with `environment` added, "NAME=value" each) and waits
  // for its window to be shown in its place; false if it did not appear within 10 s.
  bool Launch(const std::vector<std::string>& environment = {});
  bool ReadPosition();

  // Pointer actions at window (x, y); each gives the editor time to repaint.
  bool ClickAt(int x, int y);
  bool PressAt(int x, int y);
  bool MoveTo(int x, int y);
  bool Release();
  // Focuses the dialog titled `title` (waiting up to 15 s for it) and runs the
  // xdotool commands `steps` ("key Return", "type --delay 10 'text'", ...).
  bool AnswerDialog(const std::string& title, const std::vector<std::string>& steps);
  // True while a window titled `title` is shown.
  bool DialogShown(const std::string& title);

  // The device as shown on the screen, also written to the test's temporary
  // folder as NAME.
  std::optional<platform::ScreenPixels> Shot(const std::string& name) const;
  static int CountDifferent(const platform::ScreenPixels& a, const platform::ScreenPixels& b,
                            const platform::Rect& area);

  ProgramFolder folder;
  platform::ChildProcess editor;
  std::string windowId;
  platform::Point at;
  std::filesystem::path shots;
};

}  // namespace quavrel::shell::testing
