// platform-demo: the platform layer on its own, for looking at by hand.
//
// Opens the shaped 369 x 680 window with a drawn device body and an animated
// test pattern in the 240 x 320 screen area at (70, 200).
//   - a press on the screen area marks the spot;
//   - the two top round buttons open a Yes/No message box and a save dialog,
//     the two bottom ones switch a quiet test tone on and off;
//   - a press anywhere else on the body drags the window;
//   - closing the window (or SIGTERM) ends the demo.
// Options: --quit-after MS   end by itself after MS milliseconds.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop/desktop_platform.h"

namespace {

using namespace quavrel::platform;

constexpr int kWidth = 369;
constexpr int kHeight = 680;
constexpr Rect kScreen{70, 200, 240, 320};
constexpr Rect kTopLeftButton{98, 132, 28, 25};
constexpr Rect kTopRightButton{257, 132, 26, 25};
constexpr Rect kBottomLeftButton{106, 584, 26, 24};
constexpr Rect kBottomRightButton{221, 584, 27, 24};
// OnTimer compares only with kQuitTimer and takes any other id for a frame, so the two ids just
// have to differ.
constexpr int kFrameTimer = 1234;
constexpr int kQuitTimer = 2;

// A rounded hand-held outline: a rectangle with corners of radius 70.
std::vector<Point> DemoOutline() {
  const double left = 22, top = 12, right = 347, bottom = 668, r = 70;
  const double centres[4][2] = {{right - r, top + r}, {right - r, bottom - r},
                                {left + r, bottom - r}, {left + r, top + r}};
  std::vector<Point> outline;
  for (int corner = 0; corner < 4; ++corner) {
    for (int step = 0; step <= 12; ++step) {
      // Each corner is a quarter circle of 13 points: corner 0 goes from -90 to 0 degrees around
      // (277, 82), so from (277, 12) to (347, 82). The centres are listed clockwise to match the
      // angles; in another order the outline would cross itself.
      const double angle = (corner - 1 + step / 12.0) * M_PI / 2;
      outline.push_back({static_cast<int>(std::lround(centres[corner][0] + r * std::cos(angle))),
                         static_cast<int>(std::lround(centres[corner][1] + r * std::sin(angle)))});
    }
  }
  return outline;
}

// Nothing is clipped, so the rectangle must lie inside the picture: a column past the stride would
// land in the next row.
void FillRect(std::vector<std::uint32_t>& pixels, int stride, const Rect& r, std::uint32_t colour) {
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) pixels[static_cast<size_t>(y) * stride + x] = colour;
  }
}

void FillDisc(std::vector<std::uint32_t>& pixels, int stride, const Rect& r, std::uint32_t colour) {
  const double cx = r.x + r.width / 2.0, cy = r.y + r.height / 2.0;
  // The shorter side sets the size, so the disc stays inside its rectangle: 28 x 25 gives a radius
  // of 12.5.
  const double radius = std::min(r.width, r.height) / 2.0;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius) {
        pixels[static_cast<size_t>(y) * stride + x] = colour;
      }
    }
  }
}

std::vector<std::uint32_t> DemoBody() {
  std::vector<std::uint32_t> body(static_cast<size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    // Runs from 150 in the top row to 209 in the bottom one (60 * 679 / 680 is 59), so every
    // channel stays within its byte after the subtractions below.
    const auto shade = static_cast<std::uint32_t>(150 + 60 * y / kHeight);
    FillRect(body, kWidth, {0, y, kWidth, 1}, 0xFF000000u | (shade - 30) << 16 | (shade - 12) << 8 | shade);
  }
  FillRect(body, kWidth, {kScreen.x - 8, kScreen.y - 8, kScreen.width + 16, kScreen.height + 16}, 0xFF202830);
  for (const Rect& button : {kTopLeftButton, kTopRightButton, kBottomLeftButton, kBottomRightButton}) {
    FillDisc(body, kWidth, button, 0xFF404A70);
  }
  FillRect(body, kWidth, {140, 592, 76, 22}, 0xFF303850);  // direction pad
  FillRect(body, kWidth, {166, 575, 26, 55}, 0xFF303850);
  return body;
}

class Demo final : public EventHandler {
 public:
  explicit Demo(Platform& platform) : platform_(platform), screen_(kScreen.width * kScreen.height) {}

  void Start(int quitAfterMs) {
    Window& window = platform_.window();
    const std::vector<std::uint32_t> body = DemoBody();
    window.SetBody(body.data(), kWidth, kHeight, kWidth);
    std::vector<std::uint32_t> icon(32 * 32, 0xFF404A70);
    window.SetIcon(icon.data(), 32, 32, 32);
    const std::vector<Point> outline = DemoOutline();
    window.SetShape(outline);
    DrawScreen();
    // Integer division gives 31 ms, a little over 32 frames a second.
    platform_.timers().Start(kFrameTimer, 1000 / 32);
    if (quitAfterMs > 0) platform_.timers().Start(kQuitTimer, quitAfterMs);
    std::printf("window %s, at %d,%d\n", window.IsShaped() ? "shaped" : "plain (no shaped windows)",
                window.Position().x, window.Position().y);
  }

  void OnMouseDown(int x, int y) override {
    std::printf("press at %d,%d\n", x, y);
    if (kTopLeftButton.Contains(x, y)) return AskQuestion();
    if (kTopRightButton.Contains(x, y)) return AskSavePath();
    if (kBottomLeftButton.Contains(x, y) || kBottomRightButton.Contains(x, y)) return ToggleTone();
    if (kScreen.Contains(x, y)) {
      mark_ = {x - kScreen.x, y - kScreen.y};
      return DrawScreen();
    }
    // The anchor is in screen coordinates because window coordinates shift as the window moves. If
    // the pointer cannot be read, the anchor is empty and OnMouseMove does nothing.
    dragAnchor_ = platform_.window().PointerOnScreen();
    platform_.window().CaptureMouse(true);
  }
  void OnMouseMove(int, int) override {
    if (!dragAnchor_) return;
    const auto pointer = platform_.window().PointerOnScreen();
    if (!pointer) return;
    const Point at = platform_.window().Position();
    // From a window at (100, 50), an anchor at (300, 200) and a pointer at (310, 195), the window
    // goes to (110, 45). The anchor must then follow the pointer, or the next move would add the
    // same distance again.
    platform_.window().MoveTo({at.x + pointer->x - dragAnchor_->x, at.y + pointer->y - dragAnchor_->y});
    dragAnchor_ = pointer;
  }
  void OnMouseUp(int x, int y) override {
    std::printf("release at %d,%d\n", x, y);
    dragAnchor_.reset();
    platform_.window().CaptureMouse(false);
  }
  void OnTimer(int id) override {
    if (id == kQuitTimer) return platform_.Quit();
    ++frame_;
    DrawScreen();
  }
  void OnBufferDone(int index) override {
    std::span<std::int16_t> samples = platform_.sound().Buffer(index);
    const int channels = platform_.sound().Format().channels;
    for (size_t i = 0; i < samples.size(); i += channels) {
      const double value = toneOn_ ? 2000 * std::sin(phase_) : 0;
      // About 0.063 radians at 44100 Hz, some 100 frames a cycle. The phase carries over between
      // calls, so the wave runs on smoothly from one buffer to the next.
      phase_ += 2 * M_PI * 440 / platform_.sound().Format().rate;
      for (int c = 0; c < channels; ++c) samples[i + c] = static_cast<std::int16_t>(value);
    }
    // Queued even when the tone is off and the samples are zero: a buffer that is not queued is
    // not handed back again, and these calls would stop.
    platform_.sound().Queue(index);
    ++buffers_;
  }
  void OnClose() override {
    std::printf("close after %d sound buffers\n", buffers_);
    platform_.Quit();
  }

 private:
  void DrawScreen() {
    const std::uint32_t bars[] = {0xFFFFFFFF, 0xFFFFFF00, 0xFF00FFFF, 0xFF00FF00,
                                  0xFFFF00FF, 0xFFFF0000, 0xFF0000FF, 0xFF000000};
    for (int y = 0; y < kScreen.height; ++y) {
      for (int x = 0; x < kScreen.width; ++x) {
        // Bars of 30 pixels: x = 29 gives 0, x = 30 gives 1, x = 239 gives 7. The tests below
        // overwrite in turn, so the mark lies over the line and the line over the rest.
        std::uint32_t colour = bars[x * 8 / kScreen.width];
        // The multiplication copies one grey level into all three channels: x = 120 gives 127, so
        // 0x7F7F7F.
        if (y >= 240) colour = 0xFF000000u | static_cast<std::uint32_t>(x * 255 / kScreen.width) * 0x010101u;
        // Four rows that climb by one each frame: rows 0 to 3 at frame 0, rows 310 to 313 at frame
        // 10.
        if ((y + frame_) % 320 < 4) colour = 0xFF808080;  // the moving line shows presents arriving
        if (std::abs(x - mark_.x) + std::abs(y - mark_.y) < 6) colour = 0xFFFF8000;
        screen_[static_cast<size_t>(y) * kScreen.width + x] = colour;
      }
    }
    platform_.window().Present(kScreen, screen_.data(), kScreen.width);
  }

  void AskQuestion() {
    const MessageAnswer answer = platform_.dialogs().ShowMessage(
        {"Just Wondering", "Do you like this test pattern?\nPress Yes or No.", MessageIcon::Warning,
         MessageButtons::YesNo});
    std::printf("answer: %s\n", answer == MessageAnswer::Yes ? "Yes" : answer == MessageAnswer::No ? "No" : "failed");
  }

  void AskSavePath() {
    const FileChoice choice =
        platform_.dialogs().SaveFile({"", {{"Wav file (*.wav)", {"*.wav"}}}, "wav", ""});
    std::printf("save: %s %s\n",
                choice.status == DialogStatus::Ok ? "ok" : choice.status == DialogStatus::Cancelled ? "cancelled" : "failed",
                choice.path.c_str());
  }

  void ToggleTone() {
    toneOn_ = !toneOn_;
    if (!platform_.sound().IsOpen()) {
      // While the device stays open, later presses only flip toneOn_, which OnBufferDone reads
      // when it fills a buffer. 44100 / 16 is 2756 frames, about 62 ms, so a change is heard once
      // a newly filled buffer has its turn.
      const SoundResult result = platform_.sound().Open({44100, 2, 44100 / 16});
      std::printf("sound: %s via %s\n", result == SoundResult::Ok ? "open" : "failed",
                  platform_.sound().DriverName().c_str());
    }
  }

  Platform& platform_;
  std::vector<std::uint32_t> screen_;
  // Far enough outside that no mark is drawn before the first press on the screen area.
  Point mark_{-100, -100};
  int frame_ = 0;
  std::optional<Point> dragAnchor_;
  bool toneOn_ = false;
  double phase_ = 0;
  int buffers_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  int quitAfterMs = 0;
  // Stopping one short keeps argv[i + 1] a real argument, so the option without a value is
  // ignored. Text that is not a number gives 0, and Start then sets no quit timer.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-after") == 0) quitAfterMs = std::atoi(argv[i + 1]);
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::string error;
  auto platform = CreateDesktopPlatform({}, &error);
  if (!platform) {
    std::fprintf(stderr, "platform-demo: %s\n", error.c_str());
    return 1;
  }
  // Declared after the platform so that it is destroyed first, as it holds a reference to it.
  Demo demo(*platform);
  platform->SetHandler(&demo);
  demo.Start(quitAfterMs);
  return platform->Run();
}
