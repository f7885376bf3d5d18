#pragma once
// Modal dialogs: message boxes, open/save file choosers and a text entry.
//
// While a dialog is open the UI thread keeps handling timer ticks,
// buffer-done notices and repaints; pointer events on the window are dropped.
// Every dialog tells an answer (Ok/Yes/No, a path, a text) from a cancel and
// from a dialog that could not be shown at all (Failed).

#include <memory>
#include <string>
#include <vector>

namespace quavrel::platform {

enum class MessageIcon { None, Warning, Question };
enum class MessageButtons { Ok, YesNo };
// Closing a Yes/No box without choosing counts as No, closing an OK box as Ok.
enum class MessageAnswer { Ok, Yes, No, Failed };

struct MessageRequest {
  std::string title;
  std::string text;  // plain text; '\n' breaks lines
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

struct FileFilter {
  std::string label;                  // "Wav file (*.wav)"
  std::vector<std::string> patterns;  // {"*.wav"}; matched without regard to case
};

struct FileRequest {
  std::string title;                // empty: "Open" or "Save As"
  std::vector<FileFilter> filters;  // the first is chosen at first
  std::string defaultExtension;     // "wav" or ".wav": added to a saved name that has none
  std::string initialPath;          // a folder (ending in '/') or a file name to start from
};

enum class DialogStatus { Ok, Cancelled, Failed };

struct FileChoice {
  DialogStatus status = DialogStatus::Failed;
  std::string path;
};

struct TextRequest {
  std::string title;
  std::string prompt;
  std::string initialText;
};

struct TextChoice {
  DialogStatus status = DialogStatus::Failed;
  std::string text;
};

enum class FileMode { Open, Save };

// A wait window without buttons, shown while a long job runs on the UI thread.
struct ProgressRequest {
  std::string title;
  std::string text;
};

// The wait window while it is shown; destroying it closes the window.
class Progress {
 public:
  virtual ~Progress() = default;
  // Shows how far the job is (0..100) and handles the events that are waiting
  // (sound notices, timer ticks, repaints; pointer events are dropped). Call
  // it often: the program answers nothing else while the job runs.
  virtual void Update(int percent) = 0;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;

  // Asks for an existing file to read.
  FileChoice OpenFile(const FileRequest& request);

  // Asks for a file to write. A chosen name without an extension gets the
  // default one; if that file exists, asks whether to replace it and, on No,
  // opens the chooser again.
  FileChoice SaveFile(const FileRequest& request);

  virtual TextChoice AskText(const TextRequest& request) = 0;

  // Shows the wait window at 0 %. Never null: where no window can be shown,
  // Update still handles the waiting events.
  virtual std::unique_ptr<Progress> ShowProgress(const ProgressRequest& request) = 0;

 protected:
  // One showing of the raw file chooser, returning the name as chosen.
  virtual FileChoice ChooseFile(const FileRequest& request, FileMode mode) = 0;
};

// `path` with ".ext" appended when its file name has no extension.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

// The question asked before a save replaces the existing file `path`.
MessageRequest ReplaceFileQuestion(const std::string& path);

}  // namespace quavrel::platform
