#pragma once
// Writing JSON text straight into a caller's buffer, without a document
// tree: the pieces append to a std::string, so a buffer that is reused keeps
// its storage and a text made again allocates nothing.
//
// The pieces write exactly what nlohmann::json's dump writes for the same
// values (no ASCII escaping; bytes that are not UTF-8 replaced by U+FFFD,
// as its "replace" error handler does), so the texts the game stores and
// logs stay byte for byte what they were when a tree made them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::json {

// A string in quotes: " \ and the controls escaped (\b \t \n \f \r or
// \u00XX), everything else as it stands once invalid UTF-8 is replaced.
void AppendString(std::string& out, std::string_view text);
void AppendInt(std::string& out, int64_t value);
void AppendUnsigned(std::string& out, uint64_t value);
// The shortest text that reads back as the same number, with ".0" on a whole
// one ("0.5", "3.0", "1e+20"); "null" for NaN and the infinities.
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
// The same text of a double in the caller's buffer.
std::string_view DoubleText(double value, std::array<char, 64>& buffer);
inline void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }
// A line end and the blanks of a pretty-printed level.
inline void AppendNewLine(std::string& out, int indent) {
  out += '\n';
  out.append(static_cast<size_t>(indent), ' ');
}

}  // namespace engine::json
