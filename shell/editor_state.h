#pragma once
// The pages of the editor and the state the main window keeps for them.
//
// State belongs to whoever uses it. The shell keeps what several pages share
// (SharedEditorState); each page keeps its own in a struct of its file, which
// the main window stores for it:
//
//   struct SequencerState { int snap = 64; ... };         // in the page's header
//   auto& state = window.Editor<SequencerState>();        // made on first use
//
// Editor<T> state is reset to T{} at start-up and by NEW song; Session<T> state
// (clipboards, remembered lengths) lives as long as the window.

#include <array>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace quavrel::shell {

enum class PageKind : std::int32_t {
  PatternEditor = 0,
  Sequencer = 1,
  InstrumentEditor = 2,
  WaveEditor = 3,
  SampleEditor = 4,
  WaveBank = 5,
  WaveFxEditor = 6,
  SettingsPage = 7,
  StartPage = 8,
};
inline constexpr int kPageKindCount = 9;

// Pages with the menu bar (all but the settings and start pages).
constexpr bool IsEditorPage(PageKind page) {
  return page >= PageKind::PatternEditor && page <= PageKind::WaveFxEditor;
}
// Pages where the hardware buttons play preview notes.
constexpr bool IsSoundPage(PageKind page) {
  return page >= PageKind::InstrumentEditor && page <= PageKind::WaveFxEditor;
}

// Limits of the preview note the direction pad moves.
inline constexpr int kLowestPreviewNote = 47;
inline constexpr int kHighestPreviewNote = 113;
inline constexpr int kInitialPreviewNote = 80;

// What the pattern editor, the sound pages and the hardware buttons share.
// Reset at start-up and by NEW song.
struct SharedEditorState {
  int currentInstrument = 0;  // 1-based instrument being edited, 0 for none
};

// Per-type state slots, made on first use.
class StateStore {
 public:
  template <typename T>
  T& Get() {
    for (Slot& slot : slots_)
      if (slot.type == typeid(T)) return *static_cast<T*>(slot.value.get());
    slots_.push_back({typeid(T), std::make_shared<T>(), [](void* p) { *static_cast<T*>(p) = T{}; }});
    return *static_cast<T*>(slots_.back().value.get());
  }
  // Every slot back to its initial values.
  void ResetAll() {
    for (Slot& slot : slots_) slot.reset(slot.value.get());
  }

 private:
  struct Slot {
    std::type_index type;
    std::shared_ptr<void> value;
    void (*reset)(void*);
  };
  std::vector<Slot> slots_;
};

}  // namespace quavrel::shell
