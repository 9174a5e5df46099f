/*
 * Converts a CivilDateTime to fixed-width text and back. Parsing trims the text, then walks it
 * once with a shared position that the two small readers advance, so each field starts where the
 * last separator ended.
 */
#include "services/activity/last_session_format.hpp"

#include <cstdio>

namespace {

// Reads minDigits to maxDigits decimal digits at text[pos].
bool ReadNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int32_t& out) {
  size_t digits = 0;
  int32_t value = 0;
  // The digit cap also bounds the value: callers ask for four digits at most, so the int32_t
  // cannot overflow.
  while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  if (digits < minDigits) return false;
  out = value;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::string FormatLastSession(const CivilDateTime& at) {
  char text[96];
  // The widths are minimums; even six 11-character integers with their separators fit the buffer.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", at.date.month, at.date.day, at.date.year, at.hour,
                at.minute, at.second);
  return text;
}

std::optional<CivilDateTime> ParseLastSession(std::string_view text) {
  text = Trim(text);
  CivilDateTime at;
  size_t pos = 0;
  const bool read =
      ReadNumber(text, pos, 1, 2, at.date.month) && Expect(text, pos, '/') &&
      ReadNumber(text, pos, 1, 2, at.date.day) && Expect(text, pos, '/') && ReadNumber(text, pos, 4, 4, at.date.year) &&
      Expect(text, pos, ' ') && ReadNumber(text, pos, 1, 2, at.hour) && Expect(text, pos, ':') &&
      ReadNumber(text, pos, 1, 2, at.minute) && Expect(text, pos, ':') && ReadNumber(text, pos, 1, 2, at.second);
  // Leftover characters fail the position test, and "02/30/2024 10:00:00" reads well but fails
  // IsValid.
  if (!read || pos != text.size() || !IsValid(at)) return std::nullopt;
  return at;
}
