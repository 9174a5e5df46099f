#pragma once
// Which addresses the game may hand to the system: web pages and e-mail
// only. Anything else (file:, javascript:, intent:, a bare word that a
// launcher would read as an option) is refused before it reaches a program.
#include <string_view>

namespace platform {

// True for "http://host...", "https://host..." and "mailto:address...", the
// scheme in any letter case, with no blanks or control characters anywhere.
bool IsOpenableUrl(std::string_view url);

}  // namespace platform
