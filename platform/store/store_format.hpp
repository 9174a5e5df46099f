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
// (written one member per line, entries sorted by key; nested at most a few
// levels: a deeply nested text is refused as damaged). Types are "int" (a
// JSON integer that fits 32 bits), "float" (a JSON number, or one of the
// strings "NaN", "Infinity", "-Infinity", which JSON cannot write as
// numbers) and "string". A text that breaks any of these rules is rejected
// as a whole with a message that names the fault; nothing of it is taken.
#include <string>
#include <string_view>

#include "engine/kv_store.hpp"

namespace platform {

inline constexpr int kStoreFormatVersion = 1;
// A key the file names more than once is read from its first copy; every
// other copy is kept as an entry of its own, "<key>.duplicate" (then
// ".duplicate.2", ...), so that a hand edit or damage loses nothing.
inline constexpr const char* kDuplicateSuffix = ".duplicate";

std::string FormatStoreFile(const engine::StoreEntries& entries);
// The same text into out, replacing what it held.
void FormatStoreFileInto(std::string& out, const engine::StoreEntries& entries);
// True and the entries, or false and a message (out is left unchanged).
// repairs, when given, receives what reading had to do about repeated keys
// (empty when there were none).
bool ParseStoreFile(std::string_view text, engine::StoreEntries& out, std::string& error,
                    std::string* repairs = nullptr);

// One entry alone, {"type": ..., "value": ...} on one line: the browser
// store keeps each entry under a key of its own.
std::string FormatStoreEntry(const engine::StoreValue& value);
bool ParseStoreEntry(std::string_view text, engine::StoreValue& out, std::string& error);

}  // namespace platform
