#pragma once
// One language of the localization tables: its name as the table header
// spells it and its texts by key.
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace Localization::Internal {

struct Language {
  explicit Language(std::string name) : Name(std::move(name)) {}

  std::string Name;
  // Transparent comparison, so lookups by std::string_view build no string.
  std::map<std::string, std::string, std::less<>> Terms;
};

}  // namespace Localization::Internal
