// The start page (ids 2300, 2301): the first page after start-up, with a few
// words about the program and the way to the settings and the sequencer.
#include "shell/main_window.h"

namespace quavrel::shell {
namespace {

constexpr ControlId kStartButton = 2300;
constexpr ControlId kSettingsButton = 2301;

// Credit lines: at most 28 characters, 8 pixels each from x 10 to the right edge.
constexpr int kCreditX = 10, kCreditWidth = 224;
constexpr WidgetSpec Credit(int y, const char* text, std::uint32_t colour = kBlack) {
  return Text(kCreditX, y, kCreditWidth, text, colour);
}

constexpr WidgetSpec kLayout[] = {
    Picture(0, 16, 240, 41, "logo.tga"),
    Rule(4, 66, 232),
    Text(200, 58, 100, "V1.03"),
    Text(10, 70, 100, "CREDITS:"),
    Credit(97, "QUAVREL, A CHIP-MUSIC", kBlue),
    Credit(107, "TRACKER FOR YOUR DESKTOP.", kBlue),
    Credit(127, "SOUND BY PLINKET: WAVE-TABLE"),
    Credit(137, "VOICES, WAVE EFFECTS, ECHO"),
    Credit(147, "AND SAMPLES ON 8 CHANNELS."),
    Credit(167, "MAKE PATTERNS, ORDER THEM"),
    Credit(177, "IN SUBSONGS, SHAPE YOUR"),
    Credit(187, "SOUNDS AND LISTEN AS YOU GO."),
    Credit(207, "DRAG THE CASE TO MOVE ME.", kBlue),
    Credit(217, "ROUND KEYS AND PAD PLAY AND", kBlue),
    Credit(227, "TUNE A NOTE ON SOUND PAGES.", kBlue),
    Button(kSettingsButton, 16, 290, kWideButton, "SETTINGS"),
    Button(kStartButton, 160, 290, kWideButton, "  START"),
};

void Build(MainWindow& window) { AddWidgets(window.Widgets(), kLayout); }

void Handle(MainWindow& window, const WidgetEvent& event) {
  if (event.kind != WidgetEventKind::Click) return;
  if (event.controlId == kStartButton) return window.BuildPage(PageKind::Sequencer);
  if (event.controlId == kSettingsButton) return window.OpenSettingsPage(PageKind::Sequencer);
}

}  // namespace

extern const Page kStartPage{
    .kind = PageKind::StartPage,
    .firstId = 2300,
    .lastId = 2399,
    .build = Build,
    .handle = Handle,
};

}  // namespace quavrel::shell
