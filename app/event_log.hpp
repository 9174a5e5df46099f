#pragma once
// --event-log: one JSON line per delivered event (every event but the
// EventProcessed wrappers), in delivery order:
//   {"frame":12,"time":0.2000,"event":"CarSpawned","fields":{"Car":"Sedan(Clone)#17",...}}
// A scene object (or a component of one) is named "Name#N": its name and
// its instance number in this run, so that a log can follow one car among
// many of the same name. Numbers count up from 1 in the order the log first
// names the objects; a CarSpawned gives its car a fresh number, because a
// spawn is a new appearance on the road even for a car object that is used
// again. An object the log has named keeps its name once destroyed; one it
// never named is null then. Assets and savables keep their plain names.
// The output is byte-identical for two runs with the same seed.
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/event_bus.hpp"
#include "engine/handle.hpp"

namespace app {

// Storage handed out in order from large chunks and given back only all at
// once, when the arena goes: for tables that only ever grow.
class GrowOnlyArena {
 public:
  explicit GrowOnlyArena(size_t firstChunkBytes) : nextChunk_(firstChunkBytes) {}
  GrowOnlyArena(const GrowOnlyArena&) = delete;
  GrowOnlyArena& operator=(const GrowOnlyArena&) = delete;
  ~GrowOnlyArena() {
    for (char* chunk : chunks_) ::operator delete(chunk);
  }
  void* Allocate(size_t bytes, size_t alignment) {
    size_t at = (used_ + alignment - 1) & ~(alignment - 1);
    if (chunks_.empty() || at + bytes > chunkSize_) {
      chunkSize_ = std::max(nextChunk_, bytes + alignment);
      nextChunk_ *= 2;
      chunks_.push_back(static_cast<char*>(::operator new(chunkSize_)));
      at = 0;
    }
    used_ = at + bytes;
    return chunks_.back() + at;
  }

 private:
  std::vector<char*> chunks_;
  size_t chunkSize_ = 0;
  size_t used_ = 0;
  size_t nextChunk_;
};

template <class T>
struct ArenaAllocator {
  using value_type = T;
  explicit ArenaAllocator(GrowOnlyArena* a) : arena(a) {}
  template <class U>
  ArenaAllocator(const ArenaAllocator<U>& other) : arena(other.arena) {}  // NOLINT: rebinding
  T* allocate(size_t n) { return static_cast<T*>(arena->Allocate(n * sizeof(T), alignof(T))); }
  void deallocate(T*, size_t) {}
  template <class U>
  bool operator==(const ArenaAllocator<U>& other) const {
    return arena == other.arena;
  }
  GrowOnlyArena* arena;
};

class EventLog {
 public:
  // Opens the file for writing ("-" is standard output, which a web page
  // reads line by line); false (with the reason) when it cannot.
  bool Open(const std::string& path, std::string& error);
  ~EventLog();
  // Flushes and closes the file; false when any line could not be written.
  bool Close();
  size_t Lines() const { return lines_; }
  // Formats one event as the line the log holds (without the newline),
  // numbering the objects it names. The text is the log's buffer, valid
  // until the next line.
  const std::string& FormatLine(const Ondrel::AbstractEvent& event, long long frame, double time);
  bool Failed() const { return failed_; }

  // How the log names the object behind this id, numbering it when it is
  // new; false for an id it cannot name (destroyed before it was named).
  bool NameOf(engine::ObjectId id, std::string& out);

 private:
  static constexpr size_t kFileBufferBytes = 64 * 1024;
  static constexpr size_t kLineBytes = 1024;
  static constexpr size_t kNameBytes = 64;
  // The names kept grow with every object the run shows (a pooled car is a
  // new id at each spawn): room for about as many as a few hundred levels
  // name, taken at once, so that naming one allocates nothing in play.
  static constexpr size_t kExpectedObjects = size_t{1} << 16;
  static constexpr size_t kNameArenaBytes = size_t{4} << 20;
  static constexpr size_t kExpectedNames = 512;
  struct Named {
    uint32_t name = UINT32_MAX;  // in names_
    uint32_t number = 0;         // 0: not a scene object, named plainly
  };
  static uint64_t Key(engine::ObjectId id) { return (uint64_t{id.index} << 32) | id.generation; }
  Named& Record(const engine::Tracked& object);
  // The index of this name in names_, added when new (names repeat: a few
  // dozen templates and interface objects).
  uint32_t Intern(std::string_view name);
  std::string_view NameAt(uint32_t index) const {
    return std::string_view(nameText_).substr(names_[index].first, names_[index].second);
  }
  void Renumber(engine::ObjectId id);
  static void OnDelivery(void* self, const Ondrel::AbstractEvent& e);
  // The scene object each named id belongs to, and each scene object's name,
  // in an arena that is released with the log (entries are never erased).
  template <class V>
  using Table = std::unordered_map<uint64_t, V, std::hash<uint64_t>, std::equal_to<uint64_t>,
                                   ArenaAllocator<std::pair<const uint64_t, V>>>;
  GrowOnlyArena arena_{kNameArenaBytes};
  Table<uint64_t> owners_{Table<uint64_t>::allocator_type(&arena_)};
  Table<Named> named_{Table<Named>::allocator_type(&arena_)};
  std::vector<std::pair<uint32_t, uint32_t>> names_;  // where each name is in nameText_
  std::string nameText_;
  std::string line_;        // the line being written, kept for its capacity
  std::string objectName_;  // an object's name while a line is built
  uint32_t nextNumber_ = 1;
  std::unique_ptr<char[]> buffer_;  // the file's, until it is closed
  std::FILE* file_ = nullptr;
  bool ownsFile_ = false;
  bool observing_ = false;
  size_t lines_ = 0;
  bool failed_ = false;
};

}  // namespace app
