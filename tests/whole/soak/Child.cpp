/*
 * Starts the game on the far end of a pipe and turns the bytes that come back into whole lines.
 * The constructor forks and keeps the read end. readLine and readAvailable both draw on buffer_,
 * so either can carry on where the other stopped, and ended_ tells them the pipe is finished. wait
 * collects the exit status once and remembers it, and the destructor kills and collects a child
 * that nobody waited for.
 */
#include "tests/whole/soak/Child.h"

#include <fcntl.h>
#include <poll.h>

#include <cerrno>
#include <stdexcept>

namespace soak_test {

std::string gameExecutable() { return CC_GAME_EXE; }

Child::Child(const std::vector<std::string>& args, bool withErrors) : Child(args, withErrors, 0, 0) {}

Child::Child(const std::vector<std::string>& args, bool withErrors, unsigned long long maxAddressBytes,
             int maxCpuSeconds) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> argv = args;
  argv.insert(argv.begin(), gameExecutable());
  std::vector<char*> cargs;
  // The pointers lead into argv's strings, so argv must not change from here until execv.
  for (std::string& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(fds[1], STDOUT_FILENO);
    const int null = withErrors ? -1 : open("/dev/null", O_WRONLY);
    if (withErrors) dup2(fds[1], STDERR_FILENO);
    if (null >= 0) dup2(null, STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    if (maxAddressBytes > 0) {
      const rlimit memory{maxAddressBytes, maxAddressBytes};
      setrlimit(RLIMIT_AS, &memory);
    }
    if (maxCpuSeconds > 0) {
      const rlimit cpu{static_cast<rlim_t>(maxCpuSeconds), static_cast<rlim_t>(maxCpuSeconds)};
      setrlimit(RLIMIT_CPU, &cpu);
    }
    execv(cargs[0], cargs.data());
    // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and wait() then gives 127.
    _exit(127);
  }
  // While the parent held this write end open, read would never report the end of the output.
  close(fds[1]);
  out_ = fds[0];
}

Child::~Child() {
  if (!reaped_) {
    kill();
    wait();
  }
  if (out_ >= 0) close(out_);
}

bool Child::readAvailable(std::vector<std::string>& lines, int timeoutMs) {
  if (ended_) return false;
  pollfd p{out_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) > 0) {
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) return true;
      ended_ = true;
    } else {
      buffer_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  // After "ab\ncd" this hands over "ab" and keeps "cd" for the next call; a last piece without a
  // newline is never handed over.
  for (std::size_t nl; (nl = buffer_.find('\n')) != std::string::npos;) {
    lines.push_back(buffer_.substr(0, nl));
    buffer_.erase(0, nl + 1);
  }
  return !ended_;
}

bool Child::readLine(std::string& line, std::chrono::seconds silence) {
  // One deadline for the whole line: bytes that arrive without a newline do not extend it.
  const auto giveUp = std::chrono::steady_clock::now() + silence;
  while (true) {
    const std::size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return true;
    }
    if (ended_) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
    pollfd p{out_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0) {
      // A game that hangs must fail its test, not hold up the whole suite.
      kill();
      throw std::runtime_error("the game printed no whole line for " + std::to_string(silence.count()) +
                               " s and was killed");
    }
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ended_ = true;
    else
      buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

void Child::kill() {
  if (!reaped_ && pid_ > 0) ::kill(pid_, SIGKILL);
}

int Child::wait() {
  if (!reaped_) {
    rusage usage{};
    while (wait4(pid_, &status_, 0, &usage) < 0 && errno == EINTR) {
    }
    maxRssKb_ = usage.ru_maxrss;
    // From here the system may give the process number to another process, so kill() does nothing
    // once this is set.
    reaped_ = true;
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // A child ended by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

Run runGame(const std::vector<std::string>& args, bool withErrors) {
  Child child(args, withErrors);
  Run run;
  // Output is read to its end before waiting, since a child blocked on a full pipe would never
  // exit.
  for (std::string line; child.readLine(line);) run.lines.push_back(line);
  run.exitCode = child.wait();
  return run;
}

}  // namespace soak_test
