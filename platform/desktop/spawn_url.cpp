/*
 * Starts an opener process for an address that passes the URL policy and remembers its id without
 * waiting for it. Finished children are collected only in Reap, so it has to be called regularly.
 */
#include "platform/desktop/spawn_url.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/url_policy.hpp"

extern char** environ;

namespace platform {

pid_t SpawnXdgOpen(const std::string& url) {
  // argv takes pointers to writable characters, hence the local copies.
  std::string program = "xdg-open";
  std::string address = url;
  char* argv[] = {program.data(), address.data(), nullptr};
  pid_t pid = 0;
  // The error number is returned, not left in errno.
  int status = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (status != 0) {
    std::fprintf(stderr, "lanecode: cannot start xdg-open: %s\n", std::strerror(status));
    return -1;
  }
  return pid;
}

UrlOpener::UrlOpener() : launch_(SpawnXdgOpen) {}

UrlOpener::~UrlOpener() { Reap(); }

bool UrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url) || !launch_) return false;
  const pid_t pid = launch_(url);
  if (pid < 0) return false;
  // An id of 0 must stay out: waitpid would take it as any child in the process group.
  if (pid > 0) children_.push_back(pid);
  return true;
}

void UrlOpener::Reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status = 0;
                                   // 0 means still running, so the id stays; the id itself
                                   // (finished) or -1 (nothing to wait for) drops it.
                                   return waitpid(pid, &status, WNOHANG) != 0;
                                 }),
                  children_.end());
}

}  // namespace platform
