#pragma once
// One named piece of text in a storage that may refuse to hold it: a
// localStorage item in the browser.
#include <string>
#include <string_view>

namespace platform {

class TextSlot {
 public:
  enum class Status : unsigned char {
    Ok,
    Absent,       // Read: nothing stored yet
    Quota,        // Write: the storage is full
    Unavailable,  // the storage is switched off or broken
  };
  virtual ~TextSlot() = default;
  virtual Status Read(std::string& text) = 0;
  virtual Status Write(const std::string& text) = 0;
  // Writes current from byte keepFrom on, followed by tail, where current is
  // the text the last Read gave. The result is that of Write with the whole
  // text; a slot whose storage already holds current overrides it to move
  // only what changes.
  virtual Status WriteKept(const std::string& current, size_t keepFrom, std::string_view tail) {
    std::string text = current.substr(keepFrom < current.size() ? keepFrom : current.size());
    text.append(tail);
    return Write(text);
  }
  virtual std::string Name() const = 0;
};

}  // namespace platform
