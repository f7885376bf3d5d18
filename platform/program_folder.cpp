/*
 * Resolves the /proc/self/exe link to find the program's folder, using the error_code overloads so
 * that a failed call yields a result instead of an exception.
 */
#include "platform/program_folder.h"

#include <system_error>

namespace quavrel::platform {

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !program.is_absolute()) return {};
  return program.parent_path();
}

bool EnterProgramFolder() {
  const std::filesystem::path folder = ProgramFolder();
  if (folder.empty()) return false;
  std::error_code error;
  std::filesystem::current_path(folder, error);
  return !error;
}

}  // namespace quavrel::platform
