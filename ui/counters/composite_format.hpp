#pragma once
// Composite format strings as the localization tables write them: "{0}" is
// the first argument, "{{" and "}}" are literal braces. A placeholder with
// another index, or a malformed one, stays as it is written, so a faulty
// translation shows visibly instead of failing.
#include <string>
#include <string_view>

std::string FormatComposite(std::string_view format, std::string_view argument0);
std::string FormatComposite(std::string_view format, long long argument0);

// The same into `out`, replacing what it held and keeping its storage: a
// label re-formatted every frame allocates nothing once its buffer has grown.
void FormatCompositeInto(std::string& out, std::string_view format, std::string_view argument0);
void FormatCompositeInto(std::string& out, std::string_view format, long long argument0);
