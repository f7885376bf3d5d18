#pragma once
// LOAD PATTERN and SAVE PATTERN of the pattern editor's file menu: a pattern
// file (pattern_file.h) added to the song as a new last pattern, or the
// current pattern written to one.

namespace quavrel::shell {

class MainWindow;

// Asks for a .zvp file and appends its pattern, which becomes the current one;
// the pattern editor page is rebuilt afterwards, also after a cancel or an error.
void LoadPattern(MainWindow& window);
// Asks for a file name and saves the current pattern there.
void SavePattern(MainWindow& window);

}  // namespace quavrel::shell
