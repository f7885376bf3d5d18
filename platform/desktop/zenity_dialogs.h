#pragma once
// Dialogs shown by zenity in a child process while the UI thread keeps
// handling events (ModalHost::PumpEvents), so sound and timers go on.
//
// zenity's exit code 1 means Cancel/No but also "cannot open display"; its
// error output tells them apart. zenity never adds an extension to a saved
// name, which is why Dialogs::SaveFile adds it and then asks about replacing
// an existing file itself.
//
// Without zenity on PATH, message boxes go to a fallback (a plain X11 box);
// file choosers and the text entry fail, and the first of them says once,
// through the fallback (and on standard error), that zenity is needed.

#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/modal_host.h"
#include "platform/dialogs.h"

namespace quavrel::platform {

class ZenityDialogs final : public Dialogs {
 public:
  // Shows a message box without zenity. It calls `pump` while it waits; pump
  // handles the program's events and returns false when the box should give up.
  using MessageFallback =
      std::function<MessageAnswer(const MessageRequest& request, const std::function<bool()>& pump)>;

  ZenityDialogs(ModalHost& host, MessageFallback fallback, std::string defaultTitle);

  MessageAnswer ShowMessage(const MessageRequest& request) override;
  TextChoice AskText(const TextRequest& request) override;
  // zenity --progress fed through its standard input; without zenity, only
  // the event handling.
  std::unique_ptr<Progress> ShowProgress(const ProgressRequest& request) override;

  // The message shown when a file dialog is asked for and zenity is missing.
  static MessageRequest ZenityMissingMessage(const std::string& title);

 protected:
  FileChoice ChooseFile(const FileRequest& request, FileMode mode) override;

 private:
  struct Outcome {
    DialogStatus status;  // Ok: exit 0; Cancelled: Cancel/No/Escape or given up
    std::string output;   // standard output without the final newline
  };
  Outcome Run(std::vector<std::string> args);
  MessageAnswer RunFallback(const MessageRequest& request);
  bool ZenityReady();  // false (after saying so once) when zenity is missing

  ModalHost& host_;
  MessageFallback fallback_;
  std::string defaultTitle_;
  bool missingNoticeShown_ = false;
};

// ---- zenity's command lines and exit codes, kept apart for tests ----

std::vector<std::string> ZenityMessageArgs(const MessageRequest& request, const std::string& title);
std::vector<std::string> ZenityFileArgs(const FileRequest& request, FileMode mode);
std::vector<std::string> ZenityTextArgs(const TextRequest& request, const std::string& title);
std::vector<std::string> ZenityProgressArgs(const ProgressRequest& request, const std::string& title);
// "*.wav" -> "*.[wW][aA][vV]", since zenity's patterns are case-sensitive.
std::string CaseInsensitivePattern(const std::string& pattern);
// The entry dialog's prompt reads backslash escapes and '_' mnemonic marks
// (message texts with --no-markup do not); this keeps the prompt as given.
std::string EscapeEntryPrompt(const std::string& prompt);
// Ok, Cancelled or Failed from zenity's exit code (-1: killed) and error output.
DialogStatus ClassifyZenityExit(int exitCode, const std::string& errorOutput);

}  // namespace quavrel::platform
