/*
 * Shows a keyboard of buttons over the current page and collects a name from mouse clicks.
 * OpenTextEntry loads the old text into the window's TextEntryState, adds the frame and keys as
 * widgets and narrows the hit range to them. Clicks then come in through HandleTextEntryEvent,
 * which turns the control id back into a character, a deletion or OKAY. Typing and deleting change
 * only editText and its label; the song is written once, in Store, after OKAY has removed the
 * widgets and reset the hit range.
 */
#include "shell/text_entry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "engine/song.h"
#include "shell/main_window.h"

namespace quavrel::shell {
namespace {

using toolkit::Property;
using toolkit::WidgetEventKind;

constexpr ControlId kFirstDigitKey = 2500;  // 2500 + digit
constexpr ControlId kFirstLetterKey = 2510; // 2510 + place in the alphabet
constexpr ControlId kDeleteKey = 2536;
constexpr ControlId kOkayButton = 2537;
constexpr ControlId kNameLabel = 2539;
constexpr int kTextLimit = 127;

constexpr WidgetSpec kFrame[] = {
    Panel(0, 100, 239, 130, 0x4090F0, 2540),
    Panel(0, 100, 239, 2, kBlack, 2540),
    Panel(0, 228, 239, 2, kBlack, 2540),
    Picture(44, 116, 128, 16, "namebox.tga", 2538),
    Label(kNameLabel, 50, 122, 128, 8, ""),
};

// One row of keys: their captions, left to right, and where the first one is.
struct KeyRow {
  int y;
  int firstX;
  const char* keys;
};
// "<<" ends the digits' row.
constexpr KeyRow kKeyRows[] = {
    {140, 24, "1234567890"},
    {156, 32, "QWERTYUIOP"},
    {172, 40, "ASDFGHJKL"},
    {188, 48, "ZXCVBNM"},
};
constexpr int kKeyPitch = 16;

ControlId KeyId(char key) {
  // HandleTextEntryEvent undoes this sum, so both must change together: 'Q' is 16 places after 'A'
  // and gets id 2526. The key must be a digit or an upper-case letter.
  return key >= '0' && key <= '9' ? kFirstDigitKey + (key - '0') : kFirstLetterKey + (key - 'A');
}

void AddKey(toolkit::WidgetManager& w, ControlId id, int x, int y, const char* caption) {
  AddWidget(w, Button(id, x, y, kKeyButton, caption).Coloured(kBlack));
}

void AddKeys(toolkit::WidgetManager& w) {
  for (const KeyRow& row : kKeyRows) {
    for (int i = 0; row.keys[i] != '\0'; ++i) {
      const char caption[2] = {row.keys[i], '\0'};
      AddKey(w, KeyId(row.keys[i]), row.firstX + kKeyPitch * i, row.y, caption);
    }
    // The test compares addresses, so the loop must go on taking rows by reference; a copy would
    // never match the first table entry.
    if (&row == &kKeyRows[0]) AddKey(w, kDeleteKey, 192, 140, "<<");
  }
  AddWidget(w, Button(kOkayButton, 170, 206, kWideButton, "  OKAY"));
}

void ShowText(MainWindow& window) {
  window.Widgets().SetProperty(kNameLabel, Property::Text, window.Editor<TextEntryState>().editText.data());
}

void Type(MainWindow& window, char c) {
  TextEntryState& s = window.Editor<TextEntryState>();
  const size_t length = std::strlen(s.editText.data());
  // editMaxLength is the caller's limit, while kTextLimit guards the buffer: at length 126 the
  // character goes to index 126 and the NUL to 127, the last place.
  if (static_cast<int>(length) >= s.editMaxLength || length >= kTextLimit) return;
  s.editText[length] = c;
  s.editText[length + 1] = '\0';
  ShowText(window);
}

void DeleteLast(MainWindow& window) {
  TextEntryState& s = window.Editor<TextEntryState>();
  const size_t length = std::strlen(s.editText.data());
  if (length > 0) s.editText[length - 1] = '\0';
  ShowText(window);
}

// Writes the text where the caller asked; an index that names nothing stores nowhere.
void Store(MainWindow& window, const TextEntryState& s) {
  plinket::Engine& e = window.Engine();
  plinket::Song& song = e.song;
  const std::string text = s.editText.data();
  switch (s.editTarget) {
    case kSubsongName:
      if (auto* subsong = e.CurrentSubsong()) plinket::SetName(subsong->name, text);
      return;
    case kPatternName: {
      const auto p = static_cast<size_t>(e.clock.patternModePattern);
      // A negative pattern number becomes a huge size_t in the cast, so this one test turns it
      // away too.
      if (p < song.patternNames.size()) song.patternNames[p] = text;
      return;
    }
    case kInstrumentName: {
      const int i = window.Shared().currentInstrument - 1;
      if (i >= 0 && i < static_cast<int>(song.instruments.size()))
        plinket::SetName(song.instruments[static_cast<size_t>(i)].name, text);
      return;
    }
    default: return;
  }
}

void Okay(MainWindow& window) {
  TextEntryState& s = window.Editor<TextEntryState>();
  window.Widgets().RemoveWidgets(kFirstTextEntryId, kLastTextEntryId);
  window.Widgets().SetHitRange(-1, -1);
  Store(window, s);
  window.RefreshPage();
}

}  // namespace

void MainWindow::OpenTextEntry(std::string_view text, int target, int maxLength) {
  TextEntryState& s = Editor<TextEntryState>();
  s.editTarget = target;
  s.editMaxLength = maxLength;
  s.editText.fill('\0');
  // The opening text is cut to the buffer, not to maxLength: a longer name stays whole, and Type
  // adds nothing until DeleteLast has brought it below the limit.
  const size_t length = std::min(text.size(), static_cast<size_t>(kTextLimit));
  for (size_t i = 0; i < length && text[i] != '\0'; ++i)
    s.editText[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
  AddWidgets(widgets_, kFrame);
  ShowText(*this);
  AddKeys(widgets_);
  widgets_.SetHitRange(kFirstTextEntryId, kLastTextEntryId);
  widgets_.Redraw(false);
}

// No separate flag is kept: the keyboard counts as open for as long as its OKAY button exists.
bool MainWindow::TextEntryOpen() const { return widgets_.FindWidget(kOkayButton) != nullptr; }

void HandleTextEntryEvent(MainWindow& window, ControlId id, WidgetEventKind kind) {
  if (kind != WidgetEventKind::Click) return;
  if (id >= kFirstDigitKey && id <= kFirstDigitKey + 9) return Type(window, static_cast<char>('0' + id - kFirstDigitKey));
  if (id >= kFirstLetterKey && id <= kFirstLetterKey + 25) return Type(window, static_cast<char>('A' + id - kFirstLetterKey));
  if (id == kDeleteKey) return DeleteLast(window);
  if (id == kOkayButton) return Okay(window);
}

}  // namespace quavrel::shell
