#pragma once
// The folder that holds the running program file, where its data files live.

#include <filesystem>

namespace quavrel::platform {

// The folder of /proc/self/exe; empty if it cannot be read.
std::filesystem::path ProgramFolder();

// Makes ProgramFolder() the working directory, so that data files named
// without a folder are found there. False (and nothing changed) on failure.
bool EnterProgramFolder();

}  // namespace quavrel::platform
