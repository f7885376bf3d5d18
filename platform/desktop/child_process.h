#pragma once
// A helper program run without a shell, with its output and error output
// collected, for event loops that poll it rather than wait for it.

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace quavrel::platform {

// The full path of `program` found on PATH, or empty.
std::string FindOnPath(const std::string& program);

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();  // ends a child still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts argv[0] (searched on PATH) with the other arguments. Standard
  // input is /dev/null, or with `withInput` a channel that WriteInput feeds.
  // False if it could not be started.
  bool Start(const std::vector<std::string>& argv, bool withInput = false);
  // Sends text to the child's standard input without waiting; false when it
  // could not take it (no input channel, the child is gone or not reading).
  bool WriteInput(std::string_view text);
  void CloseInput();

  // Collects output; true once the child has ended.
  bool Poll();
  // Ends the child (SIGTERM, then SIGKILL) and waits for it.
  void Terminate();

  bool Exited() const { return exited_; }
  // The exit code, or -1 when it ended through a signal.
  int ExitCode() const { return exitCode_; }
  const std::string& Output() const { return output_; }
  const std::string& ErrorOutput() const { return errorOutput_; }

 private:
  void Drain();
  void Reap(int status);
  void CloseFds();

  pid_t pid_ = -1;
  int outFd_ = -1;
  int errFd_ = -1;
  int inFd_ = -1;  // our end of the child's standard input, with `withInput`
  bool exited_ = false;
  int exitCode_ = -1;
  std::string output_;
  std::string errorOutput_;
};

}  // namespace quavrel::platform
