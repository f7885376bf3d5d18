#pragma once
// A user's session on the sequencer page: the editor started, START pressed,
// and the page's places in screen-area coordinates.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/song.h"
#include "shell_session.h"
#include "song_editors/sequencer_page.h"

namespace quavrel::shell::testing {

inline std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class SequencerSession : public ShellSession {
 protected:
  void SetUp() override {
    ShellSession::SetUp();
    PressStart();
  }

  SequencerState& State() { return window->Editor<SequencerState>(); }
  plinket::Subsong& Subsong(int n = 0) { return engine->song.subsongs.at(static_cast<size_t>(n)); }
  plinket::OrderEntry& Entry(int channel, int index) {
    return Subsong(engine->currentSubsong).orderLists.at(static_cast<size_t>(channel)).at(static_cast<size_t>(index));
  }
  // "a": how far the lower block sits below its place in the two-row view.
  int A() { return State().showAllChannels ? 94 : 0; }
  void Screen(int x, int y) {
    const platform::Point p = OnScreen(x, y);
    ui.Click(p.x, p.y);
  }
  // A press at (x, y) of the order area (its own coordinates).
  void PressOrderArea(int x, int y) { Screen(70 + x, 81 + y); }
  // A press on row `row` of the order area, x pixels from its left edge.
  void PressEntry(int row, int x) { PressOrderArea(x, 16 * row + 8); }
  void Insert() { ClickWidget(133, A() + 140, 40, 24); }
  void Delete() { ClickWidget(168, A() + 140, 40, 24); }
  void Trim() { ClickWidget(203, A() + 140, 40, 24); }
  // Lists of the lower block; they open upward in the eight-row view.
  void ChoosePattern(int row) {
    ChooseRow(51, A() + 140, 72, row, std::min<int>(9, static_cast<int>(engine->song.patterns.size())), A() != 0);
  }
  void ChooseSnap(int row) { ChooseRow(51, A() + 160, 72, row, 4, A() != 0); }
  void ChoosePatternLength(int row) { ChooseRow(168, A() + 160, 72, row, 8, A() != 0); }
  void ChooseEditMenuRow(int row) { ChooseRow(37, 0, 45, row, 5); }
  void ToggleView() { ClickWidget(8, State().showAllChannels ? 276 : 181, 64, 16); }
  void ShowSubsongSettings() {
    if (State().showAllChannels) ToggleView();
  }
  // Drags a NumberBox whose top-left corner is (x, y) by `dy` pixels.
  void DragNumber(int x, int y, int dy) {
    const platform::Point p = OnScreen(x + 6, y + 4);
    ui.Press(p.x, p.y);
    ui.DragTo(p.x, p.y + dy);
    ui.Release();
  }
  const platform::AskedDialog& LastAsked() { return platform.dialogs().Asked().back(); }
  // Instrument 1 plays a square wave at full volume (the default one is silent),
  // and pattern 1 plays two of its notes.
  void MakePatternOneAudible() {
    plinket::Instrument& instrument = engine->song.instruments.at(0);
    for (int k = 0; k < plinket::kWavePoints; ++k)
      instrument.waves[0][static_cast<size_t>(k)] = k < plinket::kWavePoints / 2 ? -20000 : 20000;
    instrument.volEnvWave = instrument.freqEnvWave = instrument.panEnvWave = 0;  // no envelopes
    engine->song.patterns.at(1).rows[0] = plinket::NoteRow(plinket::Note("C-4"), 1);
    engine->song.patterns.at(1).rows[8] = plinket::NoteRow(plinket::Note("G-4"), 1);
  }
};

}  // namespace quavrel::shell::testing
