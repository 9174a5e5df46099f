/*
 * Typed reads fall back to the caller's default unless the entry holds exactly the type asked for;
 * nothing is converted. Writes go through Set, or through SetString's in-place path, and both drop
 * a write that changes nothing. A real change alters the map first, then raises the dirty flag,
 * then calls the hook, so a derived store finds the new state already in place.
 */
#include "engine/kv_store.hpp"

#include <cstring>

namespace engine {

bool MemoryStore::HasKey(const std::string& key) const { return entries_.find(key) != entries_.end(); }

int32_t MemoryStore::GetInt(const std::string& key, int32_t defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float MemoryStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void MemoryStore::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void MemoryStore::SetFloat(const std::string& key, float value) { Set(key, value); }
// A string that replaces a string is copied into the entry's own storage,
// so rewriting a document of about the same size allocates nothing.
void MemoryStore::SetString(const std::string& key, const std::string& value) {
  auto it = entries_.find(key);
  std::string* current = it == entries_.end() ? nullptr : std::get_if<std::string>(&it->second);
  // An absent key or an entry of another type has no string storage to reuse, so Set inserts or
  // replaces the whole value.
  if (!current) return Set(key, value);
  if (*current == value) return;
  // Room for it to grow: a document grows a little with each change.
  if (current->capacity() < value.size()) current->reserve(2 * value.size());
  current->assign(value);
  dirty_ = true;
  OnEntryChanged(key, &it->second);
}

namespace {
// Bitwise for floats, so that NaN equals itself and -0 differs from 0.
bool SameValue(const StoreValue& a, const StoreValue& b) {
  // The integer 1 and the float 1.0 count as different, so a write that only changes the type
  // still goes through.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    const float fb = std::get<float>(b);
    // With == a stored NaN would look changed at each rewrite and dirty the store for nothing.
    return std::memcmp(fa, &fb, sizeof(float)) == 0;
  }
  return a == b;
}
}  // namespace

void MemoryStore::Set(const std::string& key, StoreValue value) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (SameValue(it->second, value)) return;
    it->second = std::move(value);
  } else {
    it = entries_.emplace(key, std::move(value)).first;
  }
  dirty_ = true;
  OnEntryChanged(key, &it->second);
}

void MemoryStore::DeleteKey(const std::string& key) {
  auto it = entries_.find(key);
  // Deleting an absent key is no change: it neither dirties the store nor reaches the hook.
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
  OnEntryChanged(key, nullptr);
}

void MemoryStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
  OnCleared();
}

SaveResult MemoryStore::Save() {
  dirty_ = false;
  return SaveResult::Success();
}

void MemoryStore::OnEntryChanged(const std::string&, const StoreValue*) {}
void MemoryStore::OnCleared() {}

}  // namespace engine
