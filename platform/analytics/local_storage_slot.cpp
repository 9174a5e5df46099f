#ifdef __EMSCRIPTEN__
#include "platform/analytics/local_storage_slot.hpp"

#include <emscripten/emscripten.h>

#include <vector>

#include "platform/analytics/js_text.hpp"
#include "platform/store/local_storage_calls.hpp"

// Module.lanecodeSlots maps a slot's id to the item's text as that slot last
// read or wrote it.
// The JavaScript in these bodies must keep its tokens as written (=== is not == =).
// clang-format off
// The item's UTF-8 length with its text left pending for
// lanecode_storage_take, as lanecode_storage_get; -3 when the slot knows the
// text and the item still holds it (nothing pending then).
EM_JS(int, lanecode_slot_read, (int id, const char* key, int known), {
  var slots = Module.lanecodeSlots || (Module.lanecodeSlots = new Map());
  try {
    var v = localStorage.getItem(UTF8ToString(key));
    if (v === null) {
      slots.delete(id);
      return -1;
    }
    if (known && slots.get(id) === v) return -3;
    slots.set(id, v);
    Module.lanecodePending = v;
    return lengthBytesUTF8(v);
  } catch (e) {
    slots.delete(id);
    return -2;
  }
});

// Results as lanecode_storage_set; the slot's text becomes what was written.
EM_JS(int, lanecode_slot_write, (int id, const char* key, const char* value), {
  var slots = Module.lanecodeSlots || (Module.lanecodeSlots = new Map());
  try {
    var v = UTF8ToString(value);
    localStorage.setItem(UTF8ToString(key), v);
    slots.set(id, v);
    return 0;
  } catch (e) {
    return (e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22)) ? 1 : 2;
  }
});

// Writes the slot's text from UTF-16 unit `from` on, followed by the tail's
// bytes; as lanecode_slot_write, or 3 when the page has no text of the slot.
EM_JS(int, lanecode_slot_write_kept, (int id, const char* key, int from, const char* tail, int tailBytes), {
  var slots = Module.lanecodeSlots;
  var kept = slots ? slots.get(id) : undefined;
  if (kept === undefined) return 3;
  try {
    var v = kept.substring(from) + UTF8ToString(tail, tailBytes);
    localStorage.setItem(UTF8ToString(key), v);
    slots.set(id, v);
    return 0;
  } catch (e) {
    return (e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22)) ? 1 : 2;
  }
});

EM_JS(void, lanecode_slot_forget, (int id), {
  if (Module.lanecodeSlots) Module.lanecodeSlots.delete(id);
});
// clang-format on

namespace platform {
namespace {

int NextSlotId() {
  static int next = 0;
  return ++next;
}

TextSlot::Status WriteStatus(int result) {
  switch (result) {
    case 0: return TextSlot::Status::Ok;
    case 1: return TextSlot::Status::Quota;
    default: return TextSlot::Status::Unavailable;
  }
}

}  // namespace

LocalStorageSlot::LocalStorageSlot(std::string key) : key_(std::move(key)), id_(NextSlotId()) {}

LocalStorageSlot::~LocalStorageSlot() { lanecode_slot_forget(id_); }

TextSlot::Status LocalStorageSlot::Read(std::string& text) {
  const int length = lanecode_slot_read(id_, key_.c_str(), known_ ? 1 : 0);
  if (length == -3) {
    text = knownText_;
    return Status::Ok;
  }
  known_ = false;
  if (length == -1) return Status::Absent;
  if (length < 0) return Status::Unavailable;
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  lanecode_storage_take(buffer.data(), static_cast<int>(buffer.size()));
  text.assign(buffer.data(), static_cast<size_t>(length));
  knownText_ = text;
  known_ = true;
  return Status::Ok;
}

TextSlot::Status LocalStorageSlot::Write(const std::string& text) {
  const Status status = WriteStatus(lanecode_slot_write(id_, key_.c_str(), text.c_str()));
  // A refused write leaves the item, and what the slot knows of it, as it was.
  if (status == Status::Ok) {
    known_ = RoundTripsThroughJavaScript(text);
    if (known_) knownText_ = text;
  }
  return status;
}

TextSlot::Status LocalStorageSlot::WriteKept(const std::string& current, size_t keepFrom, std::string_view tail) {
  const std::string tailText(tail);
  if (!known_ || keepFrom > current.size() || current != knownText_ || !RoundTripsThroughJavaScript(tailText))
    return TextSlot::WriteKept(current, keepFrom, tail);
  const int result = lanecode_slot_write_kept(id_, key_.c_str(), static_cast<int>(Utf16Units(knownText_, keepFrom)),
                                              tailText.c_str(), static_cast<int>(tailText.size()));
  if (result == 3) {
    known_ = false;
    return TextSlot::WriteKept(current, keepFrom, tail);
  }
  const Status status = WriteStatus(result);
  if (status == Status::Ok) {
    knownText_.erase(0, keepFrom);
    knownText_.append(tailText);
  }
  return status;
}

}  // namespace platform
#endif
