#pragma once
// The text of a stored session time: the culture-independent general
// format, month/day/year and 24-hour time, "03/07/2024 18:05:09". Reading
// also takes one-digit months, days and time fields and blanks around the
// text; anything else, or a date that does not exist, is unreadable.
#include <optional>
#include <string>
#include <string_view>

#include "services/activity/local_clock.hpp"

std::string FormatLastSession(const CivilDateTime& at);
std::optional<CivilDateTime> ParseLastSession(std::string_view text);
