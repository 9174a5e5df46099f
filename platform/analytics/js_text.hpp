#pragma once
// How UTF-8 text maps onto the UTF-16 strings of JavaScript, for code that
// keeps a copy of a text on each side of the boundary.
#include <cstddef>
#include <string_view>

namespace platform {

// True when text comes back byte for byte from a JavaScript string made of
// it: well-formed UTF-8 without NUL (the C string ends there), overlong
// forms or surrogate code points (a decoder replaces those).
bool RoundTripsThroughJavaScript(std::string_view text);

// The UTF-16 units of the JavaScript string made of text[0, end): one per
// character, two for one beyond U+FFFF. text is UTF-8 as JavaScript writes
// it (a lone surrogate takes three bytes) and end falls between characters.
size_t Utf16Units(std::string_view text, size_t end);

}  // namespace platform
