#pragma once
// The text-entry keyboard (ids 2500 to 2541): names are typed on an overlay of
// keys over the lower middle of the page shown, since the window takes no
// keyboard input. It is not a page: the page below stays, but only the
// keyboard's ids can be pressed until OKAY closes it. Names are upper case,
// digits and A to Z.
//
// Opened through MainWindow::OpenTextEntry; its events arrive here.

#include <array>

#include "shell/page.h"
#include "toolkit/widget.h"

namespace quavrel::shell {

inline constexpr ControlId kFirstTextEntryId = 2500;
inline constexpr ControlId kLastTextEntryId = 2541;  // hits: 2500 .. 2540

// Where OKAY stores the text.
enum TextEntryTarget : int { kSubsongName = 0, kPatternName = 1, kInstrumentName = 2 };

// Reset at start-up and by NEW song.
struct TextEntryState {
  std::array<char, 128> editText{};  // the text being edited, NUL-terminated
  int editTarget = 0;                // a TextEntryTarget; any other value stores nowhere
  int editMaxLength = 0;             // typing stops at this many characters
};

void HandleTextEntryEvent(MainWindow& window, ControlId id, toolkit::WidgetEventKind kind);

}  // namespace quavrel::shell
