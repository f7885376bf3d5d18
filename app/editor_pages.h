#pragma once
// The table of the editor's pages, as the program and the tests hand it to
// the main window. A new page is its own file under song_editors/ or
// sound_editors/ and one line here.

#include <span>

#include "shell/page.h"

namespace quavrel::app {

std::span<const shell::Page* const> EditorPages();

}  // namespace quavrel::app
