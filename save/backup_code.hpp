#pragma once
// The progress backup code: the savables of the settings and the progress
// documents in a short text a player can copy, keep and type back, on any
// build of the game.
//
// Text: "LANE-" and groups of five characters of Crockford's base 32
// (0-9 and A-Z without I, L, O and U), split by dashes. Reading ignores case,
// blanks, line breaks and dashes, and takes O for 0 and I or L for 1, so a
// code that was written down by hand reads back.
//
// Bytes under the text: the format (one byte), the length of the body (a
// variable-length integer), the body, and a CRC-32 of everything before it
// (four bytes, little end first). The body holds the two sets in turn, each
// as the number of savables followed by each savable: its class (an index
// into a fixed table of class names, or 0 and the name), the number of its
// stored members and each member: its name (1 "Value", 2 "Dictionary", or 0
// and the name) and its value (a kind byte: 0 false, 1 true, 2 an integer
// zigzag-coded, 3 a string, 4 a map of string keys to such scalars). Numbers
// are unsigned LEB128; strings are their length and their UTF-8 bytes.
//
// Decoding checks the whole code (alphabet, length, checksum, format, every
// savable and member) before it hands anything back; a code refused for any
// reason yields no savables at all.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "save/savable.hpp"

namespace BackupCode {

inline constexpr uint8_t kFormat = 1;
inline constexpr std::string_view kPrefix = "LANE";

enum class Refusal : uint8_t {
  None,         // the code is whole
  Empty,        // nothing was given
  Foreign,      // not a code of this game
  Incomplete,   // shorter than the code says it is
  Damaged,      // a character is wrong (the checksum or the contents disagree)
  OlderFormat,  // made by a version of the game whose codes this one cannot read
  NewerFormat,  // made by a newer version of the game
};

using Savables = std::vector<std::unique_ptr<Savable>>;

struct Decoded {
  Refusal refusal = Refusal::None;
  // Both empty unless refusal is None. A class this game does not have is
  // left out, as when the store's document is read.
  Savables settings;
  Savables gameState;
};

// Reads the savables' values (so they count as initialized afterwards).
std::string Encode(const Savables& settings, const Savables& gameState);
Decoded Decode(std::string_view text);

namespace Internal {
// The text of a code with the given format byte around the given body, for
// codes of other formats.
std::string Wrap(uint8_t format, std::string_view body);
}  // namespace Internal

}  // namespace BackupCode
