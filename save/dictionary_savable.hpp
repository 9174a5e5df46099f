#pragma once
// A savable holding a map, stored as the member "Dictionary" (one JSON member
// per pair, the key as its name). Pairs keep their insertion order, which is
// the order the document lists them in; an index beside them keeps look-ups
// constant, whatever a document holds (a damaged one may list 100,000 ids).
#include <array>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "save/savable.hpp"

namespace SaveSystem::Internal {

// The text of a key; an integer is written into the caller's buffer.
inline std::string_view KeyToText(const std::string& key, std::array<char, 16>&) { return key; }
inline std::string_view KeyToText(int32_t key, std::array<char, 16>& buffer) {
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), key);
  return std::string_view(buffer.data(), static_cast<size_t>(written.ptr - buffer.data()));
}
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
    auto it = index.find(key);
    if (it == index.end()) return false;
    value = dictionary[it->second].second;
    return true;
  }
  bool ContainsKey(const TKey& key) const { return index.count(key) != 0; }
  size_t Count() const { return dictionary.size(); }

  void WriteMembers(SaveSystem::Internal::MemberWriter& out) override {
    std::array<char, 16> keyText;
    out.BeginMap(kDictionaryMember);
    for (const auto& [key, value] : dictionary)
      out.MapItem(SaveSystem::Internal::KeyToText(key, keyText), SaveSystem::Internal::ViewOf(value));
    out.EndMap();
  }

  bool HasStoredMember(std::string_view name) const override { return name == kDictionaryMember; }

  // A pair whose key or value is of the wrong kind is left out alone (and
  // counted in dropped); the member as a whole is refused only when it is
  // not a map.
  bool RestoreMember(std::string_view name, const SaveSystem::Internal::StoredMember& stored,
                     size_t& dropped) override {
    if (name != kDictionaryMember) return true;
    const auto* map = std::get_if<SaveSystem::Internal::StoredMap>(&stored);
    if (!map) return false;
    std::vector<std::pair<TKey, TValue>> restored;
    std::unordered_map<TKey, size_t> positions;
    restored.reserve(map->size());
    for (const auto& [text, scalar] : *map) {
      std::pair<TKey, TValue> pair;
      if (!SaveSystem::Internal::KeyFromText(text, pair.first) ||
          !SaveSystem::Internal::FromStored(scalar, pair.second)) {
        ++dropped;
        continue;
      }
      // Two texts can name one key ("1" and "01"); the later pair wins, as in JSON.
      auto [at, fresh] = positions.emplace(pair.first, restored.size());
      if (fresh)
        restored.push_back(std::move(pair));
      else
        restored[at->second].second = std::move(pair.second);
    }
    dictionary = std::move(restored);
    index = std::move(positions);
    return true;
  }

 protected:
  DictionarySavable() = default;

  // Adding a key that is present is the caller's mistake: callers check first.
  void Add(const TKey& key, TValue value) {
    assert(!ContainsKey(key) && "DictionarySavable::Add: the key is already present");
    if (!index.emplace(key, dictionary.size()).second) return;
    dictionary.emplace_back(key, std::move(value));
    PublishChanged();
  }

  // Publishes the change whether or not the key was present.
  void Remove(const TKey& key) {
    auto it = index.find(key);
    if (it != index.end()) {
      const size_t at = it->second;
      dictionary.erase(dictionary.begin() + static_cast<std::ptrdiff_t>(at));
      index.erase(it);
      for (auto& [k, position] : index)
        if (position > at) --position;
    }
    PublishChanged();
  }

  // The pairs in insertion order; change them only through Add and Remove,
  // which keep the index.
  std::vector<std::pair<TKey, TValue>> dictionary;

 private:
  static constexpr std::string_view kDictionaryMember = "Dictionary";

  std::unordered_map<TKey, size_t> index;  // key -> position in dictionary
};
