#include "localization/text_trim.hpp"

#include <cstddef>

namespace Localization::Internal {

namespace {

bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Whether the code point encoded in `c` (2 or 3 bytes, already split off) is
// a Unicode space: U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029,
// U+202F, U+205F, U+3000.
bool IsWideSpace(std::string_view c) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(c[i]); };
  if (c.size() == 2) return b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0);
  if (c.size() != 3) return false;
  if (b(0) == 0xE1) return b(1) == 0x9A && b(2) == 0x80;
  if (b(0) == 0xE3) return b(1) == 0x80 && b(2) == 0x80;
  if (b(0) != 0xE2) return false;
  if (b(1) == 0x80) return b(2) <= 0x8A || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF;
  return b(1) == 0x81 && b(2) == 0x9F;
}

// Length of the white-space character at the front of `s`, or 0.
size_t SpaceAtFront(std::string_view s) {
  if (s.empty()) return 0;
  if (IsAsciiSpace(static_cast<unsigned char>(s[0]))) return 1;
  for (size_t n : {size_t{2}, size_t{3}})
    if (s.size() >= n && IsWideSpace(s.substr(0, n))) return n;
  return 0;
}

// Length of the white-space character at the back of `s`, or 0.
size_t SpaceAtBack(std::string_view s) {
  if (s.empty()) return 0;
  if (IsAsciiSpace(static_cast<unsigned char>(s.back()))) return 1;
  for (size_t n : {size_t{2}, size_t{3}})
    if (s.size() >= n && IsWideSpace(s.substr(s.size() - n))) return n;
  return 0;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
  while (size_t n = SpaceAtFront(text)) text.remove_prefix(n);
  while (size_t n = SpaceAtBack(text)) text.remove_suffix(n);
  return text;
}

}  // namespace Localization::Internal
