/*
 * Expands one-argument templates in a single left-to-right scan, which the integer forms reach
 * after writing the number as digits.
 */
#include "ui/counters/composite_format.hpp"

#include <charconv>

// Neither view may point into out, since it is cleared before they are read.
void FormatCompositeInto(std::string& out, std::string_view format, std::string_view argument0) {
  out.clear();
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const bool doubled = i + 1 < format.size() && format[i + 1] == c;
    // Doubled braces are tested before the placeholder, so "{{0}}" gives "{0}" and not the
    // argument in braces.
    if ((c == '{' || c == '}') && doubled) {
      out += c;
      ++i;
    } else if (format.compare(i, 3, "{0}") == 0) {
      out += argument0;
      i += 2;
    } else {
      out += c;
    }
  }
}

void FormatCompositeInto(std::string& out, std::string_view format, long long argument0) {
  char digits[24];  // a 64-bit integer with its sign
  // to_chars writes no terminator, so the length comes from its end pointer.
  const auto end = std::to_chars(digits, digits + sizeof digits, argument0).ptr;
  FormatCompositeInto(out, format, std::string_view(digits, static_cast<size_t>(end - digits)));
}

std::string FormatComposite(std::string_view format, std::string_view argument0) {
  std::string out;
  out.reserve(format.size() + argument0.size());
  FormatCompositeInto(out, format, argument0);
  return out;
}

std::string FormatComposite(std::string_view format, long long argument0) {
  std::string out;
  FormatCompositeInto(out, format, argument0);
  return out;
}
