#pragma once
// Fixed-size voice table shared by the backends: a voice id packs a slot
// index with the slot's generation, so an id outlives its voice safely.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

template <class Slot>
class VoiceSlots {
 public:
  static constexpr size_t kMaxSlots = 255;

  explicit VoiceSlots(size_t count) : entries_(count) {
    assert(count <= kMaxSlots && "voice ids hold 8 bits of slot index");
  }
  size_t Capacity() const { return entries_.size(); }
  size_t ActiveCount() const { return active_; }

  // A free slot and its new id, or nullptr when all are taken.
  Slot* Acquire(VoiceId& id) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      if (e.inUse) continue;
      e.inUse = true;
      e.generation = (e.generation + 1) & 0xFFFFFFu;
      if (e.generation == 0) e.generation = 1;
      ++active_;
      id = (e.generation << 8) | static_cast<VoiceId>(i + 1);
      return &e.slot;
    }
    id = kNoVoice;
    return nullptr;
  }
  // The slot of a live voice, or nullptr for kNoVoice and stale ids.
  Slot* Find(VoiceId id) {
    size_t index = (id & 0xFFu);
    if (index == 0 || index > entries_.size()) return nullptr;
    Entry& e = entries_[index - 1];
    return e.inUse && e.generation == (id >> 8) ? &e.slot : nullptr;
  }
  const Slot* Find(VoiceId id) const { return const_cast<VoiceSlots*>(this)->Find(id); }
  void Release(VoiceId id) {
    if (!Find(id)) return;
    entries_[(id & 0xFFu) - 1].inUse = false;
    --active_;
  }
  template <class F>
  void ForEachLive(F&& f) const {
    for (const Entry& e : entries_)
      if (e.inUse) f(e.slot);
  }
  // Visits every slot, used or not (device resources live in all of them).
  template <class F>
  void ForEachSlot(F&& f) {
    for (Entry& e : entries_) f(e.slot, e.inUse);
  }

 private:
  struct Entry {
    Slot slot{};
    uint32_t generation = 0;
    bool inUse = false;
  };
  std::vector<Entry> entries_;
  size_t active_ = 0;
};

}  // namespace engine
