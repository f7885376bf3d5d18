/*
 * Runs a message box on its own X connection, polling for events instead of blocking in Xlib.
 * ShowX11MessageBox creates the window object, then alternates HandleEvents with the caller's pump
 * until one of them ends the box. Open has to succeed first: it loads the font, lets Layout
 * measure the text and place the buttons, and then creates the window at that size. Drawing and
 * hit testing share the button positions that Layout stored.
 */
#include "platform/desktop/x11_message_box.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quavrel::platform {

namespace {

constexpr int kPadding = 16;
constexpr int kIconSize = 40;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr size_t kWrapColumn = 64;
constexpr unsigned long kBackground = 0xECECEC;
constexpr unsigned long kButtonFace = 0xD4D4D4;
constexpr unsigned long kText = 0x000000;
constexpr unsigned long kWarning = 0xF0B000;

// The position is the top left corner in window coordinates. The right and bottom edges are
// excluded, so a button at x 144 takes presses from 144 to 223.
struct BoxButton {
  const char* label;
  MessageAnswer answer;
  int x, y;
  bool Contains(int px, int py) const {
    return px >= x && px < x + kButtonWidth && py >= y && py < y + kButtonHeight;
  }
};

// Splits at line breaks and wraps long lines at spaces.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Reaching text.size() still yields a line, so an empty text gives one blank line and "a\n"
  // gives "a" and a blank one.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line = text.substr(start, end - start);
    while (line.size() > kWrapColumn) {
      // The space may sit at index 64 itself, leaving a full piece of 64 bytes before it. Without
      // a space, or with just a leading one, the line is cut at 64.
      size_t cut = line.rfind(' ', kWrapColumn);
      if (cut == std::string::npos || cut == 0) cut = kWrapColumn;
      lines.push_back(line.substr(0, cut));
      // The space at the cut is dropped, while a cut inside a word loses nothing.
      line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

struct DisplayCloser {
  void operator()(Display* d) const { XCloseDisplay(d); }
};

class MessageWindow {
 public:
  MessageWindow(Display* display, const MessageRequest& request)
      : display_(display), request_(request), lines_(Lines(request.text)) {}
  // Open can fail before it has made these, hence the checks. The box must go before its
  // connection closes, which ShowX11MessageBox ensures by declaring it after the display.
  ~MessageWindow() {
    if (font_) XFreeFont(display_, font_);
    if (gc_) XFreeGC(display_, gc_);
    if (window_) XDestroyWindow(display_, window_);
    XFlush(display_);
  }

  bool Open();
  // Handles the events that are waiting; the answer once there is one.
  std::optional<MessageAnswer> HandleEvents();
  MessageAnswer Dismissed() const {
    return request_.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
  }

 private:
  void Layout();
  void Draw();
  void DrawButton(const BoxButton& button);
  std::optional<MessageAnswer> HandleKey(XKeyEvent& event);

  Display* display_;
  // Held by reference, so the request must outlive the box.
  const MessageRequest& request_;
  std::vector<std::string> lines_;
  // From left to right with the accepting button last, which HandleKey relies on for Return.
  std::vector<BoxButton> buttons_;
  ::Window window_ = 0;
  GC gc_ = nullptr;
  XFontStruct* font_ = nullptr;
  Atom deleteWindow_ = 0;
  int width_ = 0, height_ = 0, textX_ = 0, lineHeight_ = 14;
};

void MessageWindow::Layout() {
  int textWidth = 0;
  for (const std::string& line : lines_) {
    textWidth = std::max(textWidth, XTextWidth(font_, line.c_str(), static_cast<int>(line.size())));
  }
  lineHeight_ = font_->ascent + font_->descent + 2;
  const bool icon = request_.icon == MessageIcon::Warning;
  textX_ = kPadding + (icon ? kIconSize + kPadding : 0);
  const int buttonCount = request_.buttons == MessageButtons::YesNo ? 2 : 1;
  const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * 8;
  // Two buttons take 80 + 8 + 80 = 168 pixels, or 200 with padding, so a short question gets the
  // minimum width of 240.
  width_ = std::max({textX_ + textWidth + kPadding, buttonsWidth + 2 * kPadding, 240});
  const int textHeight = std::max(static_cast<int>(lines_.size()) * lineHeight_, icon ? kIconSize : 0);
  height_ = kPadding + textHeight + kPadding + kButtonHeight + kPadding;
  const int y = height_ - kPadding - kButtonHeight;
  // The buttons are aligned to the right. At width 240, No starts at 240 - 16 - 168 = 56 and Yes
  // at 144.
  int x = width_ - kPadding - buttonsWidth;
  if (buttonCount == 2) {
    buttons_ = {{"No", MessageAnswer::No, x, y}, {"Yes", MessageAnswer::Yes, x + kButtonWidth + 8, y}};
  } else {
    buttons_ = {{"OK", MessageAnswer::Ok, x, y}};
  }
}

bool MessageWindow::Open() {
  // Layout measures with this font, so it has to be loaded first.
  font_ = XLoadQueryFont(display_, "fixed");
  if (!font_) return false;
  Layout();
  const int screen = DefaultScreen(display_);
  const int x = (DisplayWidth(display_, screen) - width_) / 2;
  const int y = (DisplayHeight(display_, screen) - height_) / 2;
  window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), x, y, static_cast<unsigned>(width_),
                                static_cast<unsigned>(height_), 1, kText, kBackground);
  XStoreName(display_, window_, request_.title.c_str());
  // XStoreName does not mark its text as UTF-8, so the title is also stored in the property that
  // window managers read as UTF-8.
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(request_.title.c_str()),
                  static_cast<int>(request_.title.size()));
  XSizeHints hints{};
  hints.flags = PPosition | PMinSize | PMaxSize;
  hints.x = x;
  hints.y = y;
  // Equal minimum and maximum sizes keep the window from being resized, so one Layout is enough.
  hints.min_width = hints.max_width = width_;
  hints.min_height = hints.max_height = height_;
  XSetWMNormalHints(display_, window_, &hints);
  // With this protocol a close request arrives as a ClientMessage. Without it the window manager
  // may cut the connection, which Xlib treats as fatal.
  deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
  XSetWMProtocols(display_, window_, &deleteWindow_, 1);
  // Events are selected before the window is mapped, or the first Expose and MapNotify could be
  // missed.
  XSelectInput(display_, window_, ExposureMask | KeyPressMask | ButtonPressMask | StructureNotifyMask);
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  XSetFont(display_, gc_, font_->fid);
  XMapRaised(display_, window_);
  XFlush(display_);
  return true;
}

void MessageWindow::DrawButton(const BoxButton& button) {
  XSetForeground(display_, gc_, kButtonFace);
  XFillRectangle(display_, window_, gc_, button.x, button.y, kButtonWidth, kButtonHeight);
  XSetForeground(display_, gc_, kText);
  // X draws an outline one pixel wider and taller than the size given, so one is taken off to stay
  // within the filled face.
  XDrawRectangle(display_, window_, gc_, button.x, button.y, kButtonWidth - 1, kButtonHeight - 1);
  const int len = static_cast<int>(std::char_traits<char>::length(button.label));
  const int textWidth = XTextWidth(font_, button.label, len);
  // The y given to X is the text's baseline. With ascent 11 and descent 2 it lies (26 + 11 - 2) /
  // 2 = 17 below the button's top, leaving 6 pixels above the text and 7 below.
  XDrawString(display_, window_, gc_, button.x + (kButtonWidth - textWidth) / 2,
              button.y + (kButtonHeight + font_->ascent - font_->descent) / 2, button.label, len);
}

void MessageWindow::Draw() {
  XClearWindow(display_, window_);
  if (request_.icon == MessageIcon::Warning) {
    XPoint triangle[] = {{kPadding + kIconSize / 2, kPadding},
                         {kPadding + kIconSize, kPadding + kIconSize},
                         {kPadding, kPadding + kIconSize}};
    XSetForeground(display_, gc_, kWarning);
    XFillPolygon(display_, window_, gc_, triangle, 3, Convex, CoordModeOrigin);
    XSetForeground(display_, gc_, kText);
    const int markWidth = XTextWidth(font_, "!", 1);
    XDrawString(display_, window_, gc_, kPadding + (kIconSize - markWidth) / 2, kPadding + kIconSize - 8, "!", 1);
  }
  XSetForeground(display_, gc_, kText);
  for (size_t i = 0; i < lines_.size(); ++i) {
    XDrawString(display_, window_, gc_, textX_, kPadding + font_->ascent + static_cast<int>(i) * lineHeight_,
                lines_[i].c_str(), static_cast<int>(lines_[i].size()));
  }
  for (const BoxButton& button : buttons_) DrawButton(button);
  XFlush(display_);
}

std::optional<MessageAnswer> MessageWindow::HandleKey(XKeyEvent& event) {
  // Index 0 is the key without modifiers, so Shift or Caps Lock makes no difference.
  const KeySym key = XLookupKeysym(&event, 0);
  if (key == XK_Return || key == XK_KP_Enter) return buttons_.back().answer;  // Yes or OK
  if (key == XK_Escape) return Dismissed();
  return std::nullopt;
}

std::optional<MessageAnswer> MessageWindow::HandleEvents() {
  // XPending returns zero instead of waiting when the queue is empty, which gives the pump its
  // turn.
  while (XPending(display_) > 0) {
    XEvent event;
    XNextEvent(display_, &event);
    switch (event.type) {
      case Expose:
        // The count tells how many Expose events still follow. Draw repaints everything, so it
        // waits for the last of them.
        if (event.xexpose.count == 0) Draw();
        break;
      case MapNotify:  // without a window manager nobody else gives it the keyboard
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        break;
      case KeyPress:
        if (const auto answer = HandleKey(event.xkey)) return answer;
        break;
      case ButtonPress:
        for (const BoxButton& button : buttons_) {
          if (event.xbutton.button == Button1 && button.Contains(event.xbutton.x, event.xbutton.y)) {
            return button.answer;
          }
        }
        break;
      case ClientMessage:
        if (static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_) return Dismissed();
        break;
      default:
        break;
    }
  }
  return std::nullopt;
}

}  // namespace

MessageAnswer ShowX11MessageBox(const MessageRequest& request, const std::function<bool()>& pump) {
  std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
  if (!display) return MessageAnswer::Failed;
  MessageWindow box(display.get(), request);
  if (!box.Open()) return MessageAnswer::Failed;
  for (;;) {
    if (const auto answer = box.HandleEvents()) return *answer;
    // This loop does not sleep, so the pump sets its pace.
    if (!pump()) return box.Dismissed();
  }
}

}  // namespace quavrel::platform
