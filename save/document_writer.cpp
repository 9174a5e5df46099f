/*
 * Turns a list of savables into one indented JSON array with an object per savable. For each one,
 * Write puts a "$type" item first and calls WriteMembers, which reports back through Scalar,
 * BeginMap and MapItem. Those calls only record items whose names and texts are offsets into
 * chars_, while map pairs go to pairs_. Once the entry is complete, Resolve settles equal names
 * and WriteObject and WriteValue append the text. The scratch buffers hold one entry at a time, so
 * recording must finish before resolving starts.
 */
#include "save/document_writer.hpp"

#include <algorithm>
#include <cassert>
#include <cctype>

#include "engine/json_writer.hpp"
#include "save/savable_registry.hpp"

namespace SaveSystem::Internal {

void ApplyNamingRule(std::string& text, size_t at) {
  // An empty name gives a count of 0, so the loop never reads past the end; otherwise just the
  // first character changes and the length stays the same.
  const size_t count = text.size() - at < 2 ? text.size() - at : 1;
  // The cast to unsigned char matters because toupper is undefined for negative values, which
  // bytes above 127 can be where char is signed.
  for (size_t i = at; i < at + count; ++i)
    text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
}

DocumentWriter::DocumentWriter() {
  constexpr size_t kPairs = 256;
  chars_.reserve(kPairs * 32);
  members_.reserve(16);
  pairs_.reserve(kPairs);
  for (auto* order : {&memberOrder_, &pairOrder_, &sorted_, &lastOf_}) order->reserve(kPairs);
}

uint32_t DocumentWriter::Keep(std::string_view text) {
  // An offset stays valid when a later append reallocates chars_; a pointer or view would not.
  const auto at = static_cast<uint32_t>(chars_.size());
  chars_.append(text);
  return at;
}

uint32_t DocumentWriter::KeepName(std::string_view name) {
  const uint32_t at = Keep(name);
  // The rule works from at to the end of chars_, so it must run before anything else is appended.
  ApplyNamingRule(chars_, at);
  return at;
}

void DocumentWriter::SetValue(Item& item, ScalarView value, DocumentWriter& self) {
  if (const auto* text = std::get_if<std::string_view>(&value)) {
    item.kind = Kind::String;
    item.textSize = static_cast<uint32_t>(text->size());
    item.textAt = self.Keep(*text);
  } else if (const auto* flag = std::get_if<bool>(&value)) {
    item.kind = Kind::Bool;
    item.number = *flag ? 1 : 0;
  } else {
    item.kind = Kind::Int;
    item.number = std::get<int32_t>(value);
  }
}

void DocumentWriter::Scalar(std::string_view name, ScalarView value) {
  Item item;
  item.nameSize = static_cast<uint32_t>(name.size());
  item.nameAt = KeepName(name);
  SetValue(item, value, *this);
  members_.push_back(item);
}

void DocumentWriter::BeginMap(std::string_view name) {
  Item item;
  item.nameSize = static_cast<uint32_t>(name.size());
  item.nameAt = KeepName(name);
  item.kind = Kind::Map;
  // Starts as an empty range at the current end of pairs_, so a map that gets no pairs is written
  // as {}.
  item.pairsBegin = item.pairsEnd = static_cast<uint32_t>(pairs_.size());
  members_.push_back(item);
}

void DocumentWriter::MapItem(std::string_view key, ScalarView value) {
  assert(!members_.empty() && members_.back().kind == Kind::Map && "MapItem outside BeginMap and EndMap");
  Item pair;
  pair.nameSize = static_cast<uint32_t>(key.size());
  pair.nameAt = KeepName(key);
  SetValue(pair, value, *this);
  pairs_.push_back(pair);
  // The end moves with each pair, so the range is complete at any moment and EndMap has nothing
  // left to do. The map must still be the last member here.
  members_.back().pairsEnd = static_cast<uint32_t>(pairs_.size());
}

void DocumentWriter::EndMap() {}

// For the names Gold, Car, Gold at places 0, 1, 2, sorted_ becomes 1, 0, 2 and lastOf_ becomes 2,
// 1, kSkip. The result is 2, 1: Gold keeps the first place with its last value, then Car follows.
void DocumentWriter::Resolve(const std::vector<Item>& items, uint32_t begin, uint32_t end,
                             std::vector<uint32_t>& out) {
  out.clear();
  // Fewer than two items cannot hold a duplicate, so the sort is skipped.
  if (end - begin < 2) {
    for (uint32_t i = begin; i < end; ++i) out.push_back(i);
    return;
  }
  // Sorted by name, then place: each run of one name starts at its first
  // place and ends at its last value.
  sorted_.clear();
  for (uint32_t i = begin; i < end; ++i) sorted_.push_back(i);
  std::sort(sorted_.begin(), sorted_.end(), [&](uint32_t a, uint32_t b) {
    const std::string_view na = Text(items[a].nameAt, items[a].nameSize);
    const std::string_view nb = Text(items[b].nameAt, items[b].nameSize);
    // Comparing places on equal names is needed because std::sort is not stable; without it the
    // last of a run need not be the latest value.
    return na != nb ? na < nb : a < b;
  });
  constexpr uint32_t kSkip = UINT32_MAX;
  lastOf_.assign(end - begin, kSkip);
  for (size_t run = 0; run < sorted_.size();) {
    size_t next = run + 1;
    const std::string_view name = Text(items[sorted_[run]].nameAt, items[sorted_[run]].nameSize);
    while (next < sorted_.size() && Text(items[sorted_[next]].nameAt, items[sorted_[next]].nameSize) == name) ++next;
    lastOf_[sorted_[run] - begin] = sorted_[next - 1];
    run = next;
  }
  for (uint32_t i = 0; i < end - begin; ++i)
    if (lastOf_[i] != kSkip) out.push_back(lastOf_[i]);
}

void DocumentWriter::WriteValue(std::string& text, const Item& item, int indent) {
  switch (item.kind) {
    case Kind::Bool: engine::json::AppendBool(text, item.number != 0); return;
    case Kind::Int: engine::json::AppendInt(text, item.number); return;
    case Kind::String: engine::json::AppendString(text, Text(item.textAt, item.textSize)); return;
    case Kind::Map:
      // Needs an order list of its own: the WriteObject call for the entry is still walking
      // memberOrder_. Pairs hold scalars and no maps, so pairOrder_ is never refilled while it is
      // being walked.
      Resolve(pairs_, item.pairsBegin, item.pairsEnd, pairOrder_);
      WriteObject(text, pairs_, pairOrder_, indent);
      return;
  }
}

void DocumentWriter::WriteObject(std::string& text, const std::vector<Item>& items, const std::vector<uint32_t>& order,
                                 int indent) {
  if (order.empty()) {
    text += "{}";
    return;
  }
  text += '{';
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0) text += ',';
    engine::json::AppendNewLine(text, indent + 2);
    // The name's place is the first of its run; the item at order[i] is the
    // run's last, whose name is the same.
    const Item& item = items[order[i]];
    engine::json::AppendString(text, Text(item.nameAt, item.nameSize));
    text += ": ";
    WriteValue(text, item, indent + 2);
  }
  engine::json::AppendNewLine(text, indent);
  text += '}';
}

void DocumentWriter::Write(const std::vector<std::unique_ptr<Savable>>& savables, std::string& text) {
  text.clear();
  if (savables.empty()) {
    text += "[]";
    return;
  }
  text += '[';
  bool first = true;
  for (const auto& savable : savables) {
    assert(FindSavableClass(kModuleName, savable->TypeName()) &&
           "a savable class must be on the allow-list in savable_registry.cpp, or its entry is dropped on reading");
    chars_.clear();
    members_.clear();
    pairs_.clear();
    Item type;
    type.nameSize = 5;
    type.nameAt = Keep("$type");
    type.kind = Kind::String;
    type.textAt = Keep(savable->TypeName());
    Keep(", ");
    Keep(kModuleName);
    // The type name, the separator and the module name were appended back to back, so the distance
    // from textAt to the end covers all three as one string.
    type.textSize = static_cast<uint32_t>(chars_.size()) - type.textAt;
    members_.push_back(type);
    savable->WriteMembers(*this);
    if (!first) text += ',';
    first = false;
    engine::json::AppendNewLine(text, 2);
    Resolve(members_, 0, static_cast<uint32_t>(members_.size()), memberOrder_);
    WriteObject(text, members_, memberOrder_, 2);
  }
  engine::json::AppendNewLine(text, 0);
  text += ']';
}

}  // namespace SaveSystem::Internal
