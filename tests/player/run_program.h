// Runs a program as a child process and collects what it wrote, for tests of command-line
// tools. No shell is involved: the arguments go to execve as they are.
#pragma once

#include <string>
#include <vector>

namespace quavrel::test {

struct ProgramResult {
  int status = -1;     // exit status, or 128 + signal number when killed
  std::string out;     // standard output
  std::string err;     // standard error
  double seconds = 0;  // wall-clock time it ran
};

struct RunOptions {
  std::vector<std::string> environment;  // extra NAME=VALUE entries
  int interruptAfterMs = -1;             // send SIGINT after this long (-1: never)
};

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const RunOptions& options = {});

}  // namespace quavrel::test
