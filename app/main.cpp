// quavrel: the editor. Opens the device window on the desktop and runs until
// the window is closed (EXIT, a close request or SIGTERM).
//
// With QUAVREL_STARTUP_REPORT set in the environment, prints to standard error
// when the first frame was shown: milliseconds since main began and the wall
// clock in nanoseconds (for measuring from outside, launch included).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/editor_pages.h"
#include "engine/engine.h"
#include "platform/desktop/desktop_platform.h"
#include "shell/main_window.h"

namespace {

std::function<void()> StartupReporter(std::chrono::steady_clock::time_point mainBegan) {
  if (!std::getenv("QUAVREL_STARTUP_REPORT")) return {};
  return [mainBegan] {
    using namespace std::chrono;
    const auto sinceMain = duration_cast<microseconds>(steady_clock::now() - mainBegan).count();
    const auto wallNs = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "quavrel: first frame %.1f ms after main, wall clock %lld ns\n",
                 static_cast<double>(sinceMain) / 1000.0, static_cast<long long>(wallNs));
  };
}

}  // namespace

int main() {
  const auto mainBegan = std::chrono::steady_clock::now();
  std::string error;
  auto platform = quavrel::platform::CreateDesktopPlatform({}, &error);
  if (!platform) {
    std::fprintf(stderr, "quavrel: %s\n", error.c_str());
    return 1;
  }
  {
    quavrel::shell::MainWindow::Options options;
    options.onFirstPaint = StartupReporter(mainBegan);
    quavrel::shell::MainWindow window(*platform, plinket::TheEngine(), quavrel::app::EditorPages(),
                                      options);
    window.Start();
    platform->Run();
  }  // the window is taken down and the settings written before the platform ends
  return 0;
}
