/*
 * Keeps the latest flush outcome beside the one last reported, all behind one mutex. Record
 * overwrites the outcome, and TakeNews compares the two and reports a difference once.
 */
#include "save/persistence_status.hpp"

#include <mutex>

namespace save {
namespace {

struct State {
  std::mutex mutex;
  bool failed = false;
  bool heardFailed = false;  // what the player was last told
  std::string error;
};

State& Shared() {
  static auto* state = new State();  // written by the final flush at exit
  return *state;
}

}  // namespace

void PersistenceStatus::Record(const engine::SaveResult& result) {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.failed = !result.Ok();
  s.error = s.failed ? result.Error() : std::string();
}

bool PersistenceStatus::LastWriteFailed() {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.failed;
}

std::string PersistenceStatus::LastError() {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.error;
}

PersistenceStatus::News PersistenceStatus::TakeNews() {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  News news;
  // A failure followed by a success between two calls leaves both flags false, so nothing is
  // reported; repeated failures are likewise reported once.
  if (s.failed == s.heardFailed) return news;
  s.heardFailed = s.failed;
  news.kind = s.failed ? NewsKind::Failed : NewsKind::Recovered;
  // Empty for Recovered, since Record clears the text on success.
  news.error = s.error;
  return news;
}

void PersistenceStatus::Reset() {
  State& s = Shared();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.failed = false;
  s.heardFailed = false;
  s.error.clear();
}

}  // namespace save
