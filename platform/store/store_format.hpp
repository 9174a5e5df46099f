#pragma once
// The text form of the store, readable and editable by hand:
//
//   {
//     "format": 1,
//     "entries": {
//       "Rated": {"type": "int", "value": 1},
//       "Volume": {"type": "float", "value": 0.5},
//       "DefaultSettings": {"type": "string", "value": "[...]"}
//     }
//   }
//
// (written one member per line, entries sorted by key). Types are "int" (a
// JSON integer that fits 32 bits), "float" (a JSON number, or one of the
// strings "NaN", "Infinity", "-Infinity", which JSON cannot write as
// numbers) and "string". A text that breaks any of these rules is rejected
// as a whole with a message that names the fault; nothing of it is taken.
#include <string>
#include <string_view>

#include "engine/kv_store.hpp"

namespace platform {

inline constexpr int kStoreFormatVersion = 1;

std::string FormatStoreFile(const engine::StoreEntries& entries);
// True and the entries, or false and a message (out is left unchanged).
bool ParseStoreFile(std::string_view text, engine::StoreEntries& out, std::string& error);

// One entry alone, {"type": ..., "value": ...} on one line: the browser
// store keeps each entry under a key of its own.
std::string FormatStoreEntry(const engine::StoreValue& value);
bool ParseStoreEntry(std::string_view text, engine::StoreValue& out, std::string& error);

}  // namespace platform
