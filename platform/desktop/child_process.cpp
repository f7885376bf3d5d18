/*
 * Runs a helper through posix_spawnp and gathers its two output streams from non-blocking pipes,
 * so that an event loop can look in without waiting on a read. Start sets up the descriptors,
 * repeated Poll calls drain them and check for the end, and Reap drains once more, records the
 * exit code and closes them. An object runs one child: after a successful Start pid_ stays set and
 * further starts are refused.
 */
#include "platform/desktop/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace quavrel::platform {

namespace {

// Reads until nothing is left, so `fd` must be non-blocking; otherwise the last read would wait
// for the child to write more.
void AppendAvailable(int fd, std::string& out) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;  // EAGAIN, end of file or error
    }
  }
}

// Only the read end is made non-blocking; the child gets the write end as an ordinary blocking
// stream.
bool MakePipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  return true;
}

}  // namespace

std::string FindOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path || program.empty() || program.find('/') != std::string::npos) return {};
  std::string dirs = path;
  size_t start = 0;
  // An empty entry means the current directory. With "/bin:" the second round starts at 5, equal
  // to the size, and tries "."; hence <= and not <.
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = end > start ? dirs.substr(start, end - start) : ".";
    const std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exited_) Terminate();
  CloseFds();
}

bool ChildProcess::Start(const std::vector<std::string>& argv, bool withInput) {
  if (argv.empty() || pid_ > 0) return false;
  int out[2], err[2];
  // The input is a socket pair, not a pipe: a send to a child that has gone
  // fails with EPIPE (MSG_NOSIGNAL) instead of raising SIGPIPE in the program.
  int in[2] = {-1, -1};
  if (withInput && socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) return false;
  if (!MakePipe(out)) {
    if (withInput) {
      close(in[0]);
      close(in[1]);
    }
    return false;
  }
  if (!MakePipe(err)) {
    close(out[0]);
    close(out[1]);
    if (withInput) {
      close(in[0]);
      close(in[1]);
    }
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (withInput) posix_spawn_file_actions_adddup2(&actions, in[1], 0);
  else posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  // A child inherits the caller's blocked signals; with SIGTERM among them, Terminate's first
  // signal would stay pending.
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int spawned = posix_spawnp(&pid_, args[0], &actions, &attributes, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(out[1]);
  close(err[1]);
  outFd_ = out[0];
  errFd_ = err[0];
  if (withInput) {
    // While a copy of the child's end stayed open here, sends would not fail once the child has
    // gone.
    close(in[1]);
    inFd_ = in[0];
    fcntl(inFd_, F_SETFL, fcntl(inFd_, F_GETFL) | O_NONBLOCK);
  }
  if (spawned != 0) {
    // A failed spawn may leave any value in pid_; -1 lets Start be tried again.
    pid_ = -1;
    CloseFds();
    return false;
  }
  return true;
}

bool ChildProcess::WriteInput(std::string_view text) {
  if (inFd_ < 0) return false;
  while (!text.empty()) {
    const ssize_t n = send(inFd_, text.data(), text.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // Part of the text may have been sent by then, so sending it all again could repeat its
    // beginning.
    if (n <= 0) return false;  // gone, or its input is full (it is not reading)
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void ChildProcess::CloseInput() {
  if (inFd_ >= 0) close(inFd_);
  inFd_ = -1;
}

void ChildProcess::Drain() {
  if (outFd_ >= 0) AppendAvailable(outFd_, output_);
  if (errFd_ >= 0) AppendAvailable(errFd_, errorOutput_);
}

void ChildProcess::Reap(int status) {
  Drain();  // whatever it wrote before ending
  exited_ = true;
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  CloseFds();
}

bool ChildProcess::Poll() {
  // Also true for a child that was never started.
  if (exited_ || pid_ <= 0) return true;
  Drain();
  int status = 0;
  const pid_t done = waitpid(pid_, &status, WNOHANG);
  if (done == pid_) {
    Reap(status);
  } else if (done < 0 && errno != EINTR) {
    // exitCode_ keeps its -1 here, as no status was obtained.
    exited_ = true;  // not our child any more; nothing to wait for
    CloseFds();
  }
  return exited_;
}

void ChildProcess::Terminate() {
  // Once reaped, the pid may belong to another process, so it must not be signalled.
  if (exited_ || pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  for (int i = 0; i < 100; ++i) {  // up to a second for a clean end
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      Reap(status);
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  Reap(status);
}

void ChildProcess::CloseFds() {
  CloseInput();
  if (outFd_ >= 0) close(outFd_);
  if (errFd_ >= 0) close(errFd_);
  outFd_ = errFd_ = -1;
}

}  // namespace quavrel::platform
