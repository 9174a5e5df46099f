#pragma once
// The analytics log of the browser: a bounded queue of lines kept in one
// text slot (one localStorage item), newline-separated, oldest first. It
// holds at most maxLines lines and maxBytes bytes; lines beyond either bound
// drop the oldest. When the storage refuses a write for its quota (which the
// queue shares with the saved game), the oldest half of the stored lines goes
// and the write is tried again, down to no stored line at all; only then is
// the batch refused as Full.
#include <cstddef>
#include <string>

#include "engine/append_log.hpp"
#include "platform/analytics/text_slot.hpp"

namespace platform {

class StoredLineQueue final : public engine::AppendLog {
 public:
  struct Limits {
    size_t maxLines = 500;
    size_t maxBytes = 256 * 1024;
  };

  StoredLineQueue(TextSlot& slot, Limits limits) : slot_(slot), limits_(limits) {}

  engine::AppendResult Append(std::span<const std::string> lines) override;
  std::string Where() const override { return slot_.Name(); }

 private:
  TextSlot& slot_;
  Limits limits_;
};

}  // namespace platform
