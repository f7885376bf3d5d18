/*
 * Starts a program with fork and execve, gathers its standard output and standard error through
 * two pipes, and turns the way it ended into one status number. RunProgram prepares the argument
 * and environment arrays, forks, and hands the pipes' read ends to Collect, which fills the
 * result's text. The wait for the child comes after the reading, because a child that fills a pipe
 * would block until somebody empties it.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

extern char** environ;

namespace quavrel::test {
namespace {

// The pointers lead into `strings`, which must stay alive and unchanged while they are in use.
// execve finds the end of an array by the closing null.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (auto& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

// Reads both pipes until they close (or `deadline` passes), sending SIGINT once when due.
void Collect(int outFd, int errFd, pid_t child, const RunOptions& options, ProgramResult& r) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  bool interrupted = false;
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&r.out, &r.err};
  int open = 2;
  while (open > 0) {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (!interrupted && options.interruptAfterMs >= 0 && elapsed >= options.interruptAfterMs) {
      kill(child, SIGINT);
      interrupted = true;
    }
    if (elapsed > 60000) {  // a hung child must not hang the test run
      kill(child, SIGKILL);
      break;
    }
    // The 20 ms limit brings the loop back to the time checks above even when the child writes
    // nothing.
    if (poll(fds, 2, 20) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
      char buffer[65536];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<size_t>(n));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const RunOptions& options) {
  ProgramResult r;
  int out[2], err[2];
  if (pipe(out) != 0 || pipe(err) != 0) return r;
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.insert(env.end(), options.environment.begin(), options.environment.end());
  auto argvPointers = Pointers(argv);
  auto envPointers = Pointers(env);

  const auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(out[0]), close(out[1]), close(err[0]), close(err[1]);
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    execve(program.c_str(), argvPointers.data(), envPointers.data());
    _exit(127);
  }
  // While the parent holds a write end open, read never reports end of file and Collect would wait
  // out its deadline.
  close(out[1]);
  close(err[1]);
  Collect(out[0], err[0], child, options, r);
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by SIGINT (2) gives 130; a failed execve gives 127.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return r;
}

}  // namespace quavrel::test
