/*
 * Simulates a window, timers, sound output and dialogs in memory, with a test deciding when
 * anything happens. Ticks, played buffers, closes and repaints go through one shared
 * EventDispatcher, which calls the program's handler before the triggering call returns. Dialogs
 * take scripted answers from a queue and hold a ModalScope while open, so events fired meanwhile
 * follow the dispatcher's modal rules. A close held back by a dialog lands in the platform's
 * waiting queue, which Run drains.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>

namespace quavrel::platform {

// ---- HeadlessWindow ----

void HeadlessWindow::SetIcon(const std::uint32_t* pixels, int width, int height, int stride) {
  // Clearing first means a rejected picture leaves no icon rather than the previous one. Accepted
  // rows are packed: with width 32 and stride 40, the last 8 words of each row are left out.
  icon_.clear();
  iconWidth_ = 0;
  if (pixels == nullptr || width <= 0 || height <= 0 || stride < width) return;
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* row = pixels + static_cast<size_t>(y) * stride;
    icon_.insert(icon_.end(), row, row + width);
  }
  iconWidth_ = width;
}

std::optional<Point> HeadlessWindow::PointerOnScreen() const {
  // The pointer is stored relative to the window, so MoveTo shifts its screen position too: a
  // window at (100, 100) with the pointer at (5, 7) gives (105, 107).
  return Point{position_.x + pointer_.x, position_.y + pointer_.y};
}

void HeadlessWindow::Show(const Rect& area) {
  ++showCount_;
  lastShown_ = area;
}

// ---- ManualTimers ----

bool ManualTimers::Start(int id, int periodMs) {
  // Erased before the period is checked, so a refused Start also stops a timer already running
  // under this id.
  periods_.erase(id);
  if (periodMs <= 0) return false;
  periods_[id] = periodMs;
  ++startCount_;
  return true;
}

int ManualTimers::Period(int id) const {
  const auto it = periods_.find(id);
  return it == periods_.end() ? 0 : it->second;
}

bool ManualTimers::Fire(int id) {
  if (Period(id) == 0) return false;
  dispatcher_.Dispatch({EventKind::Timer, 0, 0, id});
  return true;
}

int ManualTimers::FireAll() {
  // The ids are copied because a tick's handler may call Start or Kill, which changes the map
  // during the loop. A new id added by a tick waits for the next FireAll.
  std::vector<int> ids;
  for (const auto& [id, period] : periods_) ids.push_back(id);
  int fired = 0;
  for (int id : ids) fired += Fire(id) ? 1 : 0;  // a tick may kill a later timer
  return fired;
}

// ---- HeadlessSoundDevice ----

SoundResult HeadlessSoundDevice::Open(const SoundFormat& format) {
  Close();
  // A planned failure is used up by one Open and takes precedence over the format check.
  if (nextOpenFailure_) {
    const SoundResult result = *nextOpenFailure_;
    nextOpenFailure_.reset();
    return result;
  }
  if (format.rate <= 0 || format.channels < 1 || format.channels > 2 ||
      format.framesPerBuffer <= 0) {
    return SoundResult::BadFormat;
  }
  format_ = format;
  // Both buffers start out queued, so Buffer and Queue refuse them until they are handed back.
  // 2756 stereo frames make 5512 samples per buffer.
  for (int i = 0; i < kBufferCount; ++i) {
    samples_[i].assign(static_cast<size_t>(format.framesPerBuffer) * format.channels, 0);
    queued_[i] = true;
  }
  nextToPlay_ = 0;
  open_ = true;
  ++openCount_;
  return SoundResult::Ok;
}

void HeadlessSoundDevice::Close() {
  // Closing a closed device is not counted, so closeCount_ counts sessions ended, including those
  // ended by a reopening.
  if (!open_) return;
  open_ = false;
  for (int i = 0; i < kBufferCount; ++i) {
    samples_[i].clear();
    queued_[i] = false;
  }
  ++closeCount_;
}

std::span<std::int16_t> HeadlessSoundDevice::Buffer(int index) {
  if (!open_ || !ValidIndex(index) || queued_[index]) return {};
  return samples_[index];
}

bool HeadlessSoundDevice::Queue(int index) {
  if (!open_ || !ValidIndex(index) || queued_[index]) return false;
  queued_[index] = true;
  return true;
}

bool HeadlessSoundDevice::DeliverBufferDone(int index) {
  if (!open_ || !ValidIndex(index) || !queued_[index]) return false;
  // State is updated before the dispatch because the handler refills and requeues this buffer from
  // inside it, and may even reopen the device, which resets the turn to 0.
  queued_[index] = false;
  nextToPlay_ = 1 - index;
  dispatcher_.Dispatch({EventKind::BufferDone, 0, 0, index});
  return true;
}

int HeadlessSoundDevice::DeliverNext() {
  // Copied because a delivery advances nextToPlay_. When the buffer is not queued the turn stays
  // put, so later calls keep trying the same one until the program queues it.
  const int index = nextToPlay_;
  return DeliverBufferDone(index) ? index : -1;
}

void HeadlessSoundDevice::DeliverStaleNotice(int index) {
  dispatcher_.Dispatch({EventKind::BufferDone, 0, 0, index});
}

std::span<const std::int16_t> HeadlessSoundDevice::Contents(int index) const {
  if (!ValidIndex(index)) return {};
  return samples_[index];
}

bool HeadlessSoundDevice::IsQueued(int index) const {
  return open_ && ValidIndex(index) && queued_[index];
}

// ---- ScriptedDialogs ----

int ScriptedDialogs::Unanswered() const {
  return static_cast<int>(
      std::count_if(asked_.begin(), asked_.end(), [](const AskedDialog& a) { return !a.answered; }));
}

std::optional<ScriptedAnswer> ScriptedDialogs::Take(
    AskedDialog asked, std::initializer_list<ScriptedAnswer::Kind> fits) {
  // Only the front answer is considered; one that does not fit stays there and blocks those behind
  // it.
  const bool fitting = !answers_.empty() &&
                       std::find(fits.begin(), fits.end(), answers_.front().kind) != fits.end();
  asked.answered = fitting;
  asked_.push_back(std::move(asked));
  if (!fitting) return std::nullopt;
  // The answer leaves the queue before whileOpen runs, so a dialog opened by that action takes the
  // following answer. The modal scope lasts until this function returns.
  ScriptedAnswer answer = std::move(answers_.front());
  answers_.pop_front();
  ModalScope modal(dispatcher_);
  if (answer.whileOpen) answer.whileOpen();
  return answer;
}

MessageAnswer ScriptedDialogs::ShowMessage(const MessageRequest& request) {
  using K = ScriptedAnswer::Kind;
  AskedDialog asked;
  asked.kind = DialogKind::Message;
  asked.title = request.title;
  asked.text = request.text;
  asked.icon = request.icon;
  asked.buttons = request.buttons;
  const bool yesNo = request.buttons == MessageButtons::YesNo;
  const auto answer = yesNo ? Take(std::move(asked), {K::Yes, K::No, K::Fail})
                            : Take(std::move(asked), {K::Ok, K::Fail});
  if (!answer) return MessageAnswer::Failed;
  switch (answer->kind) {
    case K::Yes: return MessageAnswer::Yes;
    case K::No: return MessageAnswer::No;
    case K::Ok: return MessageAnswer::Ok;
    default: return MessageAnswer::Failed;
  }
}

std::pair<DialogStatus, std::string> ScriptedDialogs::TakeValue(AskedDialog asked,
                                                                ScriptedAnswer::Kind valueKind) {
  using K = ScriptedAnswer::Kind;
  // A missing or unfitting answer and a scripted Fail both come back as Failed; only an explicit
  // Cancel gives Cancelled.
  const auto answer = Take(std::move(asked), {valueKind, K::Cancel, K::Fail});
  if (!answer || answer->kind == K::Fail) return {DialogStatus::Failed, {}};
  if (answer->kind == K::Cancel) return {DialogStatus::Cancelled, {}};
  return {DialogStatus::Ok, answer->value};
}

FileChoice ScriptedDialogs::ChooseFile(const FileRequest& request, FileMode mode) {
  AskedDialog asked;
  asked.kind = mode == FileMode::Save ? DialogKind::SaveFile : DialogKind::OpenFile;
  asked.title = request.title;
  asked.filters = request.filters;
  asked.defaultExtension = request.defaultExtension;
  asked.initial = request.initialPath;
  auto [status, path] = TakeValue(std::move(asked), ScriptedAnswer::Kind::Path);
  return {status, std::move(path)};
}

TextChoice ScriptedDialogs::AskText(const TextRequest& request) {
  AskedDialog asked;
  asked.kind = DialogKind::Text;
  asked.title = request.title;
  asked.text = request.prompt;
  asked.initial = request.initialText;
  auto [status, text] = TakeValue(std::move(asked), ScriptedAnswer::Kind::Text);
  return {status, std::move(text)};
}

// Keeps the dispatcher modal for as long as the caller holds the object. It refers to its record
// by index because asked_ may reallocate when another dialog is recorded meanwhile.
class ScriptedDialogs::ScriptedProgress final : public Progress {
 public:
  ScriptedProgress(ScriptedDialogs& dialogs, size_t index)
      : dialogs_(dialogs), index_(index), modal_(dialogs.dispatcher_) {}
  ~ScriptedProgress() override { dialogs_.asked_[index_].closed = true; }
  void Update(int percent) override {
    // Recorded before the action runs, so the action already finds this percentage in Asked().
    dialogs_.asked_[index_].progress.push_back(percent);
    if (dialogs_.onProgress_) dialogs_.onProgress_(percent);
  }

 private:
  ScriptedDialogs& dialogs_;
  size_t index_;
  ModalScope modal_;
};

std::unique_ptr<Progress> ScriptedDialogs::ShowProgress(const ProgressRequest& request) {
  AskedDialog asked;
  asked.kind = DialogKind::Progress;
  asked.title = request.title;
  asked.text = request.text;
  // Marked answered so that Unanswered() does not count a window that needs no reply.
  asked.answered = true;
  asked_.push_back(std::move(asked));
  return std::make_unique<ScriptedProgress>(*this, asked_.size() - 1);
}

// ---- HeadlessPlatform ----

HeadlessPlatform::HeadlessPlatform(int width, int height)
    : window_(width, height),
      dispatcher_(window_),
      timers_(dispatcher_),
      sound_(dispatcher_),
      dialogs_(dispatcher_) {
  // The handler stays out of a held-back close until Run dispatches it from waiting_. The callback
  // captures this, so it relies on the platform staying at its address.
  dispatcher_.SetDeferredClose([this] { waiting_.push_back({EventKind::Close}); });
}

int HeadlessPlatform::Run() {
  // The event is removed before its dispatch, so a handler can add events or call Run again
  // without meeting it twice. quitRequested_ stays set, so after Quit later calls return at once
  // and leave waiting events undelivered.
  while (!waiting_.empty() && !quitRequested_) {
    const Event event = waiting_.front();
    waiting_.pop_front();
    dispatcher_.Dispatch(event);
  }
  return 0;
}

void HeadlessPlatform::Expose() {
  // The frame is shown before the Paint event, as OnPaint promises its handler.
  window_.ShowFrame();
  dispatcher_.Dispatch({EventKind::Paint});
}

}  // namespace quavrel::platform
