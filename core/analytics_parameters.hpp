#pragma once
// The texts of an analytics report: its event id, and its parameters by
// name (sorted by name, each name once). Both keep their texts inside the
// object up to a size that holds what the game reports (a name and a few
// short pairs), and on the heap only beyond it, so a report is made, copied
// into an event record and handed on without allocating.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// A text held inside the object up to kInline bytes.
class AnalyticsText {
 public:
  static constexpr size_t kInline = 46;
  AnalyticsText() = default;
  AnalyticsText(std::string_view text) { Assign(text); }  // NOLINT: reads as the text it holds
  AnalyticsText(const char* text) : AnalyticsText(std::string_view(text)) {}
  AnalyticsText(const std::string& text) : AnalyticsText(std::string_view(text)) {}

  void Assign(std::string_view text);
  std::string_view View() const {
    return onHeap_ ? std::string_view(heap_) : std::string_view(inline_.data(), size_);
  }
  operator std::string_view() const { return View(); }  // NOLINT
  std::string ToString() const { return std::string(View()); }
  bool operator==(std::string_view other) const { return View() == other; }

 private:
  std::array<char, kInline> inline_{};
  uint8_t size_ = 0;
  bool onHeap_ = false;
  std::string heap_;
};

class AnalyticsParameters {
 public:
  // Bytes kept inside the object: each pair takes its two texts and eight more.
  static constexpr size_t kInline = 320;
  using Pair = std::pair<std::string_view, std::string_view>;

  AnalyticsParameters() = default;
  // A name given twice keeps its last value.
  AnalyticsParameters(std::initializer_list<Pair> pairs);
  explicit AnalyticsParameters(const std::map<std::string, std::string>& pairs);

  // Gives the name this value, in place of one it had.
  void Set(std::string_view name, std::string_view value);
  // Gives the name this value when it has none yet; false when it had one.
  bool Add(std::string_view name, std::string_view value);
  bool Contains(std::string_view name) const { return Find(name).has_value(); }
  std::optional<std::string_view> Find(std::string_view name) const;
  size_t Size() const { return count_; }
  bool Empty() const { return count_ == 0; }
  std::map<std::string, std::string> ToMap() const;
  bool operator==(const AnalyticsParameters& other) const;

  // The pairs in name order.
  class Iterator {
   public:
    Pair operator*() const;
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    friend class AnalyticsParameters;
    Iterator(const char* at) : at_(at) {}
    const char* at_;
  };
  Iterator begin() const { return Iterator(Data()); }
  Iterator end() const { return Iterator(Data() + size_); }

 private:
  const char* Data() const { return onHeap_ ? heap_.data() : inline_.data(); }
  // Where the pair of name is, or where it belongs; found says which.
  size_t Locate(std::string_view name, bool& found) const;
  // Replaces `erase` bytes at `at` by `insert` bytes to be written there.
  char* Splice(size_t at, size_t erase, size_t insert);
  void Put(size_t at, size_t erase, std::string_view name, std::string_view value);

  std::array<char, kInline> inline_{};
  uint32_t size_ = 0;  // bytes used
  uint32_t count_ = 0;
  bool onHeap_ = false;
  std::string heap_;  // the bytes, once they outgrow inline_
};
