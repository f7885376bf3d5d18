/*
 * Drives the real program from outside. SetUp copies it into the test's own folder; Launch starts
 * that copy, finds its window with xdotool and keeps the window's place in `at`. The pointer
 * actions and Shot add `at` to window coordinates to get screen coordinates, so they need a
 * successful Launch first, and another ReadPosition once the window has moved.
 */
#include "xvfb_session.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "base/png_writer.h"
#include "platform/program_folder.h"

namespace quavrel::shell::testing {

namespace fs = std::filesystem;
using platform::ChildProcess;
using platform::Point;
using platform::Rect;
using platform::ScreenPixels;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Polls every 10 ms, up to 1000 times, then terminates a helper that is still running. The output
// is handed over before the exit code is judged, so a caller gets it on failure too.
bool RunHelper(const std::vector<std::string>& argv, std::string* output) {
  ChildProcess child;
  if (!child.Start(argv)) return false;
  for (int i = 0; i < 1000 && !child.Poll(); ++i) Sleep(10);
  if (!child.Exited()) child.Terminate();
  if (output) *output = child.Output();
  return child.ExitCode() == 0;
}

void XvfbSession::SetUp() {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  if (platform::FindOnPath("xdotool").empty()) GTEST_SKIP() << "xdotool missing";
  fs::copy_file(platform::ProgramFolder() / "quavrel", folder.Path() / "quavrel");
  shots = fs::path(::testing::TempDir());
}

void XvfbSession::TearDown() {
  // Poll comes first to bring the exit state up to date; an editor the test has already ended is
  // not terminated again.
  if (editor.Poll(), !editor.Exited()) editor.Terminate();
}

bool XvfbSession::Launch(const std::vector<std::string>& environment) {
  std::vector<std::string> argv;
  // env replaces itself with the program it starts, so `editor` still stands for the Quavrel
  // process when it is terminated or asked for its exit code.
  if (!environment.empty()) {
    argv.push_back("/usr/bin/env");
    argv.insert(argv.end(), environment.begin(), environment.end());
  }
  argv.push_back((folder.Path() / "quavrel").string());
  if (!editor.Start(argv)) return false;
  for (int i = 0; i < 100; ++i) {
    std::string ids;
    if (RunHelper({"xdotool", "search", "--onlyvisible", "--name", "^Quavrel$"}, &ids) && !ids.empty()) {
      windowId = ids.substr(0, ids.find('\n'));
      // A window that still reports 0 for x or y counts as not yet placed, and the search is tried
      // again.
      if (ReadPosition()) return true;
    }
    Sleep(50);
  }
  return false;
}

bool XvfbSession::ReadPosition() {
  std::string output;
  RunHelper({"xdotool", "getwindowgeometry", "--shell", windowId}, &output);
  std::istringstream geometry(output);
  std::string line;
  while (std::getline(geometry, line)) {
    if (line.rfind("X=", 0) == 0) at.x = std::stoi(line.substr(2));
    if (line.rfind("Y=", 0) == 0) at.y = std::stoi(line.substr(2));
  }
  return at.x > 0 && at.y > 0;
}

bool XvfbSession::ClickAt(int x, int y) {
  return RunHelper({"xdotool", "mousemove", "--sync", std::to_string(at.x + x), std::to_string(at.y + y),
                    "click", "1", "sleep", "0.3"});
}

bool XvfbSession::PressAt(int x, int y) {
  return RunHelper({"xdotool", "mousemove", "--sync", std::to_string(at.x + x), std::to_string(at.y + y),
                    "mousedown", "1", "sleep", "0.2"});
}

bool XvfbSession::MoveTo(int x, int y) {
  return RunHelper({"xdotool", "mousemove", "--sync", std::to_string(at.x + x), std::to_string(at.y + y),
                    "sleep", "0.2"});
}

bool XvfbSession::Release() { return RunHelper({"xdotool", "mouseup", "1", "sleep", "0.3"}); }

bool XvfbSession::AnswerDialog(const std::string& title, const std::vector<std::string>& steps) {
  // The && chain stops at the first step that fails. Steps go into the shell command as they are,
  // so they may quote their own text, while a title must not contain a single quote.
  std::string command = "timeout 15 xdotool search --sync --onlyvisible --name '^" + title +
                        "$' windowfocus --sync && sleep 0.4";
  for (const std::string& step : steps) command += " && xdotool " + step;
  return RunHelper({"/bin/sh", "-c", command});
}

bool XvfbSession::DialogShown(const std::string& title) {
  std::string ids;
  return RunHelper({"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"}, &ids) && !ids.empty();
}

std::optional<ScreenPixels> XvfbSession::Shot(const std::string& name) const {
  auto shot = platform::CaptureScreen({at.x, at.y, kDeviceWidth, kDeviceHeight});
  if (shot) base::WritePng((shots / name).string(), shot->pixels.data(), shot->area.width, shot->area.height, shot->area.width, false);
  return shot;
}

// Both captures must be kDeviceWidth wide, as Shot makes them, because that width is the row
// stride; `area` is in window coordinates.
int XvfbSession::CountDifferent(const ScreenPixels& a, const ScreenPixels& b, const Rect& area) {
  int different = 0;
  for (int y = area.y; y < area.y + area.height; ++y)
    for (int x = area.x; x < area.x + area.width; ++x)
      different += a.pixels[static_cast<size_t>(y) * kDeviceWidth + x] != b.pixels[static_cast<size_t>(y) * kDeviceWidth + x];
  return different;
}

}  // namespace quavrel::shell::testing
