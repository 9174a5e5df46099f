#include "ui/counters/composite_format.hpp"

std::string FormatComposite(std::string_view format, std::string_view argument0) {
  std::string out;
  out.reserve(format.size() + argument0.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    const bool doubled = i + 1 < format.size() && format[i + 1] == c;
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
  return out;
}

std::string FormatComposite(std::string_view format, long long argument0) {
  return FormatComposite(format, std::to_string(argument0));
}
