/*
 * Runs one background thread that writes the newest submitted text through a callback. Submit()
 * swaps text in under the mutex, Run() swaps it out, and the outcome stays in finished_ until it
 * is taken or a later write replaces it. One condition variable signals both new work and
 * completion, so each waiter tests its own condition.
 */
#include "platform/store/store_writer.hpp"

#include <utility>

namespace platform {

StoreWriter::StoreWriter(WriteFile write) : write_(std::move(write)), thread_([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void StoreWriter::Submit(std::string& text, uint64_t version) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.swap(text);
    waitingVersion_ = version;
    hasWaiting_ = true;
  }
  changed_.notify_all();
}

void StoreWriter::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return !busy_ && !hasWaiting_; });
}

std::optional<StoreWriter::Finished> StoreWriter::TakeFinished() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::exchange(finished_, std::nullopt);
}

void StoreWriter::Run() {
  std::string text;  // the text being written, outside the lock
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return hasWaiting_ || stopping_; });
    if (!hasWaiting_) return;  // stopping with nothing left to write
    text.swap(waiting_);
    const uint64_t version = waitingVersion_;
    hasWaiting_ = false;
    busy_ = true;
    // The write runs unlocked so that Submit() need not wait for it; busy_ keeps WaitIdle()
    // waiting meanwhile.
    lock.unlock();
    engine::SaveResult result = write_(text);
    lock.lock();
    busy_ = false;
    finished_ = Finished{version, std::move(result)};
    changed_.notify_all();
  }
}

}  // namespace platform
