#pragma once
// A savable holding a map, stored as the member "Dictionary" (one JSON member
// per pair, the key as its name). Pairs keep their insertion order, which is
// the order the document lists them in; the maps are small (a collection of
// a few dozen ids), so lookups scan.
#include <algorithm>
#include <cassert>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "save/savable.hpp"

namespace SaveSystem::Internal {

inline std::string KeyToText(const std::string& key) { return key; }
inline std::string KeyToText(int32_t key) { return std::to_string(key); }
inline bool KeyFromText(const std::string& text, std::string& key) {
  key = text;
  return true;
}
inline bool KeyFromText(const std::string& text, int32_t& key) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, key);
  return ec == std::errc() && ptr == end;
}

}  // namespace SaveSystem::Internal

template <class TKey, class TValue>
class DictionarySavable : public Savable {
 public:
  bool TryGetValue(const TKey& key, TValue& value) const {
    auto it = Find(key);
    if (it == dictionary.end()) return false;
    value = it->second;
    return true;
  }
  bool ContainsKey(const TKey& key) const { return Find(key) != dictionary.end(); }
  size_t Count() const { return dictionary.size(); }

  std::vector<SaveSystem::Internal::NamedMember> StoredMembers() override {
    SaveSystem::Internal::StoredMap map;
    map.reserve(dictionary.size());
    for (const auto& [key, value] : dictionary)
      map.emplace_back(SaveSystem::Internal::KeyToText(key), SaveSystem::Internal::ToStored(value));
    std::vector<SaveSystem::Internal::NamedMember> members;
    members.push_back({kDictionaryMember, std::move(map)});
    return members;
  }

  bool HasStoredMember(std::string_view name) const override { return name == kDictionaryMember; }

  bool RestoreMember(std::string_view name, const SaveSystem::Internal::StoredMember& stored) override {
    if (name != kDictionaryMember) return true;
    const auto* map = std::get_if<SaveSystem::Internal::StoredMap>(&stored);
    if (!map) return false;
    std::vector<std::pair<TKey, TValue>> restored;
    for (const auto& [text, scalar] : *map) {
      std::pair<TKey, TValue> pair;
      if (!SaveSystem::Internal::KeyFromText(text, pair.first)) return false;
      if (!SaveSystem::Internal::FromStored(scalar, pair.second)) return false;
      // Two texts can name one key ("1" and "01"); the later pair wins, as in JSON.
      auto same = std::find_if(restored.begin(), restored.end(), [&](const auto& p) { return p.first == pair.first; });
      if (same != restored.end())
        same->second = std::move(pair.second);
      else
        restored.push_back(std::move(pair));
    }
    dictionary = std::move(restored);
    return true;
  }

 protected:
  DictionarySavable() = default;

  // Adding a key that is present is the caller's mistake: callers check first.
  void Add(const TKey& key, TValue value) {
    assert(!ContainsKey(key) && "DictionarySavable::Add: the key is already present");
    if (ContainsKey(key)) return;
    dictionary.emplace_back(key, std::move(value));
    PublishChanged();
  }

  // Publishes the change whether or not the key was present.
  void Remove(const TKey& key) {
    auto it = Find(key);
    if (it != dictionary.end()) dictionary.erase(it);
    PublishChanged();
  }

  std::vector<std::pair<TKey, TValue>> dictionary;

 private:
  static constexpr std::string_view kDictionaryMember = "Dictionary";

  auto Find(const TKey& key) const {
    return std::find_if(dictionary.begin(), dictionary.end(), [&](const auto& p) { return p.first == key; });
  }
};
