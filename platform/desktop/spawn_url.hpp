#pragma once
// Hands an address to the desktop's opener (xdg-open) as a single argument
// of a spawned process: no shell ever parses it.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  // Starts the program that opens an address already checked by
  // IsOpenableUrl: the id of the started process (0 when none is left to
  // collect), or -1 when nothing could be started.
  using Launcher = std::function<pid_t(const std::string& address)>;

  // The desktop's opener, or another launcher (a test's) behind the same
  // policy.
  UrlOpener();
  explicit UrlOpener(Launcher launcher) : launch_(std::move(launcher)) {}
  ~UrlOpener();
  // False for an address outside IsOpenableUrl and when the opener could
  // not be started; the opener's own verdict arrives too late to report.
  bool Open(const std::string& url);
  // Collects openers that have finished, so none lingers as a zombie.
  void Reap();

 private:
  Launcher launch_;
  std::vector<pid_t> children_;
};

// Spawns xdg-open with the address as its one argument.
pid_t SpawnXdgOpen(const std::string& address);

}  // namespace platform
