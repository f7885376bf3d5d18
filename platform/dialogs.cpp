#include "platform/dialogs.h"

#include <filesystem>
#include <system_error>

namespace quavrel::platform {

namespace {

bool FileExists(const std::string& path) {
  std::error_code error;
  // With the error_code form a failed lookup counts as no such file instead of throwing.
  return std::filesystem::exists(path, error);
}

// An existing file that is neither a regular file nor a folder.
bool IsSpecialFile(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  return !error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
         !std::filesystem::is_directory(status);
}

}  // namespace

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  std::string ext = extension;
  if (!ext.empty() && ext.front() == '.') ext.erase(0, 1);
  if (ext.empty() || path.empty() || path.back() == '/') return path;
  // Dots in folder names are skipped: with "wav", "/a.b/song" becomes "/a.b/song.wav", while
  // "song." stays as it is.
  const size_t nameStart = path.find_last_of('/') + 1;  // npos + 1 == 0
  const size_t dot = path.find('.', nameStart + 1);     // a leading dot is no extension
  if (dot != std::string::npos) return path;
  return path + "." + ext;
}

MessageRequest ReplaceFileQuestion(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  return {"Confirm Save As", name + " already exists.\nDo you want to replace it?",
          MessageIcon::Warning, MessageButtons::YesNo};
}

FileChoice Dialogs::OpenFile(const FileRequest& request) {
  return ChooseFile(request, FileMode::Open);
}

FileChoice Dialogs::SaveFile(const FileRequest& request) {
  FileRequest current = request;
  for (;;) {
    FileChoice choice = ChooseFile(current, FileMode::Save);
    if (choice.status != DialogStatus::Ok) return choice;
    // A device or a FIFO chosen by name (/dev/full, a pipe) is written as it
    // is: it takes no extension and replaces nothing.
    if (IsSpecialFile(choice.path)) return choice;
    choice.path = WithDefaultExtension(choice.path, request.defaultExtension);
    if (!FileExists(choice.path)) return choice;
    switch (ShowMessage(ReplaceFileQuestion(choice.path))) {
      case MessageAnswer::Yes:
        return choice;
      case MessageAnswer::Failed:
        return {DialogStatus::Failed, {}};
      default:
        current.initialPath = choice.path;  // choose again, starting from the same name
        break;
    }
  }
}

}  // namespace quavrel::platform
