#ifdef __EMSCRIPTEN__
#include "platform/analytics/local_storage_slot.hpp"

#include <emscripten/emscripten.h>

#include <vector>

// The JavaScript in these bodies must keep its tokens as written (=== is not == =).
// clang-format off
// 0 written, 1 quota exceeded, 2 storage not available.
EM_JS(int, lanecode_slot_write, (const char* key, const char* value), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
    return 0;
  } catch (e) {
    return (e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22)) ? 1 : 2;
  }
});

// The item's UTF-8 length, left pending for lanecode_slot_take; -1 absent,
// -2 storage not available.
EM_JS(int, lanecode_slot_read, (const char* key), {
  try {
    var v = localStorage.getItem(UTF8ToString(key));
    if (v === null) return -1;
    Module.lanecodeSlotPending = v;
    return lengthBytesUTF8(v);
  } catch (e) {
    return -2;
  }
});

EM_JS(void, lanecode_slot_take, (char* buffer, int size), {
  stringToUTF8(Module.lanecodeSlotPending || "", buffer, size);
  Module.lanecodeSlotPending = null;
});
// clang-format on

namespace platform {

TextSlot::Status LocalStorageSlot::Read(std::string& text) {
  const int length = lanecode_slot_read(key_.c_str());
  if (length == -1) return Status::Absent;
  if (length < 0) return Status::Unavailable;
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  lanecode_slot_take(buffer.data(), static_cast<int>(buffer.size()));
  text.assign(buffer.data(), static_cast<size_t>(length));
  return Status::Ok;
}

TextSlot::Status LocalStorageSlot::Write(const std::string& text) {
  switch (lanecode_slot_write(key_.c_str(), text.c_str())) {
    case 0: return Status::Ok;
    case 1: return Status::Quota;
    default: return Status::Unavailable;
  }
}

}  // namespace platform
#endif
