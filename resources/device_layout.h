#pragma once
// Geometry of the device window, shared by the body artwork and the shell:
// the window size, the screen area the pages are drawn into, the outline the
// window is shaped to, and the painted hardware buttons.

namespace quavrel {

inline constexpr int kDeviceWidth = 369;
inline constexpr int kDeviceHeight = 680;

// The screen area (where the widget manager draws the pages), window coordinates.
inline constexpr int kScreenX = 70;
inline constexpr int kScreenY = 200;
inline constexpr int kScreenW = 240;
inline constexpr int kScreenH = 320;

struct OutlinePoint {
  int x;
  int y;
};

// The device outline in window coordinates, a closed polygon filled with the
// non-zero winding rule. Pixels outside it are never shown.
inline constexpr int kOutlinePointCount = 217;
inline constexpr OutlinePoint kOutline[kOutlinePointCount] = {
    {284, 11}, {293, 11}, {294, 12}, {301, 13}, {308, 14}, {309, 14}, {311, 16}, {315, 16},
    {316, 17}, {319, 17}, {321, 19}, {324, 19}, {325, 20}, {330, 22}, {332, 24}, {334, 29},
    {335, 34}, {335, 55}, {336, 56}, {337, 81}, {338, 94}, {338, 106}, {339, 107}, {340, 118},
    {341, 153}, {342, 168}, {343, 197}, {344, 212}, {345, 253}, {346, 284}, {347, 339}, {347, 391},
    {346, 392}, {346, 441}, {345, 442}, {344, 525}, {343, 528}, {342, 547}, {341, 556}, {340, 565},
    {339, 570}, {338, 573}, {338, 576}, {337, 577}, {336, 580}, {335, 585}, {334, 588}, {332, 593},
    {330, 598}, {330, 599}, {328, 601}, {327, 604}, {327, 605}, {324, 608}, {323, 611}, {321, 613},
    {321, 614}, {318, 617}, {317, 620}, {315, 622}, {315, 623}, {314, 624}, {313, 624}, {312, 625},
    {312, 626}, {310, 628}, {310, 629}, {309, 630}, {308, 630}, {302, 636}, {301, 636}, {297, 640},
    {296, 640}, {291, 645}, {288, 646}, {288, 647}, {286, 649}, {284, 649}, {282, 651}, {281, 651},
    {279, 653}, {268, 658}, {265, 659}, {260, 661}, {257, 661}, {256, 662}, {253, 663}, {250, 664},
    {245, 664}, {244, 665}, {235, 666}, {228, 667}, {187, 668}, {152, 667}, {127, 667}, {126, 666},
    {122, 666}, {121, 665}, {118, 664}, {115, 664}, {114, 663}, {106, 661}, {105, 660}, {100, 658},
    {91, 654}, {89, 652}, {86, 651}, {84, 649}, {81, 648}, {78, 645}, {77, 645}, {74, 642},
    {73, 642}, {71, 640}, {70, 640}, {66, 636}, {66, 635}, {64, 633}, {63, 633}, {62, 632},
    {62, 631}, {61, 630}, {60, 630}, {57, 627}, {57, 626}, {54, 623}, {53, 620}, {49, 616},
    {48, 613}, {46, 611}, {46, 610}, {44, 608}, {43, 605}, {41, 603}, {40, 600}, {40, 599},
    {38, 597}, {38, 595}, {37, 594}, {35, 589}, {34, 586}, {32, 581}, {31, 578}, {31, 575},
    {30, 574}, {29, 569}, {28, 564}, {26, 538}, {25, 505}, {24, 478}, {23, 449}, {22, 350},
    {23, 299}, {23, 265}, {24, 264}, {25, 219}, {26, 218}, {26, 199}, {27, 198}, {28, 171},
    {29, 154}, {30, 153}, {31, 150}, {32, 145}, {33, 144}, {35, 139}, {37, 137}, {38, 134},
    {39, 134}, {40, 133}, {40, 132}, {52, 120}, {53, 120}, {55, 118}, {56, 118}, {59, 115},
    {60, 115}, {62, 113}, {65, 112}, {66, 112}, {68, 110}, {77, 106}, {79, 106}, {80, 105},
    {83, 104}, {86, 103}, {91, 102}, {94, 101}, {99, 100}, {103, 100}, {104, 99}, {109, 98},
    {124, 97}, {139, 96}, {148, 95}, {187, 94}, {208, 94}, {209, 95}, {224, 95}, {225, 96},
    {250, 97}, {257, 97}, {258, 96}, {263, 94}, {268, 89}, {269, 80}, {270, 75}, {271, 68},
    {272, 53}, {272, 47}, {273, 46}, {274, 35}, {275, 20}, {277, 15}, {279, 13}, {281, 13},
    {282, 12}
};

// Whether the pixel (x, y) belongs to the window: its centre lies inside the
// outline by the non-zero winding rule. Used to rasterise the window shape and
// to know which body pixels can ever be seen.
constexpr bool OutlineContains(int x, int y) {
  // Work in doubled coordinates so that the pixel centre is an integer point.
  const int px = 2 * x + 1, py = 2 * y + 1;
  int winding = 0;
  OutlinePoint a = kOutline[kOutlinePointCount - 1];
  for (const OutlinePoint& b : kOutline) {
    const int ay = 2 * a.y, by = 2 * b.y;
    if ((ay <= py) != (by <= py)) {  // the edge crosses the pixel centre's row
      const int ax = 2 * a.x, bx = 2 * b.x;
      const int side = (bx - ax) * (py - ay) - (px - ax) * (by - ay);
      if (ay <= py && side > 0) ++winding;       // upward crossing, centre on its left
      else if (ay > py && side < 0) --winding;   // downward crossing, centre on its right
    }
    a = b;
  }
  return winding != 0;
}

// What a painted hardware button does when it is pressed.
enum class HardwareAction {
  PlayPreview,  // start the preview note
  NoteDown,     // preview note one semitone lower
  NoteUp,       // preview note one semitone higher
};

// A hardware button's hit rectangle in window coordinates; x0 and y0 belong to
// it, x1 and y1 do not.
struct HardwareButton {
  int x0, x1;
  int y0, y1;
  HardwareAction action;

  constexpr bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};

// Tested in this order; the first match wins.
inline constexpr int kHardwareButtonCount = 9;
inline constexpr HardwareButton kHardwareButtons[kHardwareButtonCount] = {
    {106, 132, 584, 608, HardwareAction::PlayPreview},  // round button, bottom left
    {221, 248, 584, 608, HardwareAction::PlayPreview},  // round button, bottom right
    {98, 126, 132, 157, HardwareAction::PlayPreview},   // round button, top left
    {257, 283, 132, 157, HardwareAction::PlayPreview},  // round button, top right
    {165, 192, 596, 615, HardwareAction::PlayPreview},  // direction pad, centre
    {140, 164, 592, 614, HardwareAction::NoteDown},     // direction pad, left
    {166, 191, 575, 596, HardwareAction::NoteUp},       // direction pad, up
    {194, 215, 597, 614, HardwareAction::NoteUp},       // direction pad, right
    {166, 191, 616, 630, HardwareAction::NoteDown},     // direction pad, down
};

// The first hardware button containing (x, y), or nullptr.
constexpr const HardwareButton* FindHardwareButton(int x, int y) {
  for (const HardwareButton& button : kHardwareButtons) {
    if (button.Contains(x, y)) return &button;
  }
  return nullptr;
}

}  // namespace quavrel
