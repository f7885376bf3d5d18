#pragma once
// A user's session on the pattern editor page: the page opened from the start
// page, and the presses a musician makes on it, at the page's coordinates.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/song.h"
#include "shell_session.h"
#include "song_editors/pattern_editor_page.h"

namespace quavrel::shell::testing {

class PatternEditorSession : public ShellSession {
 protected:
  void SetUp() override {
    ShellSession::SetUp();
    PressStart();
    OpenPatternEditor();
  }

  void OpenPatternEditor() { ClickWidget(98, 0, 17, 24); }
  void OpenSequencer() { ClickWidget(82, 0, 16, 24); }

  // The grid: column k shows row 16 x quarter + k, line n note octaveBase - n.
  static int ColumnX(int column) { return 2 + 14 * column + 6; }
  static int LineY(int line) { return 101 + 8 * line + 4; }
  void PressGrid(int column, int line) { ClickAt(ColumnX(column), LineY(line)); }
  // CHNG FX AMOUNT: amount 2 x (178 - (y - 51)) for a press at y.
  void PressAmount(int column, int amount) { ClickAt(ColumnX(column), 229 - amount / 2); }
  void ClickAt(int x, int y) {
    const platform::Point p = OnScreen(x, y);
    ui.Click(p.x, p.y);
  }

  enum class Mode { Note, Erase, Effect, Amount, Slide };
  void ChooseMode(Mode mode) { ClickWidget(10 + 45 * static_cast<int>(mode), 240, 40, 24); }

  // Lists of the page (upward ones show at most 8 rows).
  void ChooseInstrument(int row) {
    const int rows = std::min(8, static_cast<int>(engine->song.instruments.size()) + 1);
    ChooseRow(8, 260, 72, row, rows, true);
  }
  void ChooseEffect(int row) { ChooseRow(156, 260, 72, row, 8, true); }  // rows 0..7
  void ChoosePlayLength(int row) { ChooseRow(156, 289, 72, row, 4, true); }
  void ChooseEditMenuRow(int row) { ChooseRow(37, 0, 45, row); }
  void PressNew() { ClickWidget(120, 44, 40, 24); }
  void PressDelete() { ClickWidget(160, 44, 40, 24); }
  void PressOctaveDown() { ClickWidget(55, 70, 24, 24); }
  void PressQuarterUp() { ClickWidget(215, 70, 24, 24); }

  PatternEditorState& State() { return window->Editor<PatternEditorState>(); }
  int Current() const { return engine->clock.patternModePattern; }
  plinket::Pattern& PatternAt(int index) { return engine->song.patterns.at(static_cast<size_t>(index)); }
  plinket::PatternRow& RowAt(int pattern, int row) { return PatternAt(pattern).rows.at(static_cast<size_t>(row)); }
  int PatternCount() const { return static_cast<int>(engine->song.patterns.size()); }


 public:
  static std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<std::uint8_t> BytesOf(const plinket::Pattern& pattern) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&pattern);
    return {p, p + sizeof pattern};
  }
};

}  // namespace quavrel::shell::testing
