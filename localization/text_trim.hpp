#pragma once
// White-space trimming for table cells. White space is what players and
// spreadsheet exports put around cells: ASCII blanks and control spaces
// (carriage returns included) and the Unicode space characters, no-break
// spaces among them, encoded in UTF-8.
#include <string_view>

namespace Localization::Internal {

// The view without white space at either end.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace Localization::Internal
