#pragma once
// The one JSON reader of the game's files (the store, the save documents,
// the asset bundle): text in, a document or a message out, never an
// exception, and within limits whatever the text holds.
//
// - Depth: a document nested deeper than Limits::maxDepth is refused. The
//   JSON library copies, compares and writes documents recursively, so a
//   few kilobytes of brackets would otherwise overflow the stack wherever
//   the document is used later.
// - Time: objects are built in linear time. The library's ordered objects
//   look every new member up by a scan, which makes an object of n members
//   cost n² (a saved collection of 100,000 ids never finished loading).
// - Repeated member names keep one copy, the first or the last as the
//   caller asks; every other copy is handed back in `duplicates`, so a
//   caller that must not lose data can keep it.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct JsonLimits {
  // The legitimate files of the game nest a handful of levels.
  static constexpr int kDefaultMaxDepth = 64;
  int maxDepth = kDefaultMaxDepth;
  enum class Repeated { KeepLast, KeepFirst };
  // KeepLast is what JSON readers commonly do: the position of the first
  // copy with the value of the last.
  Repeated repeated = Repeated::KeepLast;
};

template <class Json>
struct DuplicateMember {
  int depth = 0;          // of the object holding it: 1 is the top level
  std::string parentKey;  // the member name of that object; empty at the top or in an array
  std::string key;
  Json discarded;  // the copy that was not kept
};

template <class Json>
struct JsonReadResult {
  bool ok = false;
  std::string error;  // "not valid JSON: ..." or "nested deeper than 64 levels"
  std::vector<DuplicateMember<Json>> duplicates;
};

namespace json_internal {

template <class Json>
inline constexpr bool kOrderedObject = requires {
  typename Json::object_t::Container;
};

// Builds the document without recursion; see the limits above.
template <class Json>
class DomBuilder {
 public:
  using Int = typename Json::number_integer_t;
  using Unsigned = typename Json::number_unsigned_t;
  using Float = typename Json::number_float_t;
  using String = typename Json::string_t;
  using Binary = typename Json::binary_t;

  DomBuilder(Json& root, const JsonLimits& limits, JsonReadResult<Json>& result)
      : root_(root), limits_(limits), result_(result) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(Int v) { return Put(Json(v)); }
  bool number_unsigned(Unsigned v) { return Put(Json(v)); }
  bool number_float(Float v, const String&) { return Put(Json(v)); }
  bool string(String& v) { return Put(Json(std::move(v))); }
  bool binary(Binary& v) { return Put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(String& k) {
    frames_.back().key = std::move(k);
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    Fail(std::string("not valid JSON: ") + ex.what());
    return false;
  }
  bool Errored() const { return errored_; }

 private:
  struct Frame {
    Json* value = nullptr;
    std::string key;                                     // the member being read, in an object
    std::string ownKey;                                  // this container's own member name in its parent
    std::unordered_map<std::string, std::size_t> index;  // member positions (ordered objects)
    std::unique_ptr<Json> spare;                         // holds a repeated member's value while it is read
    bool spareInUse = false;
  };

  void Fail(std::string message) {
    if (errored_) return;
    errored_ = true;
    result_.error = std::move(message);
  }

  // The place the next value goes: the root, a new array element, a new
  // member, or the spare of a repeated member.
  Json* Slot(std::string& ownKey) {
    if (frames_.empty()) return &root_;
    Frame& f = frames_.back();
    if (f.value->is_array()) {
      f.value->template get_ref<typename Json::array_t&>().emplace_back();
      return &f.value->template get_ref<typename Json::array_t&>().back();
    }
    ownKey = f.key;
    auto& object = f.value->template get_ref<typename Json::object_t&>();
    if constexpr (kOrderedObject<Json>) {
      auto [it, fresh] = f.index.emplace(f.key, object.size());
      if (fresh) {
        static_cast<typename Json::object_t::Container&>(object).emplace_back(f.key, Json());
        return &object.back().second;
      }
    } else {
      if (object.find(f.key) == object.end()) return &object[f.key];
    }
    if (!f.spare) f.spare = std::make_unique<Json>();
    *f.spare = Json();
    f.spareInUse = true;
    return f.spare.get();
  }

  // After a member's value is complete: settles a repeated one.
  void Settle() {
    if (frames_.empty()) return;
    Frame& f = frames_.back();
    if (!f.spareInUse) return;
    f.spareInUse = false;
    auto& object = f.value->template get_ref<typename Json::object_t&>();
    Json* kept = nullptr;
    if constexpr (kOrderedObject<Json>)
      kept = &static_cast<typename Json::object_t::Container&>(object)[f.index[f.key]].second;
    else
      kept = &object.find(f.key)->second;
    DuplicateMember<Json> dup;
    dup.depth = static_cast<int>(frames_.size());
    dup.parentKey = f.ownKey;
    dup.key = f.key;
    if (limits_.repeated == JsonLimits::Repeated::KeepLast) std::swap(*kept, *f.spare);
    dup.discarded = std::move(*f.spare);
    result_.duplicates.push_back(std::move(dup));
  }

  bool Put(Json value) {
    std::string ownKey;
    *Slot(ownKey) = std::move(value);
    Settle();
    return true;
  }

  bool Open(Json container) {
    if (static_cast<int>(frames_.size()) >= limits_.maxDepth) {
      Fail("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
      return false;
    }
    std::string ownKey;
    Json* slot = Slot(ownKey);
    *slot = std::move(container);
    Frame frame;
    frame.value = slot;
    frame.ownKey = std::move(ownKey);
    frames_.push_back(std::move(frame));
    return true;
  }

  bool Close() {
    frames_.pop_back();
    Settle();
    return true;
  }

  Json& root_;
  const JsonLimits& limits_;
  JsonReadResult<Json>& result_;
  // A deque would do as well; a vector of frames is fine because a frame's
  // value pointer points into its parent, which does not grow while the
  // child is open.
  std::vector<Frame> frames_;
  bool errored_ = false;
};

}  // namespace json_internal

// Parses text into out. On failure out is left null and result.error says why.
template <class Json>
JsonReadResult<Json> ReadJson(std::string_view text, Json& out, const JsonLimits& limits = {}) {
  JsonReadResult<Json> result;
  Json parsed;
  json_internal::DomBuilder<Json> builder(parsed, limits, result);
  const bool parsedOk = Json::sax_parse(text, &builder) && !builder.Errored();
  if (!parsedOk) {
    if (result.error.empty()) result.error = "not valid JSON";
    result.duplicates.clear();
    out = Json();
    return result;
  }
  out = std::move(parsed);
  result.ok = true;
  return result;
}

}  // namespace engine
