// platform-x11-grab OUT.png [X Y WIDTH HEIGHT]
// Saves the X screen, or a part of it, as a PNG file. Used for screenshots of
// the real window under Xvfb:  xvfb-run -a sh -c 'build/quavrel & sleep 1; build/platform-x11-grab shot.png'

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/desktop/x11_capture.h"
#include "base/png_writer.h"

int main(int argc, char** argv) {
  using namespace quavrel::platform;
  if (argc != 2 && argc != 6) {
    std::fprintf(stderr, "usage: %s OUT.png [X Y WIDTH HEIGHT]\n", argv[0]);
    return 2;
  }
  std::optional<Rect> area = ScreenBounds();
  if (!area) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  if (argc == 6) {
    area = Rect{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
  }
  const auto shot = CaptureScreen(*area);
  if (!shot) {
    std::fprintf(stderr, "the area lies off the screen\n");
    return 1;
  }
  if (!quavrel::base::WritePng(argv[1], shot->pixels.data(), shot->area.width, shot->area.height,
                         shot->area.width, false)) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
