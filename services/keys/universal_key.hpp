#pragma once
// A key given once for every platform.
#include <string>

namespace KeyManagement::Internal {

class UniversalKey {
 public:
  UniversalKey() = default;
  explicit UniversalKey(std::string value) : key(std::move(value)) {}
  const std::string& Key() const { return key; }

 private:
  std::string key;
};

}  // namespace KeyManagement::Internal
