#ifdef __EMSCRIPTEN__
#include "platform/analytics/local_storage_slot.hpp"

#include <vector>

#include "platform/store/local_storage_calls.hpp"

namespace platform {

TextSlot::Status LocalStorageSlot::Read(std::string& text) {
  const int length = lanecode_storage_get(key_.c_str());
  if (length == -1) return Status::Absent;
  if (length < 0) return Status::Unavailable;
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  lanecode_storage_take(buffer.data(), static_cast<int>(buffer.size()));
  text.assign(buffer.data(), static_cast<size_t>(length));
  return Status::Ok;
}

TextSlot::Status LocalStorageSlot::Write(const std::string& text) {
  switch (lanecode_storage_set(key_.c_str(), text.c_str())) {
    case 0: return Status::Ok;
    case 1: return Status::Quota;
    default: return Status::Unavailable;
  }
}

}  // namespace platform
#endif
