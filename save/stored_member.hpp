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

// A scalar as a savable shows it to a MemberWriter: the text is the
// savable's own, read during the call and not kept.
using ScalarView = std::variant<bool, int32_t, std::string_view>;

// Receives the stored members of a savable in document order: a scalar
// member whole, a map member as BeginMap, its pairs in order, EndMap. Names
// are as in code (the writer applies the naming rule) and, like every text
// handed over, read during the call only. Writing a savable this way copies
// nothing of it, so a document made again into the same buffers allocates
// nothing.
class MemberWriter {
 public:
  virtual void Scalar(std::string_view name, ScalarView value) = 0;
  virtual void BeginMap(std::string_view name) = 0;
  virtual void MapItem(std::string_view key, ScalarView value) = 0;
  virtual void EndMap() = 0;

 protected:
  ~MemberWriter() = default;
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

template <class T>
ScalarView ViewOf(const T& value) {
  static_assert(kIsStoredScalarType<T>, "a savable stores bool, int32_t or std::string");
  if constexpr (std::is_same_v<T, std::string>)
    return ScalarView(std::in_place_type<std::string_view>, value);
  else
    return ScalarView(std::in_place_type<T>, value);
}

inline StoredScalar ToStored(const ScalarView& view) {
  if (const auto* text = std::get_if<std::string_view>(&view)) return StoredScalar(std::string(*text));
  if (const auto* flag = std::get_if<bool>(&view)) return StoredScalar(*flag);
  return StoredScalar(std::get<int32_t>(view));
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
