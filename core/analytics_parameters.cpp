/*
 * Keeps name and value pairs packed in one run of bytes, sorted by name, which lies in an inline
 * buffer until it outgrows kInline and on the heap from then on. Set and Add find the place with
 * Locate, and Put writes the pair into the gap that Splice opens there. Iterators walk the run by
 * the sizes stored in front of each pair, so those sizes and size_ must agree with the bytes.
 */
#include "core/analytics_parameters.hpp"

#include <cstring>

void AnalyticsText::Assign(std::string_view text) {
  if (text.size() <= kInline) {
    std::memcpy(inline_.data(), text.data(), text.size());
    size_ = static_cast<uint8_t>(text.size());
    onHeap_ = false;
    heap_.clear();
    return;
  }
  heap_.assign(text);
  onHeap_ = true;
}

namespace {

// A pair is stored as the two sizes, then the name, then the value.
constexpr size_t kHeader = 2 * sizeof(uint32_t);

// Pairs follow each other without padding, so a size can stand at any address; memcpy reads it
// where a cast pointer might be misaligned.
uint32_t SizeAt(const char* at) {
  uint32_t size;
  std::memcpy(&size, at, sizeof size);
  return size;
}

}  // namespace

AnalyticsParameters::AnalyticsParameters(std::initializer_list<Pair> pairs) {
  for (const auto& [name, value] : pairs) Set(name, value);
}

AnalyticsParameters::AnalyticsParameters(const std::map<std::string, std::string>& pairs) {
  for (const auto& [name, value] : pairs) Set(name, value);
}

AnalyticsParameters::Pair AnalyticsParameters::Iterator::operator*() const {
  const uint32_t nameSize = SizeAt(at_);
  const uint32_t valueSize = SizeAt(at_ + sizeof(uint32_t));
  return {std::string_view(at_ + kHeader, nameSize), std::string_view(at_ + kHeader + nameSize, valueSize)};
}

AnalyticsParameters::Iterator& AnalyticsParameters::Iterator::operator++() {
  // A pair of "car" and "red" takes 8 + 3 + 3 = 14 bytes.
  at_ += kHeader + SizeAt(at_) + SizeAt(at_ + sizeof(uint32_t));
  return *this;
}

size_t AnalyticsParameters::Locate(std::string_view name, bool& found) const {
  found = false;
  for (Iterator it = begin(); it != end(); ++it) {
    const std::string_view here = (*it).first;
    // Names are sorted, so the first one not below name is either the match or the pair to insert
    // before.
    if (here < name) continue;
    found = here == name;
    return static_cast<size_t>(it.at_ - Data());
  }
  return size_;
}

char* AnalyticsParameters::Splice(size_t at, size_t erase, size_t insert) {
  const size_t newSize = size_ - erase + insert;
  if (!onHeap_ && newSize > kInline) {
    heap_.assign(inline_.data(), size_);
    onHeap_ = true;
  }
  char* data;
  if (onHeap_) {
    if (insert > erase)
      heap_.insert(at + erase, insert - erase, '\0');
    else
      heap_.erase(at + insert, erase - insert);
    data = heap_.data();
  } else {
    data = inline_.data();
    // The tail may overlap its new place, hence memmove and not memcpy.
    std::memmove(data + at + insert, data + at + erase, size_ - at - erase);
  }
  size_ = static_cast<uint32_t>(newSize);
  return data + at;
}

// name and value must not point into this object's own bytes, as Splice may move those before they
// are copied.
void AnalyticsParameters::Put(size_t at, size_t erase, std::string_view name, std::string_view value) {
  char* to = Splice(at, erase, kHeader + name.size() + value.size());
  const auto nameSize = static_cast<uint32_t>(name.size());
  const auto valueSize = static_cast<uint32_t>(value.size());
  std::memcpy(to, &nameSize, sizeof nameSize);
  std::memcpy(to + sizeof nameSize, &valueSize, sizeof valueSize);
  std::memcpy(to + kHeader, name.data(), name.size());
  std::memcpy(to + kHeader + name.size(), value.data(), value.size());
}

void AnalyticsParameters::Set(std::string_view name, std::string_view value) {
  bool found = false;
  const size_t at = Locate(name, found);
  const size_t erase = found ? kHeader + SizeAt(Data() + at) + SizeAt(Data() + at + sizeof(uint32_t)) : 0;
  Put(at, erase, name, value);
  if (!found) ++count_;
}

bool AnalyticsParameters::Add(std::string_view name, std::string_view value) {
  bool found = false;
  const size_t at = Locate(name, found);
  // An existing value wins here, whereas Set replaces it.
  if (found) return false;
  Put(at, 0, name, value);
  ++count_;
  return true;
}

std::optional<std::string_view> AnalyticsParameters::Find(std::string_view name) const {
  for (const auto& [here, value] : *this)
    if (here == name) return value;
  return std::nullopt;
}

std::map<std::string, std::string> AnalyticsParameters::ToMap() const {
  std::map<std::string, std::string> map;
  for (const auto& [name, value] : *this) map.emplace(name, value);
  return map;
}

bool AnalyticsParameters::operator==(const AnalyticsParameters& other) const {
  // Sorting makes the bytes independent of the order of insertion, so comparing them is enough,
  // whether either side lies inline or on the heap.
  return count_ == other.count_ && std::string_view(Data(), size_) == std::string_view(other.Data(), other.size_);
}
