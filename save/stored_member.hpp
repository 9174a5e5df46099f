#pragma once
// What a save document holds of a savable: named members whose values are
// scalars (a JSON boolean, integer or string) or maps of scalars (a JSON
// object). Savables describe themselves in these terms, so that only the
// serializer knows JSON.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace SaveSystem::Internal {

using StoredScalar = std::variant<bool, int32_t, std::string>;
// Members of a JSON object, in document order.
using StoredMap = std::vector<std::pair<std::string, StoredScalar>>;
using StoredMember = std::variant<StoredScalar, StoredMap>;

struct NamedMember {
  std::string_view name;  // as in code; the naming rule is applied on writing
  StoredMember value;
};

// The value types a savable may store.
template <class T>
inline constexpr bool kIsStoredScalarType =
    std::is_same_v<T, bool> || std::is_same_v<T, int32_t> || std::is_same_v<T, std::string>;

template <class T>
StoredScalar ToStored(const T& value) {
  static_assert(kIsStoredScalarType<T>, "a savable stores bool, int32_t or std::string");
  return StoredScalar(std::in_place_type<T>, value);
}

// False (out untouched) when the stored scalar is of another kind.
template <class T>
bool FromStored(const StoredScalar& stored, T& out) {
  static_assert(kIsStoredScalarType<T>, "a savable stores bool, int32_t or std::string");
  const T* value = std::get_if<T>(&stored);
  if (!value) return false;
  out = *value;
  return true;
}

}  // namespace SaveSystem::Internal
