#pragma once
// The game run as a separate process, as a script would run it: argv without a shell, its
// standard output read line by line.
#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace soak_test {

class Child {
 public:
  // Starts the game with args; its standard error goes to /dev/null, or is read with its
  // output when withErrors is set.
  explicit Child(const std::vector<std::string>& args, bool withErrors = false);
  // The same, with the child's address space and processor time bounded (0: no bound); a
  // child past either is killed by the kernel.
  Child(const std::vector<std::string>& args, bool withErrors, unsigned long long maxAddressBytes, int maxCpuSeconds);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The next whole line of output; false at the end of the output. Throws, after killing the
  // game, when no whole line comes within silence.
  bool readLine(std::string& line, std::chrono::seconds silence = std::chrono::minutes(5));
  // Whole lines that have arrived within timeoutMs, appended to lines; false at the end.
  bool readAvailable(std::vector<std::string>& lines, int timeoutMs);
  void kill();                                      // SIGKILL
  int wait();                                       // exit code, or 128 + signal
  long maxResidentKb() const { return maxRssKb_; }  // after wait(): the child's peak memory
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  std::string buffer_;
  bool ended_ = false, reaped_ = false;
  int status_ = 0;
  long maxRssKb_ = 0;
};

// Runs the game to its end and gives its output lines and exit code.
struct Run {
  std::vector<std::string> lines;
  int exitCode = -1;
};
Run runGame(const std::vector<std::string>& args, bool withErrors = false);

std::string gameExecutable();

}  // namespace soak_test
