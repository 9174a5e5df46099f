#pragma once
// The browser store: each entry under its own localStorage key, the entry's
// key behind a prefix ("lanecode:Rated"), its value with its type tag
// ({"type": "int", "value": 1}, store_format.hpp).
//
// Every change is written through at once, so nothing waits for a flush that
// a closing tab may never give. A write the browser refuses (quota exceeded,
// storage disabled) keeps the value in memory and is retried by Save(),
// which reports the failure. Entries that cannot be read are moved under
// "lanecode-unreadable:<key>" rather than overwritten.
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
  void Load();
  bool WriteThrough(const std::string& key);
  void AddNotice(const std::string& text);

  std::string prefix_;
  std::set<std::string> unsynced_;  // keys whose last write was refused
  std::string lastError_;
  std::string notice_;
};

}  // namespace platform
#endif
