#pragma once
// Hands an address to the desktop's opener (xdg-open) as a single argument
// of a spawned process: no shell ever parses it.
#include <sys/types.h>

#include <string>
#include <vector>

namespace platform {

class UrlOpener {
 public:
  ~UrlOpener();
  // False for an address outside IsOpenableUrl and when the opener could
  // not be started; the opener's own verdict arrives too late to report.
  bool Open(const std::string& url);
  // Collects openers that have finished, so none lingers as a zombie.
  void Reap();

 private:
  std::vector<pid_t> children_;
};

}  // namespace platform
