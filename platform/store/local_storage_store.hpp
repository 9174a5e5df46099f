#pragma once
// The browser store: each entry under its own localStorage key, the entry's
// key behind a prefix ("lanecode:Rated"), its value with its type tag
// ({"type": "int", "value": 1}, store_format.hpp).
//
// Every change is written through at once, so nothing waits for a flush that
// a closing tab may never give. A write the browser refuses (quota exceeded,
// storage disabled) keeps the value in memory and is retried by Save(),
// which reports the failure. An item that cannot be read is moved to
// "lanecode-unreadable:<key>-<UTC time>" (a second one in the same second
// gets "-2" behind it), never over an earlier copy. When the storage is too
// full to take the copy, the item stays where it is and nothing is written
// over it: writes of that key are refused, and every later write and Save()
// tries to move it aside again.
#ifdef __EMSCRIPTEN__
#include <set>
#include <string>

#include "engine/kv_store.hpp"

namespace platform {

class LocalStorageStore final : public engine::MemoryStore {
 public:
  static constexpr const char* kPrefix = "lanecode:";
  static constexpr const char* kUnreadablePrefix = "lanecode-unreadable:";

  explicit LocalStorageStore(std::string prefix);

  engine::SaveResult Save() override;
  const std::string& Notice() const { return notice_; }

 protected:
  void OnEntryChanged(const std::string& key, const engine::StoreValue* value) override;
  void OnCleared() override;

 private:
  struct Aside {
    bool ok = false;
    std::string name;   // the item the copy went to (or would have)
    std::string error;  // why it could not
  };
  void Load();
  Aside KeepAside(const std::string& key, const std::string& text);
  // Moves a stuck unreadable item aside; true when none is left in the way.
  bool Unstick(const std::string& key);
  bool WriteThrough(const std::string& key);
  static bool ItemExists(const std::string& storageKey);
  void AddNotice(const std::string& text);

  std::string prefix_;
  std::set<std::string> unsynced_;  // keys whose last write was refused
  std::set<std::string> stuck_;     // unreadable items that could not be kept aside yet
  std::string lastError_;
  std::string notice_;
};

}  // namespace platform
#endif
