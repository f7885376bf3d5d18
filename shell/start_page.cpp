// The start page (ids 2300, 2301): the first page after start-up, with a few
// words about the program and the way to the settings and the sequencer.
#include "shell/main_window.h"
#include "shell/page_parts.h"

namespace quavrel::shell {
namespace {

constexpr ControlId kStartButton = 2300;
constexpr ControlId kSettingsButton = 2301;

struct Line {
  const char* text;
  std::uint32_t colour;
};

// At most 28 characters a line: 8 pixels each from x 10 to the right edge.
constexpr Line kCredits[] = {
    {"QUAVREL, A CHIP-MUSIC", kBlue},
    {"TRACKER FOR YOUR DESKTOP.", kBlue},
    {"", kBlack},
    {"SOUND BY PLINKET: WAVE-TABLE", kBlack},
    {"VOICES, WAVE EFFECTS, ECHO", kBlack},
    {"AND SAMPLES ON 8 CHANNELS.", kBlack},
    {"", kBlack},
    {"MAKE PATTERNS, ORDER THEM", kBlack},
    {"IN SUBSONGS, SHAPE YOUR", kBlack},
    {"SOUNDS AND LISTEN AS YOU GO.", kBlack},
    {"", kBlack},
    {"DRAG THE CASE TO MOVE ME.", kBlue},
    {"ROUND KEYS AND PAD PLAY AND", kBlue},
    {"TUNE A NOTE ON SOUND PAGES.", kBlue},
};
constexpr int kFirstCreditY = 97;
constexpr int kCreditPitch = 10;

}  // namespace

void MainWindow::BuildStartPage() {
  BeginPage(PageKind::StartPage);
  toolkit::WidgetManager& w = widgets_;
  w.AddPicture(toolkit::kDecorationId, 0, 16, 240, 41, "logo.tga");
  AddRule(w, 4, 66, 232);
  AddText(w, 200, 58, 100, "V1.03");
  AddText(w, 10, 70, 100, "CREDITS:");
  int y = kFirstCreditY;
  for (const Line& line : kCredits) {
    if (line.text[0] != '\0') AddText(w, 10, y, 224, line.text, line.colour);
    y += kCreditPitch;
  }
  AddCaptionButton(w, kSettingsButton, 16, 290, ButtonFace::Wide, "SETTINGS");
  AddCaptionButton(w, kStartButton, 160, 290, ButtonFace::Wide, "  START");
  RefreshPage();
}

void MainWindow::HandleStartPageEvent(ControlId id, WidgetEventKind kind) {
  if (kind != WidgetEventKind::Click) return;
  if (id == kStartButton) return BuildSequencerPage();
  if (id == kSettingsButton) {
    CloseAudio();
    previousPage_ = PageKind::Sequencer;
    BuildSettingsPage();
  }
}

}  // namespace quavrel::shell
