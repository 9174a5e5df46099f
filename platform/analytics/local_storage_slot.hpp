#pragma once
// A TextSlot that is one localStorage item (browser build only).
#ifdef __EMSCRIPTEN__
#include <string>

#include "platform/analytics/text_slot.hpp"

namespace platform {

class LocalStorageSlot final : public TextSlot {
 public:
  explicit LocalStorageSlot(std::string key) : key_(std::move(key)) {}
  Status Read(std::string& text) override;
  Status Write(const std::string& text) override;
  std::string Name() const override { return "localStorage \"" + key_ + "\""; }

 private:
  std::string key_;
};

}  // namespace platform
#endif
