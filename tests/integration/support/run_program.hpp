#pragma once
// Runs the game program (LANECODE_PROGRAM, defined by the test's build) with
// these arguments, without a shell in between; returns its exit status, or
// -1 when it could not be started or did not exit normally. Its standard
// error goes to stderrPath when one is given.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

inline int RunProgram(const std::vector<std::string>& args, const std::string& stderrPath = "") {
  std::vector<char*> argv;
  std::string program = LANECODE_PROGRAM;
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!stderrPath.empty())
    posix_spawn_file_actions_addopen(&actions, 2, stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

// A run of the program kept within bounds: an address-space limit (none when
// zero, as under AddressSanitizer, which reserves terabytes), a wall-clock
// limit after which it is killed, extra environment settings, and its output
// in files.
struct RunBounds {
  long long memoryBytes = 0;
  double seconds = 60;
  std::vector<std::pair<std::string, std::string>> environment;  // set ("" value: removed) for the run
  std::string stdoutPath = "/dev/null";
  std::string stderrPath = "/dev/null";
};

struct RunOutcome {
  int status = -1;  // the exit status, when it exited
  bool timedOut = false;
  int signal = 0;  // the signal that ended it, if one did
};

inline RunOutcome RunProgramWithin(const std::vector<std::string>& args, const RunBounds& bounds) {
  std::vector<std::string> copies = args;
  std::string program = LANECODE_PROGRAM;
  std::vector<char*> argv{program.data()};
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  RunOutcome outcome;
  const pid_t pid = fork();
  if (pid < 0) return outcome;
  if (pid == 0) {
    for (const auto& [name, value] : bounds.environment) {
      if (value.empty())
        unsetenv(name.c_str());
      else
        setenv(name.c_str(), value.c_str(), 1);
    }
    if (bounds.memoryBytes > 0) {
      const rlimit limit{static_cast<rlim_t>(bounds.memoryBytes), static_cast<rlim_t>(bounds.memoryBytes)};
      setrlimit(RLIMIT_AS, &limit);
    }
    const int out = open(bounds.stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(bounds.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double elapsed = static_cast<double>(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) * 1e-9;
    if (elapsed > bounds.seconds) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      outcome.timedOut = true;
      return outcome;
    }
    const timespec nap{0, 5 * 1000 * 1000};
    nanosleep(&nap, nullptr);
  }
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}
