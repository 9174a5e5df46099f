#include "engine/json_writer.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine::json {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

void AppendEscapedControl(std::string& out, unsigned char c) {
  static constexpr char kHex[] = "0123456789abcdef";
  const char escaped[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
  out.append(escaped, sizeof escaped);
}

// One code point of ASCII, escaped where JSON needs it.
void AppendAscii(std::string& out, unsigned char c) {
  switch (c) {
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    default:
      if (c <= 0x1F)
        AppendEscapedControl(out, c);
      else
        out += static_cast<char>(c);
  }
}

template <class Float>
std::string_view NumberText(Float value, std::array<char, 64>& buffer) {
  if (!std::isfinite(value)) return "null";
  char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string_view(buffer.data(), static_cast<size_t>(end - buffer.data()));
}

template <class Float>
void AppendNumber(std::string& out, Float value) {
  std::array<char, 64> buffer;
  out += NumberText(value, buffer);
}

}  // namespace

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) is copied. At a byte that cannot continue the sequence begun,
// the sequence so far becomes one U+FFFD and the byte is read again as the
// start of the next; a byte that can start nothing becomes one U+FFFD; a
// sequence cut off by the end of the text becomes one U+FFFD.
void AppendString(std::string& out, std::string_view text) {
  out += '"';
  size_t sequenceStart = out.size();  // where the code point being read began in out
  int expected = 0;                   // continuation bytes still to come
  unsigned char low = 0x80, high = 0xBF;  // the range of the next continuation byte
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (expected > 0) {
      if (c >= low && c <= high) {
        out += static_cast<char>(c);
        low = 0x80, high = 0xBF;
        if (--expected == 0) sequenceStart = out.size();
        continue;
      }
      out.resize(sequenceStart);
      out += kReplacement;
      sequenceStart = out.size();
      expected = 0;
      low = 0x80, high = 0xBF;
      // The byte starts over below.
    }
    if (c < 0x80) {
      AppendAscii(out, c);
      sequenceStart = out.size();
      continue;
    }
    if (c >= 0xC2 && c <= 0xDF) {
      expected = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
      expected = 2;
      if (c == 0xE0) low = 0xA0;   // no overlong forms
      if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
      expected = 3;
      if (c == 0xF0) low = 0x90;   // no overlong forms
      if (c == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
      out += kReplacement;
      sequenceStart = out.size();
      continue;
    }
    out += static_cast<char>(c);
  }
  if (expected > 0) {
    out.resize(sequenceStart);
    out += kReplacement;
  }
  out += '"';
}

void AppendInt(std::string& out, int64_t value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, static_cast<size_t>(result.ptr - text));
}

void AppendUnsigned(std::string& out, uint64_t value) {
  char text[24];
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, static_cast<size_t>(result.ptr - text));
}

void AppendFloat(std::string& out, float value) { AppendNumber(out, value); }
void AppendDouble(std::string& out, double value) { AppendNumber(out, value); }
std::string_view DoubleText(double value, std::array<char, 64>& buffer) { return NumberText(value, buffer); }

}  // namespace engine::json
