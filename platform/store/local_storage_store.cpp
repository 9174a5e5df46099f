/*
 * Mirrors an in-memory store into the browser's localStorage through small JavaScript functions
 * that turn exceptions into result codes. The constructor loads the items under the prefix; a
 * change then goes through WriteThrough(), which sets or removes one item. Two sets carry failures
 * forward to Save(): unsynced_ for keys whose storage is behind memory, stuck_ for keys whose
 * unreadable text must be moved first. Text crosses from JavaScript through one shared slot,
 * Module.lanecodePending, so it must be taken before the next get or list call replaces it.
 */
#ifdef __EMSCRIPTEN__
#include "platform/store/local_storage_store.hpp"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/store/side_name.hpp"
#include "platform/store/store_format.hpp"

// The JavaScript in these bodies must keep its tokens as written (=== is not == =).
// clang-format off
// Results: 0 done, 1 quota exceeded, 2 storage not available.
EM_JS(int, lanecode_storage_set, (const char* key, const char* value), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 0;
  } catch (e) {
    // Browsers report a full storage under different names, and older ones by the legacy code 22;
    // everything else counts as not available.
    return (e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22)) ? 1 : 2;
  }
});

EM_JS(int, lanecode_storage_remove, (const char* key), {
  try {
    localStorage.removeItem(UTF8ToString(key));
    return 0;
  } catch (e) {
    return 2;
  }
});

// Text is handed over in two steps: a call that leaves it pending and
// returns its UTF-8 length (-1 absent, -2 storage not available), then
// lanecode_storage_take, which copies it into a buffer of that length + 1.
EM_JS(int, lanecode_storage_get, (const char* key), {
  try {
    var v = localStorage.getItem(UTF8ToString(key));
    // Only null means absent: an item holding an empty string goes on and gives length 0.
    if (v === null) return -1;
    Module.lanecodePending = v;
    // The length is in UTF-8 bytes, not JavaScript characters: "é" counts 2.
    return lengthBytesUTF8(v);
  } catch (e) {
    return -2;
  }
});

EM_JS(int, lanecode_storage_keys, (const char* prefix), {
  try {
    var p = UTF8ToString(prefix);
    var keys = [];
    // Nothing is removed while the index runs, as that could shift the keys; callers act on the
    // finished list.
    for (var i = 0; i < localStorage.length; i++) {
      var k = localStorage.key(i);
      // indexOf gives 0 only for a match at the start. With the prefix "lanecode:", an item named
      // "lanecode-unreadable:..." gives -1 and is left out.
      if (k !== null && k.indexOf(p) === 0) keys.push(k);
    }
    Module.lanecodePending = JSON.stringify(keys);
    return lengthBytesUTF8(Module.lanecodePending);
  } catch (e) {
    return -2;
  }
});

EM_JS(void, lanecode_storage_take, (char* buffer, int size), {
  stringToUTF8(Module.lanecodePending || "", buffer, size);
  Module.lanecodePending = null;
});
// clang-format on

namespace platform {
namespace {

// A negative length is an error code and is passed on without a take. For 5 bytes of text the
// buffer has 6, as stringToUTF8 ends it with a zero, and only the 5 go to out.
int TakePending(int length, std::string& out) {
  if (length < 0) return length;
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  lanecode_storage_take(buffer.data(), static_cast<int>(buffer.size()));
  out.assign(buffer.data(), static_cast<size_t>(length));
  return 0;
}

// The storage keys that begin with prefix, or false when storage is not there.
bool ListKeys(const std::string& prefix, std::vector<std::string>& keys) {
  std::string text;
  if (TakePending(lanecode_storage_keys(prefix.c_str()), text) != 0) return false;
  // With exceptions turned off, bad text gives a discarded value, which the array test then
  // refuses.
  auto list = nlohmann::json::parse(text, nullptr, false);
  if (!list.is_array()) return false;
  for (const auto& k : list)
    if (k.is_string()) keys.push_back(k.get<std::string>());
  return true;
}

}  // namespace

LocalStorageStore::LocalStorageStore(std::string prefix) : prefix_(std::move(prefix)) { Load(); }

bool LocalStorageStore::ItemExists(const std::string& storageKey) {
  const int length = lanecode_storage_get(storageKey.c_str());
  std::string ignored;
  TakePending(length, ignored);
  return length >= 0;
}

LocalStorageStore::Aside LocalStorageStore::KeepAside(const std::string& key, const std::string& text) {
  const std::string storageKey = prefix_ + key;
  const std::string aside = FreeSideName(std::string(kUnreadablePrefix) + key + "-" + UtcStamp(),
                                         [](const std::string& name) { return ItemExists(name); });
  // The copy is written while the original is still there, so a refusal here loses nothing, but
  // the storage must have room for both at once.
  const int result = lanecode_storage_set(aside.c_str(), text.c_str());
  if (result != 0) return {false, aside, result == 1 ? "browser storage is full" : "browser storage is not available"};
  // Once the copy is safe, the item may go (or be written over later).
  lanecode_storage_remove(storageKey.c_str());
  return {true, aside, ""};
}

void LocalStorageStore::Load() {
  std::vector<std::string> keys;
  if (!ListKeys(prefix_, keys)) {
    AddNotice("browser storage is not available; nothing will be kept after this page closes");
    return;
  }
  engine::StoreEntries entries;
  for (const std::string& storageKey : keys) {
    std::string text, why;
    if (TakePending(lanecode_storage_get(storageKey.c_str()), text) != 0) continue;
    const std::string key = storageKey.substr(prefix_.size());
    engine::StoreValue value;
    if (ParseStoreEntry(text, value, why)) {
      entries.insert_or_assign(key, std::move(value));
      continue;
    }
    const Aside kept = KeepAside(key, text);
    if (kept.ok) {
      AddNotice("stored entry \"" + key + "\" is unreadable (" + why + "); kept as \"" + kept.name + "\"");
    } else {
      // Marks the key so that WriteThrough() must first get the old text moved before it may touch
      // the item.
      stuck_.insert(key);
      AddNotice("stored entry \"" + key + "\" is unreadable (" + why + ") and could not be kept aside (" + kept.error +
                "); it is left as it is and nothing is saved over it");
    }
  }
  Replace(std::move(entries));
}

bool LocalStorageStore::Unstick(const std::string& key) {
  if (!stuck_.count(key)) return true;
  const std::string storageKey = prefix_ + key;
  std::string text;
  if (TakePending(lanecode_storage_get(storageKey.c_str()), text) != 0) {
    stuck_.erase(key);  // gone (or the storage is away): nothing left to keep
    return true;
  }
  const Aside kept = KeepAside(key, text);
  if (!kept.ok) return false;
  stuck_.erase(key);
  AddNotice("stored entry \"" + key + "\" is now kept as \"" + kept.name + "\"");
  return true;
}

// What memory holds at the time of the call decides: a key missing from Entries() is removed from
// storage. A retry therefore writes the newest state, not the one first refused.
bool LocalStorageStore::WriteThrough(const std::string& key) {
  const std::string storageKey = prefix_ + key;
  if (!Unstick(key)) {
    unsynced_.insert(key);
    lastError_ = "not saving \"" + key + "\": its stored copy is unreadable and could not be kept aside";
    return false;
  }
  auto it = Entries().find(key);
  const int result = it == Entries().end()
                         ? lanecode_storage_remove(storageKey.c_str())
                         : lanecode_storage_set(storageKey.c_str(), FormatStoreEntry(it->second).c_str());
  if (result == 0) {
    unsynced_.erase(key);
    return true;
  }
  unsynced_.insert(key);
  lastError_ = result == 1 ? "browser storage is full (quota exceeded) writing \"" + key + "\""
                           : "browser storage is not available writing \"" + key + "\"";
  return false;
}

void LocalStorageStore::OnEntryChanged(const std::string& key, const engine::StoreValue*) { WriteThrough(key); }

// Wiping the game's data leaves alone what it could not read: that was never
// the game's to delete.
void LocalStorageStore::OnCleared() {
  std::vector<std::string> keys;
  if (!ListKeys(prefix_, keys)) {
    lastError_ = "browser storage is not available clearing the store";
    return;
  }
  unsynced_.clear();
  for (const std::string& storageKey : keys) {
    const std::string key = storageKey.substr(prefix_.size());
    if (stuck_.count(key)) continue;
    if (lanecode_storage_remove(storageKey.c_str()) != 0) unsynced_.insert(key);
  }
}

engine::SaveResult LocalStorageStore::Save() {
  // Works on a copy, since WriteThrough() adds to and erases from unsynced_ during the loop.
  std::set<std::string> pending = unsynced_;
  for (const std::string& key : stuck_) pending.insert(key);
  for (const std::string& key : pending) {
    // A stuck key with no entry and no refused write owes the storage nothing, so moving its text
    // aside is enough.
    if (Entries().count(key) || unsynced_.count(key))
      WriteThrough(key);
    else
      Unstick(key);
  }
  // A key left only in stuck_ does not fail the save.
  if (!unsynced_.empty()) return engine::SaveResult::Failure(lastError_);
  MarkClean();
  return engine::SaveResult::Success();
}

void LocalStorageStore::AddNotice(const std::string& text) {
  if (!notice_.empty()) notice_ += "; ";
  notice_ += text;
}

}  // namespace platform
#endif
