// Repaint cost of a full editor page: Redraw(true) of the 240 x 320 area with about
// 100 widgets (background, menu bar, command buttons with captions, labels, knobs,
// number boxes, check boxes, lamps, sliders and a 256-point wave view).
//   ./build/toolkit_bench --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "toolkit.h"

namespace {

using namespace quavrel::toolkit;

// Copies each presented rectangle into a window-sized frame, as a real window would.
class FrameDevice : public DisplayDevice {
 public:
  // Nothing is clipped here: x + w must stay within 369, y + h within 680, and the source
  // rectangle within s. Rows are copied one at a time because the two strides may differ, 369
  // pixels here and s.Width() in the source.
  void Present(const Surface& s, int sx, int sy, int x, int y, int w, int h) override {
    for (int row = 0; row < h; ++row)
      std::memcpy(&frame_[static_cast<std::size_t>(y + row) * 369 + x],
                  s.Pixels() + static_cast<std::size_t>(sy + row) * s.Width() + sx,
                  static_cast<std::size_t>(w) * 4);
  }

 private:
  std::vector<std::uint32_t> frame_ = std::vector<std::uint32_t>(369 * 680);
};

// Writes a width x height skin image whose pixels come from `pixel(x, y)`.
template <typename PixelFunction>
std::string WriteImage(const std::filesystem::path& folder, const std::string& name, int width,
                       int height, PixelFunction pixel) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
  const auto path = (folder / name).string();
  WriteTgaFile(path, width, height, pixels);
  return path;
}

// A bevelled button face with soft (partly transparent) corners.
std::uint32_t Face(int x, int y, int w, int h, std::uint32_t colour) {
  const bool corner = (x == 0 || x == w - 1) && (y == 0 || y == h - 1);
  const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1;
  // The alpha is ORed in, so colour must leave its top byte clear. One addition lightens all three
  // channels of an edge pixel, so each channel must be at most 0xDF or it carries into its
  // neighbour: 0x304060 becomes 0xFF506080 on an edge.
  return (corner ? 0x40000000u : 0xFF000000u) | (edge ? colour + 0x202020 : colour);
}

// The manager receives the addresses of device and font, which are declared before it and so are
// destroyed after it. A Page must therefore stay where it was built.
struct Page {
  std::filesystem::path folder;
  FrameDevice device;
  Surface font;
  WidgetManager manager;
  std::vector<std::int8_t> wave = std::vector<std::int8_t>(256);

  Page() {
    folder = std::filesystem::temp_directory_path() / "quavrel_toolkit_bench";
    std::filesystem::create_directories(folder);
    // 768 columns make 96 cells of 8 pixels, one for each code from 32 to 127. Columns 5 to 7 of a
    // cell are transparent, which agrees with the 5 and 3 given to SetFont.
    font.Load(WriteImage(folder, "chars.tga", 768, 5, [](int x, int y) {
      return ((x * 7 + y * 3) % 5 < 3 && x % 8 < 5) ? 0xFFFFFFFFu : 0x00FFFFFFu;
    }));
    manager.Init(&device, 70, 200, 240, 320, 0xFFFFFF, nullptr);
    manager.SetFont(&font, 5, 5, 3, 32, 128);
    // One full sine cycle, filled in before Build passes wave.data() on. The peak fits an int8_t:
    // wave[64] is 100 and wave[192] is -100.
    for (int i = 0; i < 256; ++i)
      wave[i] = static_cast<std::int8_t>(std::lround(100 * std::sin(i * 6.2831853 / 256)));
    Build();
  }
  ~Page() {
    // The error_code overload keeps a failed removal from throwing out of the destructor, which
    // would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  std::string Image(const std::string& name, int w, int h, std::uint32_t colour) {
    return WriteImage(folder, name, w, h, [=](int x, int y) { return Face(x, y, w, h, colour); });
  }

  void Build() {
    const auto back = WriteImage(folder, "back.tga", 240, 320, [](int x, int y) {
      return 0xFFC8D0D8u + static_cast<std::uint32_t>((x ^ y) & 3) * 0x010101u;
    });
    // Id 1 is shared by the background, labels, lamps and panels, which are not addressed again
    // once added.
    manager.AddPicture(1, 0, 0, 240, 320, back);
    for (int i = 0; i < 8; ++i)  // menu bar
      manager.AddButton(1400 + i, 30 * i, 0, 30, 24, Image("menu" + std::to_string(i) + "n.tga", 30, 24, 0x304060),
                        Image("menu" + std::to_string(i) + "h.tga", 30, 24, 0x203050));
    const auto but64n = Image("but64n.tga", 72, 24, 0x304070), but64s = Image("but64s.tga", 72, 24, 0x203060);
    // Three columns and six rows, 78 and 28 pixels apart: i = 4 gives column 1 and row 1, so (84,
    // 58).
    for (int i = 0; i < 18; ++i) {  // command buttons
      manager.AddButton(2000 + i, 6 + 78 * (i % 3), 30 + 28 * (i / 3), 72, 24, but64n, but64s);
      manager.SetProperty(2000 + i, Property::Text, "COMMAND");
      manager.SetProperty(2000 + i, Property::Colour, 0xFFFFFF);
    }
    for (int i = 0; i < 30; ++i)  // labels
      manager.AddLabel(1, 6 + 120 * (i % 2), 200 + 8 * (i / 2), 110, 8, 0, 0, "LABEL TEXT 12");
    // The knobs are given only the pattern knob%d.tga, so the numbered files are written before
    // any knob is added.
    for (int i = 1; i <= 25; ++i)
      Image("knob" + std::to_string(i) + ".tga", 40, 40, 0x404040 + static_cast<std::uint32_t>(i));
    for (int i = 0; i < 6; ++i) {  // knobs
      manager.AddKnob(2100 + i, 4 + 40 * i, 200, 40, 40, 0, 255, 25, 1, (folder / "knob%d.tga").string());
      manager.SetProperty(2100 + i, Property::Value, 40 * i);
    }
    for (int i = 0; i < 10; ++i) {  // number boxes
      manager.AddNumberBox(2200 + i, 6 + 24 * i, 245, 24, 12, 0, 255);
      manager.SetProperty(2200 + i, Property::Value, 17 * i);
      manager.SetProperty(2200 + i, Property::Colour, 0xFFFFFF);
    }
    const auto offN = Image("check1n.tga", 16, 16, 0x506070), onN = Image("check2n.tga", 16, 16, 0x70A070);
    for (int i = 0; i < 10; ++i) {  // check boxes and lamps
      manager.AddCheckBox(2300 + i, 6 + 20 * i, 262, 16, 16, offN, offN, onN, onN);
      manager.SetProperty(2300 + i, Property::Value, i % 2);
      manager.AddPicture(1, 6 + 20 * i, 282, 16, 16, Image("lamp.tga", 16, 16, 0x20C020));
    }
    for (int i = 0; i < 4; ++i) manager.AddPanel(1, 4, 198 + 30 * i, 232, 1, 0);
    const auto thumb = Image("but1n.tga", 20, 20, 0x304070);
    manager.AddHSlider(2400, 6, 300, 20, 20, 0, 255, 200, thumb, thumb);
    manager.AddVSlider(2401, 216, 30, 20, 20, 0, 127, 140, thumb, thumb);
    manager.AddWaveView(2500, 0, 86, 240, 110, 8, 5, 224, 100, 1, 256, 128, wave.data(),
                        Image("wavedisplay.tga", 240, 110, 0x101418));
    manager.SetProperty(2500, Property::Colour, 0xFFFFFF);
    manager.SetProperty(2500, Property::Marker1, 64);
  }
};

void BM_RedrawFullPage(benchmark::State& state) {
  // Built before the timing loop, so writing the skin files and adding the widgets are not
  // measured.
  Page page;
  state.counters["widgets"] = static_cast<double>(page.manager.WidgetCount());
  for (auto _ : state) page.manager.Redraw(true);
}
BENCHMARK(BM_RedrawFullPage)->Unit(benchmark::kMicrosecond);

void BM_RedrawOneButton(benchmark::State& state) {
  Page page;
  for (auto _ : state) {
    // Marked anew on each pass so that Redraw(false) has a widget to repaint. This button ends at
    // y = 82, clear of the wave view that starts at 86.
    page.manager.InvalidateWidget(2004);
    page.manager.Redraw(false);
  }
}
BENCHMARK(BM_RedrawOneButton)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
