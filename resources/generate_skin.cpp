// quavrel-skin: writes every skin picture, the font, the device body and the
// icon as TGA files into a folder (the build folder, beside the editor).
//
//   quavrel-skin FOLDER [MANIFEST]
//
// MANIFEST, when given, receives the list of written files once all of them
// are written; the build uses it as the generator's stamp.

#include <cstdio>
#include <string>

#include "skin_catalog.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s FOLDER [MANIFEST]\n", argv[0]);
    return 2;
  }
  std::string error;
  if (!quavrel::skin::WriteSkin(argv[1], argc == 3 ? argv[2] : "", error)) {
    std::fprintf(stderr, "quavrel-skin: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
