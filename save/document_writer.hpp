#pragma once
// Writes the document of a savable set (the format: savable_set_serializer.hpp)
// into a caller's buffer, straight from the savables: no tree of the
// document is built, and the writer keeps its scratch storage, so making a
// document again into the same buffer allocates nothing once the buffers
// have grown to the set's size.
//
// Names that the naming rule makes equal (in an entry, or among a map's
// keys) keep the first one's place and take the last one's value, as
// assigning them one by one to a JSON object does.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/savable.hpp"

namespace SaveSystem::Internal {

// The naming rule for member names and dictionary keys on writing, applied
// to the name that starts at `at` in text: a name shorter than two characters
// is upper-cased whole, a longer one has its first character upper-cased.
void ApplyNamingRule(std::string& text, size_t at);

class DocumentWriter final : private MemberWriter {
 public:
  // Room for the game's sets, a full collection included, from the start:
  // the buffers need not grow as the player unlocks cars.
  DocumentWriter();
  // Replaces what text held with the document of the savables.
  void Write(const std::vector<std::unique_ptr<Savable>>& savables, std::string& text);

 private:
  enum class Kind : uint8_t { Bool, Int, String, Map };
  // One member of an entry or one pair of a map; its texts live in chars_.
  struct Item {
    uint32_t nameAt = 0, nameSize = 0;
    Kind kind = Kind::Bool;
    int32_t number = 0;                  // Bool and Int
    uint32_t textAt = 0, textSize = 0;   // String
    uint32_t pairsBegin = 0, pairsEnd = 0;  // Map: its range of pairs_
  };

  void Scalar(std::string_view name, ScalarView value) override;
  void BeginMap(std::string_view name) override;
  void MapItem(std::string_view key, ScalarView value) override;
  void EndMap() override;

  uint32_t Keep(std::string_view text);
  uint32_t KeepName(std::string_view name);
  static void SetValue(Item& item, ScalarView value, DocumentWriter& self);
  std::string_view Text(uint32_t at, uint32_t size) const { return std::string_view(chars_).substr(at, size); }
  // The items of [begin, end) to write, in place order, each as the index
  // of the one whose value it takes.
  void Resolve(const std::vector<Item>& items, uint32_t begin, uint32_t end, std::vector<uint32_t>& out);
  void WriteValue(std::string& text, const Item& item, int indent);
  void WriteObject(std::string& text, const std::vector<Item>& items, const std::vector<uint32_t>& order, int indent);

  std::string chars_;            // names and texts of the entry being written
  std::vector<Item> members_;    // of the entry being written, "$type" first
  std::vector<Item> pairs_;      // of its map members
  std::vector<uint32_t> memberOrder_, pairOrder_, sorted_, lastOf_;
};

}  // namespace SaveSystem::Internal
