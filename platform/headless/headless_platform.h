#pragma once
// The platform without a desktop, for tests: every event comes from the test.
//
//  - HeadlessWindow keeps the presented picture (Window::Frame) and a pointer
//    position the test sets (UiDriver does it).
//  - ManualTimers: the test fires ticks.
//  - HeadlessSoundDevice: the test hands buffers back one call at a time and
//    reads what the program mixed into them.
//  - ScriptedDialogs: answers from a queue and records what was asked.
//  - ManualClock: time moves when the test says so.
//
// Events go through the same EventDispatcher rules as on the desktop (presses
// outside the shape dropped, pointer events dropped while a dialog is open).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/event_dispatcher.h"
#include "platform/platform.h"

namespace quavrel::platform {

class HeadlessWindow final : public Window {
 public:
  HeadlessWindow(int width, int height) : Window(width, height) {}

  void SetIcon(const std::uint32_t* pixels, int width, int height, int stride) override;
  std::optional<Point> PointerOnScreen() const override;
  Point Position() const override { return position_; }
  void MoveTo(Point topLeft) override { position_ = topLeft; }
  bool IsShaped() const override { return true; }

  // Where the pointer is, in window coordinates.
  void SetPointer(Point client) { pointer_ = client; }
  Point Pointer() const { return pointer_; }

  // How often, and which part last, was shown on the (imaginary) display.
  int ShowCount() const { return showCount_; }
  Rect LastShown() const { return lastShown_; }
  // The icon as set: width x height pixels, empty before SetIcon.
  const std::vector<std::uint32_t>& Icon() const { return icon_; }
  int IconWidth() const { return iconWidth_; }

 protected:
  void Show(const Rect& area) override;
  void ApplyShape(const ShapeMask&) override {}

 private:
  Point position_{100, 100};
  Point pointer_{0, 0};
  int showCount_ = 0;
  Rect lastShown_;
  std::vector<std::uint32_t> icon_;
  int iconWidth_ = 0;
};

class ManualTimers final : public Timers {
 public:
  explicit ManualTimers(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

  bool Start(int id, int periodMs) override;
  void Kill(int id) override { periods_.erase(id); }
  int Period(int id) const override;

  // One tick of running timer `id`; false (and nothing delivered) if it is not running.
  bool Fire(int id);
  // One tick of every running timer, in id order; returns how many ticked.
  int FireAll();
  int StartCount() const { return startCount_; }

 private:
  EventDispatcher& dispatcher_;
  std::map<int, int> periods_;
  int startCount_ = 0;
};

class HeadlessSoundDevice final : public SoundDevice {
 public:
  explicit HeadlessSoundDevice(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

  SoundResult Open(const SoundFormat& format) override;
  void Close() override;
  bool IsOpen() const override { return open_; }
  SoundFormat Format() const override { return format_; }
  std::span<std::int16_t> Buffer(int index) override;
  bool Queue(int index) override;
  bool IsSilent() const override { return true; }
  std::string DriverName() const override { return open_ ? "headless" : ""; }

  // The next Open fails with `result` and leaves the device closed.
  void FailNextOpen(SoundResult result) { nextOpenFailure_ = result; }

  // Plays queued buffer `index`: hands it back and delivers OnBufferDone.
  // False (nothing delivered) when closed or the buffer is not queued.
  bool DeliverBufferDone(int index);
  // Plays the next buffer in turn (0, 1, 0, ...); its index, or -1 when that
  // buffer is not queued (the device would wait, playing silence) or closed.
  int DeliverNext();
  // Delivers OnBufferDone(index) whatever the state, as a window system may
  // for buffers handed back while the device is being closed.
  void DeliverStaleNotice(int index);

  // A buffer's samples whatever its state (empty when closed).
  std::span<const std::int16_t> Contents(int index) const;
  bool IsQueued(int index) const;
  int OpenCount() const { return openCount_; }
  int CloseCount() const { return closeCount_; }

 private:
  static bool ValidIndex(int index) { return index >= 0 && index < kBufferCount; }

  EventDispatcher& dispatcher_;
  std::optional<SoundResult> nextOpenFailure_;
  bool open_ = false;
  SoundFormat format_{};
  std::vector<std::int16_t> samples_[kBufferCount];
  bool queued_[kBufferCount] = {false, false};
  int nextToPlay_ = 0;
  int openCount_ = 0;
  int closeCount_ = 0;
};

// One answer for the next dialog, given by a test.
struct ScriptedAnswer {
  enum class Kind { Ok, Yes, No, Cancel, Fail, Path, Text };
  Kind kind = Kind::Ok;
  std::string value;                // the path or the text
  std::function<void()> whileOpen;  // runs inside the dialog's modal loop

  static ScriptedAnswer Ok() { return {Kind::Ok, {}, {}}; }
  static ScriptedAnswer Yes() { return {Kind::Yes, {}, {}}; }
  static ScriptedAnswer No() { return {Kind::No, {}, {}}; }
  static ScriptedAnswer Cancel() { return {Kind::Cancel, {}, {}}; }
  static ScriptedAnswer Fail() { return {Kind::Fail, {}, {}}; }
  static ScriptedAnswer Path(std::string path) { return {Kind::Path, std::move(path), {}}; }
  static ScriptedAnswer Text(std::string text) { return {Kind::Text, std::move(text), {}}; }
  // Something that happens while the dialog is open (a timer tick, a
  // buffer-done notice, a click that must be ignored...).
  ScriptedAnswer&& WhileOpen(std::function<void()> action) && {
    whileOpen = std::move(action);
    return std::move(*this);
  }
};

enum class DialogKind { Message, OpenFile, SaveFile, Text, Progress };

// What the program asked for, as ScriptedDialogs recorded it.
struct AskedDialog {
  DialogKind kind = DialogKind::Message;
  std::string title;
  std::string text;  // the message text or the entry prompt
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  std::vector<FileFilter> filters;
  std::string defaultExtension;
  std::string initial;    // the initial path or entry text
  bool answered = false;  // false: no fitting answer was queued, the dialog failed
  std::vector<int> progress;  // a wait window: every percentage it was given
  bool closed = false;        // a wait window: it has been taken down
};

class ScriptedDialogs final : public Dialogs {
 public:
  explicit ScriptedDialogs(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

  // Queues the answer to the next dialog. An answer that does not fit the
  // next dialog (a path for a message box) stays queued; that dialog fails.
  void Answer(ScriptedAnswer answer) { answers_.push_back(std::move(answer)); }
  size_t PendingAnswers() const { return answers_.size(); }
  const std::vector<AskedDialog>& Asked() const { return asked_; }
  int Unanswered() const;

  MessageAnswer ShowMessage(const MessageRequest& request) override;
  TextChoice AskText(const TextRequest& request) override;
  // Needs no answer: records the window and its percentages in Asked(), and
  // runs the OnProgress action (inside the modal scope) at every update.
  std::unique_ptr<Progress> ShowProgress(const ProgressRequest& request) override;
  // What happens while a wait window is updated: a buffer-done notice, a
  // click that must be ignored... (the percentage is given).
  void OnProgress(std::function<void(int)> action) { onProgress_ = std::move(action); }

 protected:
  FileChoice ChooseFile(const FileRequest& request, FileMode mode) override;

 private:
  class ScriptedProgress;
  // Records `asked`, takes the next answer if its kind is one of `fits` and
  // runs its whileOpen action inside a modal scope.
  std::optional<ScriptedAnswer> Take(AskedDialog asked,
                                     std::initializer_list<ScriptedAnswer::Kind> fits);
  // Take for dialogs that answer with a value (a path or a text).
  std::pair<DialogStatus, std::string> TakeValue(AskedDialog asked, ScriptedAnswer::Kind valueKind);

  EventDispatcher& dispatcher_;
  std::deque<ScriptedAnswer> answers_;
  std::vector<AskedDialog> asked_;
  std::function<void(int)> onProgress_;
};

class HeadlessPlatform final : public Platform {
 public:
  explicit HeadlessPlatform(int width = 369, int height = 680);

  HeadlessWindow& window() override { return window_; }
  ManualTimers& timers() override { return timers_; }
  HeadlessSoundDevice& sound() override { return sound_; }
  ScriptedDialogs& dialogs() override { return dialogs_; }
  ManualClock& clock() override { return clock_; }
  void SetHandler(EventHandler* handler) override { dispatcher_.SetHandler(handler); }

  // Handles the events waiting (a close held back by a dialog) until none is
  // left or Quit is called, then returns. Every other event comes from the
  // test; UiDriver calls Run after each action, as the real loop goes on.
  int Run() override;
  void Quit() override { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  EventDispatcher& dispatcher() { return dispatcher_; }
  // As if the desktop asked to close the window (or SIGTERM arrived).
  void RequestClose() { dispatcher_.Dispatch({EventKind::Close}); }
  // As if the window were uncovered.
  void Expose();

 private:
  HeadlessWindow window_;
  EventDispatcher dispatcher_;
  ManualTimers timers_;
  HeadlessSoundDevice sound_;
  ScriptedDialogs dialogs_;
  ManualClock clock_;
  std::deque<Event> waiting_;
  bool quitRequested_ = false;
};

}  // namespace quavrel::platform
