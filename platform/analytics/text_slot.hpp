#pragma once
// One named piece of text in a storage that may refuse to hold it: a
// localStorage item in the browser.
#include <string>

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
  virtual std::string Name() const = 0;
};

}  // namespace platform
