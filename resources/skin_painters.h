#pragma once
// The painters of the skin pictures. Each paints one picture (or one family of
// pictures told apart by `variant`) into a transparent canvas of the size the
// skin catalogue gives.

#include "skin_canvas.h"

namespace quavrel::skin {

// Variants shared by several painters.
enum PressVariant : int { kReleased = 0, kPressed = 1 };
enum CheckVariant : int { kUncheckedUp = 0, kUncheckedDown = 1, kCheckedUp = 2, kCheckedDown = 3 };
enum ToggleVariant : int { kShowUp = 0, kShowDown = 1, kHideUp = 2, kHideDown = 3 };
enum TrackVariant : int { kTrackUpper, kTrackMiddle, kTrackLower, kTrackLeft, kTrackHorMid, kTrackRight };
enum MarkerVariant : int { kMarkStart, kMarkPosition, kMarkLoop, kMarkEnd };
enum BrickVariant : int { kBrickPlain, kBrickEffect, kBrickSlideTarget, kBrickNoInstrument };
enum TitleVariant : int {
  kTitlePatternEditor, kTitleSequencer, kTitleSoundBank, kTitleWaveBank, kTitleWaveEdit,
  kTitleWaveFx, kTitleSample
};

// Menu bar cells: which cell and in which state.
enum MenuCell : int { kMenuFile, kMenuEdit, kMenuSequencer, kMenuPattern, kMenuInstrument,
                      kMenuWave, kMenuSample, kMenuPlay, kMenuExit };
enum MenuState : int { kMenuNormal, kMenuHighlighted, kMenuGreyed, kMenuNormalPressed,
                       kMenuHighlightedPressed };
constexpr int MenuVariant(MenuCell cell, MenuState state) { return cell * 8 + state; }

// Page frames.
void PaintBack(Canvas& canvas, int variant);
void PaintLogo(Canvas& canvas, int variant);
void PaintTitle(Canvas& canvas, int variant);
void PaintMenu(Canvas& canvas, int variant);

// Controls.
void PaintSliderThumb(Canvas& canvas, int variant);
void PaintButton16(Canvas& canvas, int variant);
void PaintButton32(Canvas& canvas, int variant);
void PaintButton64(Canvas& canvas, int variant);
void PaintDigitKey(Canvas& canvas, int variant);
void PaintCheckBox(Canvas& canvas, int variant);
void PaintShowHide(Canvas& canvas, int variant);
void PaintComboBox(Canvas& canvas, int variant);
void PaintComboRow(Canvas& canvas, int variant);
void PaintMenuRow(Canvas& canvas, int variant);
void PaintTrack(Canvas& canvas, int variant);
void PaintKnob(Canvas& canvas, int frame);
void PaintLamp(Canvas& canvas, int on);

// Displays, markers and grid pieces.
void PaintDisplay32(Canvas& canvas, int variant);
void PaintDisplay64(Canvas& canvas, int variant);
void PaintNoteDisplay(Canvas& canvas, int variant);
void PaintNameBox(Canvas& canvas, int variant);
void PaintWaveDisplay(Canvas& canvas, int variant);
void PaintWaveHeader(Canvas& canvas, int variant);
void PaintWaveDisplaySmall(Canvas& canvas, int variant);
void PaintSampleDisplay(Canvas& canvas, int variant);
void PaintMarker(Canvas& canvas, int variant);
void PaintBrick(Canvas& canvas, int variant);

// The device and the program icon.
void PaintDevice(Canvas& canvas, int variant);
void PaintIcon(Canvas& canvas, int variant);  // at the canvas's size (64 for "icon.tga")
// The icon as a size x size picture (the desktop's icons, 16 to 256 pixels).
Canvas RenderIcon(int size);

// The knob's indicator angle for a frame, in degrees clockwise from straight
// up: -135 for the first frame, +135 for the last.
inline constexpr int kKnobFrames = 25;
constexpr double KnobAngleDegrees(int frame) { return -135.0 + 270.0 * frame / (kKnobFrames - 1); }

}  // namespace quavrel::skin
