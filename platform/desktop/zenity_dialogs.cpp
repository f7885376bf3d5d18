/*
 * Turns each dialog request into a zenity command line, runs it as a child process and maps its
 * exit code and output back to a dialog result. Messages, file choosers and text entries go
 * through Run, which blocks its caller but keeps pumping the host's events until the child ends.
 * The progress window instead lives in an object that the caller updates while its job runs. Both
 * hold a ModalScope meanwhile, as does the fallback box used when zenity is not on PATH.
 */
#include "platform/desktop/zenity_dialogs.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/desktop/child_process.h"
#include "platform/event_dispatcher.h"

namespace quavrel::platform {

namespace {

constexpr int kPumpMs = 10;
// Bounds the wait in ~ZenityProgress to 30 pumps of 10 ms each, about 300 ms if each takes its
// full time.
constexpr int kCloseWaitSteps = 30;  // of kPumpMs

// Name and value form one argument, "--name=value", so a value that starts with '-' can't be taken
// for another option.
std::string Option(const char* name, const std::string& value) {
  std::string option = "--";
  option.append(name).append("=").append(value);
  return option;
}

// zenity splits a filter at '|' and its patterns at spaces.
std::string FilterArg(const FileFilter& filter) {
  std::string label = filter.label;
  for (char& c : label) {
    if (c == '|') c = '/';
  }
  std::string arg = label + " |";
  // A pattern holding a space or '|' would be split into wrong pieces, so it is left out, as is an
  // empty one. Label "Wav file" with {"*.wav"} gives "--file-filter=Wav file | *.[wW][aA][vV]".
  for (const std::string& pattern : filter.patterns) {
    if (!pattern.empty() && pattern.find_first_of(" |") == std::string::npos) {
      arg.append(" ").append(CaseInsensitivePattern(pattern));
    }
  }
  return Option("file-filter", arg);
}

// Only the haystack is lowered, so the needle must be given in lower case.
bool Contains(const std::string& haystack, const char* needle) {
  std::string lower = haystack;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(needle) != std::string::npos;
}

}  // namespace

std::string CaseInsensitivePattern(const std::string& pattern) {
  // Wrapping letters that already stand inside brackets would break the class, so the whole
  // pattern is returned as it is, including any letters outside the brackets.
  if (pattern.find('[') != std::string::npos) return pattern;  // already a character class
  std::string out;
  for (char c : pattern) {
    // std::isalpha and its relatives are undefined for negative values, which a plain char can
    // hold for non-ASCII bytes.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      out += '[';
      out += static_cast<char>(std::tolower(u));
      out += static_cast<char>(std::toupper(u));
      out += ']';
    } else {
      out += c;
    }
  }
  return out;
}

// Doubles each backslash and underscore: "a_b" becomes "a__b".
std::string EscapeEntryPrompt(const std::string& prompt) {
  std::string out;
  for (char c : prompt) {
    if (c == '\\' || c == '_') out += c;  // a doubled mark reads as the mark itself
    out += c;
  }
  return out;
}

std::vector<std::string> ZenityMessageArgs(const MessageRequest& request,
                                           const std::string& title) {
  std::vector<std::string> args{"zenity"};
  if (request.buttons == MessageButtons::YesNo) {
    // The labels are fixed here, and the exit code carries the choice: 0 for Yes, 1 for No, which
    // ShowMessage maps back.
    args.insert(args.end(), {"--question", "--ok-label=Yes", "--cancel-label=No"});
    if (request.icon == MessageIcon::Warning) args.push_back("--icon-name=dialog-warning");
  } else {
    args.push_back(request.icon == MessageIcon::Warning ? "--warning" : "--info");
  }
  // An empty icon name is zenity's only way to draw a box without an icon.
  if (request.icon == MessageIcon::None) args.push_back("--icon-name=");
  args.push_back(Option("title", request.title.empty() ? title : request.title));
  args.push_back(Option("text", request.text));  // --no-markup shows it as given
  args.push_back("--no-markup");
  return args;
}

std::vector<std::string> ZenityFileArgs(const FileRequest& request, FileMode mode) {
  const bool save = mode == FileMode::Save;
  std::vector<std::string> args{"zenity", "--file-selection"};
  // No --confirm-overwrite: the name may still get its extension, so
  // Dialogs::SaveFile asks about an existing file itself.
  if (save) args.push_back("--save");
  // The file chooser falls back to a title of its own by mode, not to the program's default title
  // as the other dialogs do.
  args.push_back(Option("title", request.title.empty() ? (save ? "Save As" : "Open") : request.title));
  if (!request.initialPath.empty()) args.push_back(Option("filename", request.initialPath));
  for (const FileFilter& filter : request.filters) args.push_back(FilterArg(filter));
  return args;
}

std::vector<std::string> ZenityTextArgs(const TextRequest& request, const std::string& title) {
  return {"zenity",
          "--entry",
          Option("title", request.title.empty() ? title : request.title),
          Option("text", EscapeEntryPrompt(request.prompt)),
          Option("entry-text", request.initialText)};
}

std::vector<std::string> ZenityProgressArgs(const ProgressRequest& request,
                                            const std::string& title) {
  return {"zenity",
          "--progress",
          Option("title", request.title.empty() ? title : request.title),
          Option("text", request.text),
          "--percentage=0",
          "--no-cancel",
          "--auto-close"};
}

DialogStatus ClassifyZenityExit(int exitCode, const std::string& errorOutput) {
  if (exitCode == 0) return DialogStatus::Ok;
  // Tested before the exit code, because code 1 is shared: with this text on standard error it
  // means Failed, without it Cancelled. Code 0 was accepted above, so mere warnings there don't
  // spoil an answer.
  if (Contains(errorOutput, "cannot open display")) return DialogStatus::Failed;
  if (exitCode == 1 || exitCode == 5) return DialogStatus::Cancelled;  // Cancel/No/Escape, timeout
  return DialogStatus::Failed;
}

ZenityDialogs::ZenityDialogs(ModalHost& host, MessageFallback fallback, std::string defaultTitle)
    : host_(host), fallback_(std::move(fallback)), defaultTitle_(std::move(defaultTitle)) {}

MessageRequest ZenityDialogs::ZenityMissingMessage(const std::string& title) {
  return {title,
          "File dialogs need the program zenity, which is not installed.\n"
          "Install it (on Debian: apt-get install zenity) to load and save files.",
          MessageIcon::Warning, MessageButtons::Ok};
}

// Shows one dialog and returns when it has ended. The arguments are taken by value because the
// parent window's options are appended to them.
ZenityDialogs::Outcome ZenityDialogs::Run(std::vector<std::string> args) {
  const std::string parent = host_.ParentWindowId();
  if (!parent.empty()) {
    args.push_back("--modal");
    args.push_back(Option("attach", parent));
  }
  // Declared before the child, so that on every return path the child object is destroyed first
  // and modal mode ends last.
  ModalScope modal(host_.Dispatcher());
  ChildProcess child;
  if (!child.Start(args)) return {DialogStatus::Failed, {}};
  while (!child.Poll()) {
    // Checked before each pump, so a pending cancel ends the child at once and counts as
    // Cancelled, with no output.
    if (host_.ShouldCancelDialogs()) {
      child.Terminate();
      return {DialogStatus::Cancelled, {}};
    }
    host_.PumpEvents(kPumpMs);
  }
  std::string output = child.Output();
  // Removes one newline only; any others belong to the answer.
  if (!output.empty() && output.back() == '\n') output.pop_back();
  return {ClassifyZenityExit(child.ExitCode(), child.ErrorOutput()), output};
}

MessageAnswer ZenityDialogs::RunFallback(const MessageRequest& request) {
  if (!fallback_) return MessageAnswer::Failed;
  ModalScope modal(host_.Dispatcher());
  // The cancel check comes before the pump, so the box is told to give up without another round of
  // events.
  return fallback_(request, [this] {
    if (host_.ShouldCancelDialogs()) return false;
    host_.PumpEvents(kPumpMs);
    return true;
  });
}

bool ZenityDialogs::ZenityReady() {
  if (!FindOnPath("zenity").empty()) return true;
  if (!missingNoticeShown_) {
    // Set before the box is shown: its pump handles events, and a dialog requested from one of
    // them must not bring up a second notice.
    missingNoticeShown_ = true;
    const MessageRequest notice = ZenityMissingMessage(defaultTitle_);
    std::fprintf(stderr, "%s\n", notice.text.c_str());
    RunFallback(notice);
  }
  return false;
}

MessageAnswer ZenityDialogs::ShowMessage(const MessageRequest& request) {
  const bool yesNo = request.buttons == MessageButtons::YesNo;
  if (FindOnPath("zenity").empty()) {
    MessageRequest titled = request;
    if (titled.title.empty()) titled.title = defaultTitle_;
    return RunFallback(titled);
  }
  switch (Run(ZenityMessageArgs(request, defaultTitle_)).status) {
    case DialogStatus::Ok: return yesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    // An OK box has only one answer, so closing it, or a cancel from the host, still yields Ok; a
    // Yes/No box yields No.
    case DialogStatus::Cancelled: return yesNo ? MessageAnswer::No : MessageAnswer::Ok;
    default: return MessageAnswer::Failed;
  }
}

FileChoice ZenityDialogs::ChooseFile(const FileRequest& request, FileMode mode) {
  if (!ZenityReady()) return {DialogStatus::Failed, {}};
  Outcome outcome = Run(ZenityFileArgs(request, mode));
  // A success without a path leaves nothing to open or save, so it becomes a cancel. AskText has
  // no such step, since an empty text is a valid answer.
  if (outcome.status == DialogStatus::Ok && outcome.output.empty()) {
    outcome.status = DialogStatus::Cancelled;
  }
  return {outcome.status, outcome.status == DialogStatus::Ok ? outcome.output : std::string()};
}

TextChoice ZenityDialogs::AskText(const TextRequest& request) {
  if (!ZenityReady()) return {DialogStatus::Failed, {}};
  Outcome outcome = Run(ZenityTextArgs(request, defaultTitle_));
  return {outcome.status, outcome.status == DialogStatus::Ok ? outcome.output : std::string()};
}

namespace {

// The wait window: a zenity child told each new percentage on its standard
// input, while the events go on being handled.
class ZenityProgress final : public Progress {
 public:
  // Empty `args`: no window, only the event handling.
  ZenityProgress(ModalHost& host, const std::vector<std::string>& args)
      : host_(host), modal_(host.Dispatcher()) {
    if (!args.empty()) child_.Start(args, true);
  }
  // zenity closes by itself once it has shown 100 (--auto-close) and its input
  // ends; it gets a moment for that, then it is ended.
  ~ZenityProgress() override {
    // Ending the input comes first, as zenity waits for it before closing. The loop then pumps
    // events until the child exits or the steps run out, and Terminate deals with one that stayed
    // open, for instance because 100 was never sent.
    child_.CloseInput();
    for (int i = 0; i < kCloseWaitSteps && !child_.Poll(); ++i) host_.PumpEvents(kPumpMs);
    child_.Terminate();
  }

  void Update(int percent) override {
    // Repeated percentages write nothing, so frequent calls stay cheap, yet the events below are
    // handled on each call.
    if (percent != shown_) {
      shown_ = percent;
      child_.WriteInput(std::to_string(percent) + "\n");
    }
    child_.Poll();
    host_.PumpEvents(0);
  }

 private:
  ModalHost& host_;
  // Must stay ahead of child_: members are destroyed in reverse order, so modal mode outlasts the
  // child.
  ModalScope modal_;
  ChildProcess child_;
  // Matches the "--percentage=0" the window starts with, so a first Update(0) sends nothing.
  int shown_ = 0;
};

}  // namespace

std::unique_ptr<Progress> ZenityDialogs::ShowProgress(const ProgressRequest& request) {
  if (FindOnPath("zenity").empty()) return std::make_unique<ZenityProgress>(host_, std::vector<std::string>{});
  std::vector<std::string> args = ZenityProgressArgs(request, defaultTitle_);
  // Run would block until the child exits, so the parent options are added here instead and the
  // child is left to the returned object.
  const std::string parent = host_.ParentWindowId();
  if (!parent.empty()) {
    args.push_back("--modal");
    args.push_back(Option("attach", parent));
  }
  return std::make_unique<ZenityProgress>(host_, args);
}

}  // namespace quavrel::platform
