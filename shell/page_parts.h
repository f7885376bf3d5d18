#pragma once
// Widgets the pages build again and again, set up the way the skin expects.

#include <cstdint>
#include <string_view>

#include "toolkit/widget_manager.h"

namespace quavrel::shell {

using toolkit::ControlId;

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlue = 0x0000FF;

// Button faces: 24, 40 and 72 pixels wide, all 24 high.
enum class ButtonFace { Small, Medium, Wide };

// A button of the given face with a white caption.
void AddCaptionButton(toolkit::WidgetManager& widgets, ControlId id, int x, int y, ButtonFace face,
                      std::string_view caption);

// A 72 x 24 drop-down list of the pages, with the shared pop-up settings.
void AddListBox(toolkit::WidgetManager& widgets, ControlId id, int x, int y, int maxRows,
                bool openUpward = false, int rowAlpha = 224);

// The pop-up settings shared by the menus and the list boxes: row pitch 16,
// scroll bar at (64, 16), rows of opacity `rowAlpha`, the vertical track
// images, blue row captions, a white caption on the box and at most
// `maxRows` rows at once.
void SetUpListPopup(toolkit::WidgetManager& widgets, ControlId id, int rowAlpha, int maxRows);

// A static text (id 1) in one colour, pressed or not.
void AddText(toolkit::WidgetManager& widgets, int x, int y, int width, std::string_view text,
             std::uint32_t colour = kBlack);

// A one-pixel black line (id 1) across the page.
void AddRule(toolkit::WidgetManager& widgets, int x, int y, int width);

}  // namespace quavrel::shell
