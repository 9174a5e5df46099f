/*
 * Checks and measures UTF-8 by its bytes alone, without building a UTF-16 string. The two
 * functions are independent: one decodes each character strictly and stops at the first bad one,
 * the other only counts lead bytes and relies on its input being well-formed.
 */
#include "platform/analytics/js_text.hpp"

namespace platform {

bool RoundTripsThroughJavaScript(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  for (size_t i = 0; i < size;) {
    const unsigned char lead = bytes[i];
    if (lead >= 0x01 && lead < 0x80) {
      ++i;
      continue;
    }
    size_t length = 0;
    unsigned min = 0;
    unsigned code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, min = 0x80, code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, min = 0x800, code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, min = 0x10000, code = lead & 0x07u;
    } else {
      return false;  // NUL, a continuation byte first, or no lead at all
    }
    if (size - i < length) return false;
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = bytes[i + k];
      if ((next & 0xC0u) != 0x80u) return false;
      code = (code << 6) | (next & 0x3Fu);
    }
    // The minimum catches overlong forms: E0 80 80 decodes to 0, below 0x800. E2 82 AC gives
    // 0x20AC and passes.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

size_t Utf16Units(std::string_view text, size_t end) {
  if (end > text.size()) end = text.size();
  size_t units = 0;
  // A one-byte, a three-byte and a four-byte character, 8 bytes in all, count 1 + 1 + 2 = 4 units.
  for (size_t i = 0; i < end; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0u) != 0x80u) ++units;  // a character begins
    if (byte >= 0xF0) ++units;             // and needs a surrogate pair
  }
  return units;
}

}  // namespace platform
