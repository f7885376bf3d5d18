#pragma once
// The skin catalogue: every picture the program loads, with its file name, its
// size and the painter that draws it. This table is the one place where names
// and sizes are kept; the generator, the contact sheet and the tests all read it.

#include <span>
#include <string>
#include <string_view>

#include "skin_canvas.h"

namespace quavrel::skin {

using Painter = void (*)(Canvas& canvas, int variant);

struct SkinEntry {
  std::string_view name;  // file name, as the pages ask for it
  int width;
  int height;
  Painter paint;
  int variant;
};

std::span<const SkinEntry> SkinCatalog();
const SkinEntry* FindSkinEntry(std::string_view name);

// Paints the entry into a fresh canvas of its size.
Canvas RenderSkinImage(const SkinEntry& entry);

// Renders every entry and writes it as a TGA file into folder. Writes the
// list of files to `manifest` (if not empty) after all files were written.
// Returns false and names the failing file in `error` on the first failure.
bool WriteSkin(const std::string& folder, const std::string& manifest, std::string& error);

}  // namespace quavrel::skin
