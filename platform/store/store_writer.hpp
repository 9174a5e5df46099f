#pragma once
// Writes store files on a thread of its own, so that a save costs the frame
// nothing but handing over the text. At most one write is in flight and one
// waits behind it; a newer text replaces the waiting one (every text holds
// the whole store, so the older has nothing the newer lacks). The writer's
// buffers are handed back and forth and keep their storage.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/kv_store.hpp"

namespace platform {

class StoreWriter {
 public:
  // Writes one whole store file; runs on the writer's thread.
  using WriteFile = std::function<engine::SaveResult(const std::string& text)>;
  struct Finished {
    uint64_t version;  // of the store the text was made from
    engine::SaveResult result;
  };

  explicit StoreWriter(WriteFile write);
  // Writes what waits, then stops.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  // Swaps text with the writer's spare buffer: text comes back holding an
  // older text (or nothing), with its storage for the next one.
  void Submit(std::string& text, uint64_t version);
  // Returns once nothing is in flight or waiting.
  void WaitIdle();
  // The newest write finished since the last call, if any.
  std::optional<Finished> TakeFinished();

 private:
  void Run();

  WriteFile write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string waiting_;  // the next text to write, valid while hasWaiting_
  uint64_t waitingVersion_ = 0;
  bool hasWaiting_ = false;
  bool busy_ = false;
  bool stopping_ = false;
  std::optional<Finished> finished_;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace platform
