// quavrel-icons: writes the program icon for the desktop as PNG files in the
// layout of the hicolor icon theme, one picture per size.
//
//   quavrel-icons FOLDER      writes FOLDER/NxN/apps/quavrel.png, N = 16 .. 256

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/png_writer.h"
#include "skin_painters.h"

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool WriteIcon(const std::filesystem::path& folder, int size) {
  const std::string name = std::to_string(size) + "x" + std::to_string(size);
  const std::filesystem::path apps = folder / name / "apps";
  std::error_code error;
  std::filesystem::create_directories(apps, error);
  const quavrel::skin::Canvas icon = quavrel::skin::RenderIcon(size);
  const auto pixels = icon.ToArgb();
  if (!error && quavrel::base::WritePng((apps / "quavrel.png").string(), pixels.data(), size, size, size, true))
    return true;
  std::fprintf(stderr, "quavrel-icons: cannot write %s\n", (apps / "quavrel.png").c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (int size : kSizes)
    if (!WriteIcon(argv[1], size)) return 1;
  return 0;
}
