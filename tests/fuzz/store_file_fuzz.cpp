// The store file parser: any input is rejected with a message or accepted,
// and what it accepts writes back to a text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/store/store_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  engine::StoreValue value;
  if (!platform::ParseStoreEntry(text, value, error) && error.empty()) std::abort();
  engine::StoreEntries entries;
  if (!platform::ParseStoreFile(text, entries, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  const std::string written = platform::FormatStoreFile(entries);
  engine::StoreEntries again;
  if (!platform::ParseStoreFile(written, again, error)) std::abort();
  if (platform::FormatStoreFile(again) != written) std::abort();
  return 0;
}
