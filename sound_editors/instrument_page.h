#pragma once
// The instrument page (ids 1600..1699): the instrument's parameters, its
// waves and envelopes; the hub of the sound pages (wave bank, wave FX and
// sample pages are opened from here and return here).

#include "shell/page.h"

namespace quavrel::shell {

extern const Page kInstrumentPage;

// A pattern row names instruments 1..255 (one byte), so a song holds no more.
inline constexpr int kMostInstruments = 255;
inline constexpr char kTooManyInstruments[] =
    "A song can hold no more than 255 instruments, since a pattern row names 1 to 255";

// A warning box with the editor's error title ("Quavrel Error!").
void ShowInstrumentError(MainWindow& window, const char* text);

// True, after telling the user, when the song already holds kMostInstruments
// instruments (NEW and LOAD INSTRUMENT refuse another).
bool InstrumentListFull(MainWindow& window);

// "NEW": a default instrument appended, named after the highest number in the
// instruments' names, and selected.
void NewInstrument(MainWindow& window);
// "REMOVE INSTRUMENT": the current instrument deleted after the questions; the
// pattern rows and sample shares renumbered, the voices reset.
void DeleteInstrument(MainWindow& window);

}  // namespace quavrel::shell
