#pragma once
// A TextSlot that is one localStorage item (browser build only).
//
// The slot remembers the text it last read or wrote, on both sides of the
// JavaScript boundary: a Read of an item nobody else changed meanwhile
// hands back the remembered text without moving it across, and WriteKept
// passes only the new tail (the page cuts and joins the kept part itself).
// A few hundred kilobytes of queue would otherwise cross twice, converted
// each way, for every batch of reports.
#ifdef __EMSCRIPTEN__
#include <string>

#include "platform/analytics/text_slot.hpp"

namespace platform {

class LocalStorageSlot final : public TextSlot {
 public:
  explicit LocalStorageSlot(std::string key);
  ~LocalStorageSlot() override;
  LocalStorageSlot(const LocalStorageSlot&) = delete;
  LocalStorageSlot& operator=(const LocalStorageSlot&) = delete;

  Status Read(std::string& text) override;
  Status Write(const std::string& text) override;
  Status WriteKept(const std::string& current, size_t keepFrom, std::string_view tail) override;
  std::string Name() const override { return "localStorage \"" + key_ + "\""; }

 private:
  std::string key_;
  int id_;              // names the page's copy of the text
  bool known_ = false;  // the page holds knownText_, as the item held it when last seen
  std::string knownText_;
};

}  // namespace platform
#endif
