/*
 * Turns two sets of savables into a short text code and back. Encode has Writer serialize both
 * sets into a body, then Wrap adds the format, length and checksum, and ToText spells the bytes in
 * five-bit symbols. Decode goes the other way: FromText recovers the bytes, the length, checksum
 * and format are checked in that order, and only then does Reader rebuild the savables through
 * their registered factories. Writer and Reader mirror each other step by step, so a change to one
 * needs the same change in the other.
 */
#include "save/backup_code.hpp"

#include <array>
#include <cctype>
#include <limits>
#include <optional>
#include <variant>

#include "engine/checksum.hpp"
#include "save/savable_registry.hpp"

namespace BackupCode {
namespace {

using SaveSystem::Internal::StoredMap;
using SaveSystem::Internal::StoredMember;
using SaveSystem::Internal::StoredScalar;

// A character's place is its five-bit value: A is 10 and Z is 31.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr size_t kGroup = 5;
// Longer bodies are no code of this game; the bound keeps a hostile text
// from asking for large allocations.
constexpr uint64_t kMaxBody = 64 * 1024;

// Append-only: format 1 codes name classes by their place in this table.
constexpr std::array<std::string_view, 12> kClasses = {
    "AudioSettingSavable",   "MusicSettingSavable", "VibrationsSettingSavable", "DeveloperModeSavable",
    "FakeAdsSavable",        "LevelIndexSavable",   "CurrencySavable",          "RewardProgressSavable",
    "PolicyAcceptedSavable", "LastUnlockedCollectibleSavable", "CollectionSavable", "PendingRandomUnlockSavable",
};
// Codes hold places in this table too, so existing entries must keep their order.
constexpr std::array<std::string_view, 2> kMembers = {"Value", "Dictionary"};

// These numbers are written into codes; renumbering them would make existing codes read wrongly.
enum Kind : uint8_t { kFalse = 0, kTrue = 1, kInteger = 2, kString = 3, kMap = 4 };

using engine::Crc32;

class Writer {
 public:
  void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
  // The do loop gives 0 its one byte.
  void Number(uint64_t value) {
    do {
      uint8_t low = value & 0x7F;
      value >>= 7;
      Byte(value ? low | 0x80 : low);
    } while (value);
  }
  void Text(std::string_view text) {
    Number(text.size());
    bytes_.append(text);
  }
  // A name from the table (its place + 1) or 0 and the name itself.
  template <size_t N>
  void Name(std::string_view name, const std::array<std::string_view, N>& table) {
    // CollectionSavable is the eleventh entry and is written as 11. A class missing from the table
    // still works, at the cost of its whole name.
    for (size_t i = 0; i < N; ++i)
      if (table[i] == name) return Number(i + 1);
    Number(0);
    Text(name);
  }
  void Scalar(const StoredScalar& scalar) {
    // A boolean is its kind byte alone, with no value after it.
    if (const bool* flag = std::get_if<bool>(&scalar)) return Byte(*flag ? kTrue : kFalse);
    if (const int32_t* number = std::get_if<int32_t>(&scalar)) {
      Byte(kInteger);
      const int64_t wide = *number;
      // Zigzag keeps small negative numbers short: -1 becomes 1, 1 becomes 2 and -3 becomes 5.
      // Widening first leaves room for the shift at the ends of the int32_t range.
      return Number(static_cast<uint64_t>((wide << 1) ^ (wide >> 63)));
    }
    Byte(kString);
    Text(std::get<std::string>(scalar));
  }
  void Member(const StoredMember& member) {
    if (const auto* scalar = std::get_if<StoredScalar>(&member)) return Scalar(*scalar);
    const auto& map = std::get<StoredMap>(member);
    Byte(kMap);
    Number(map.size());
    for (const auto& [key, value] : map) {
      Text(key);
      Scalar(value);
    }
  }
  void Set(const Savables& savables) {
    // The leading count is what lets two sets stand back to back without a separator.
    Number(savables.size());
    for (const auto& savable : savables) {
      Name(savable->TypeName(), kClasses);
      auto members = savable->StoredMembers();
      Number(members.size());
      for (const auto& member : members) {
        Name(member.name, kMembers);
        Member(member.value);
      }
    }
  }
  std::string& Bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Reads the body; every read fails (and stays failed) past the end or on a
// value no writer makes.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return at_ == bytes_.size(); }
  size_t Position() const { return at_; }

  uint8_t Byte() {
    // A failed read returns 0 and does not advance. Since 0 is also a valid byte, callers must
    // check Ok() before trusting a value.
    if (!ok_ || at_ >= bytes_.size()) return Fail(), 0;
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  uint64_t Number() {
    uint64_t value = 0;
    // At most ten bytes are read; a number whose tenth byte still announces another is refused.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t byte = Byte();
      if (!ok_) return 0;
      value |= static_cast<uint64_t>(byte & 0x7F) << shift;
      if (!(byte & 0x80)) return value;
    }
    return Fail(), 0;
  }
  // A count of things that take at least one byte each.
  size_t Count() {
    const uint64_t count = Number();
    // With 3 bytes left, a count of 200 fails here, before a loop or an allocation can rely on it.
    // Text also needs this bound to keep at_ within the input.
    if (count > bytes_.size() - at_) return Fail(), 0;
    return static_cast<size_t>(count);
  }
  std::string Text() {
    const size_t size = Count();
    if (!ok_) return {};
    std::string text(bytes_.substr(at_, size));
    at_ += size;
    return text;
  }
  template <size_t N>
  std::string Name(const std::array<std::string_view, N>& table) {
    const uint64_t index = Number();
    // A failed Number lands here as well; Text then fails in turn and returns an empty string.
    if (index == 0) return Text();
    if (index > N) return Fail(), std::string();
    return std::string(table[index - 1]);
  }
  std::optional<StoredScalar> Scalar(uint8_t kind) {
    switch (kind) {
      case kFalse: return StoredScalar(false);
      case kTrue: return StoredScalar(true);
      case kInteger: {
        const uint64_t coded = Number();
        // Undoes the zigzag: 5 gives 2 ^ -1, which is -3.
        const int64_t wide = static_cast<int64_t>(coded >> 1) ^ -static_cast<int64_t>(coded & 1);
        // The coded number can be wider than the int32_t a stored scalar holds, so the range is
        // checked before narrowing.
        if (!ok_ || wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
          return Fail(), std::nullopt;
        return StoredScalar(static_cast<int32_t>(wide));
      }
      case kString: {
        std::string text = Text();
        if (!ok_) return std::nullopt;
        return StoredScalar(std::move(text));
      }
      default: return Fail(), std::nullopt;
    }
  }
  std::optional<StoredMember> Member() {
    const uint8_t kind = Byte();
    // Without this check a missing byte would pass for kFalse.
    if (!ok_) return std::nullopt;
    // Maps are handled only here. Scalar refuses kMap, so a map inside a map fails.
    if (kind != kMap) {
      auto scalar = Scalar(kind);
      if (!scalar) return std::nullopt;
      return StoredMember(std::move(*scalar));
    }
    StoredMap map;
    const size_t count = Count();
    for (size_t i = 0; ok_ && i < count; ++i) {
      std::string key = Text();
      // Past the end Byte returns 0, which Scalar takes as false. The loop then stops on ok_, and
      // the check after it discards the map.
      auto value = Scalar(Byte());
      if (!value) return std::nullopt;
      map.emplace_back(std::move(key), std::move(*value));
    }
    if (!ok_) return std::nullopt;
    return StoredMember(std::move(map));
  }
  // The savables of one set; a class the game does not have is read past
  // and left out.
  Savables Set() {
    Savables savables;
    const size_t count = Count();
    for (size_t i = 0; ok_ && i < count; ++i) {
      const std::string className = Name(kClasses);
      const size_t members = Count();
      const auto factory = SaveSystem::Internal::FindSavableClass(SaveSystem::Internal::kModuleName, className);
      // With no factory the pointer stays null, but the members below are still read so that the
      // next savable starts at the right byte.
      std::unique_ptr<Savable> savable = factory ? factory() : nullptr;
      for (size_t m = 0; ok_ && m < members; ++m) {
        const std::string name = Name(kMembers);
        auto value = Member();
        // Member returns nothing only after a failure, so the empty set comes with Ok() false,
        // which Decode checks.
        if (!value) return {};
        // A code holds nothing of the wrong kind: a pair left out means damage.
        size_t dropped = 0;
        // A member name the class does not store is read past, not refused.
        if (savable && savable->HasStoredMember(name) && (!savable->RestoreMember(name, *value, dropped) || dropped))
          return Fail(), Savables();
      }
      if (savable && ok_) savables.push_back(std::move(savable));
    }
    if (!ok_) return {};
    return savables;
  }

 private:
  void Fail() { ok_ = false; }

  std::string_view bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

std::string ToText(std::string_view bytes) {
  std::string symbols;
  uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char byte : bytes) {
    // Older bits run off the top of the buffer harmlessly: only the low 'bits' bits are still
    // pending, never more than 12.
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      symbols.push_back(kAlphabet[(buffer >> bits) & 31]);
    }
  }
  // The remaining bits are padded with zeros on the right: the single byte FF gives 31 and then
  // 111 padded to 28, so "ZW".
  if (bits > 0) symbols.push_back(kAlphabet[(buffer << (5 - bits)) & 31]);
  std::string text(kPrefix);
  for (size_t i = 0; i < symbols.size(); i += kGroup) {
    // The dash before each group also parts the first one from the prefix. The last group may be
    // shorter than five.
    text.push_back('-');
    text.append(symbols, i, kGroup);
  }
  return text;
}

int SymbolValue(char c) {
  // The cast matters because toupper is undefined for negative char values.
  c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  const size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool Ignorable(char c) { return c == '-' || std::isspace(static_cast<unsigned char>(c)); }

struct Symbols {
  std::string bytes;
  // The last symbol ends in bits no byte holds; the writer leaves them zero.
  bool cleanEnd = true;
};

// The bytes of a code's text; nullopt when the text is no code of this game.
std::optional<Symbols> FromText(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && Ignorable(text[at])) ++at;
  // The prefix must stand unbroken and only case is forgiven; the look-alike letters are not
  // swapped here.
  for (char expected : kPrefix) {
    if (at >= text.size() || std::toupper(static_cast<unsigned char>(text[at])) != expected) return std::nullopt;
    ++at;
  }
  std::string bytes;
  uint32_t buffer = 0;
  int bits = 0;
  for (; at < text.size(); ++at) {
    if (Ignorable(text[at])) continue;
    const int value = SymbolValue(text[at]);
    if (value < 0) return std::nullopt;
    buffer = (buffer << 5) | static_cast<uint32_t>(value);
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<char>((buffer >> bits) & 0xFF));
    }
  }
  // A whole code leaves fewer than five bits, all zero. One byte takes two symbols and leaves 2
  // bits; a third symbol would leave 7, which shows that a character was added.
  return Symbols{std::move(bytes), bits < 5 && (buffer & ((1u << bits) - 1)) == 0};
}

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (!Ignorable(c)) return false;
  return true;
}

Decoded Refuse(Refusal refusal) {
  Decoded decoded;
  decoded.refusal = refusal;
  return decoded;
}

}  // namespace

namespace Internal {

std::string Wrap(uint8_t format, std::string_view body) {
  Writer writer;
  writer.Byte(format);
  writer.Number(body.size());
  std::string& bytes = writer.Bytes();
  bytes.append(body);
  // Computed before its own bytes are appended, so it covers the format, the length and the body.
  const uint32_t crc = Crc32(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xFF));
  return ToText(bytes);
}

}  // namespace Internal

std::string Encode(const Savables& settings, const Savables& gameState) {
  Writer body;
  // The sets carry no label; Decode relies on settings coming first.
  body.Set(settings);
  body.Set(gameState);
  return Internal::Wrap(kFormat, body.Bytes());
}

Decoded Decode(std::string_view text) {
  if (IsBlank(text)) return Refuse(Refusal::Empty);
  const std::optional<Symbols> symbols = FromText(text);
  if (!symbols) return Refuse(Refusal::Foreign);
  const std::string* bytes = &symbols->bytes;

  Reader header(*bytes);
  // The format byte is only stepped over here. It is judged after the checksum, so a mistyped
  // character is reported as damage and not as another format.
  header.Byte();
  const uint64_t bodySize = header.Number();
  if (!header.Ok()) return Refuse(Refusal::Incomplete);
  // Checked before the addition below, so a huge length can neither overflow it nor be cut by the
  // cast.
  if (bodySize > kMaxBody) return Refuse(Refusal::Damaged);
  const size_t headerSize = header.Position();
  const size_t whole = headerSize + static_cast<size_t>(bodySize) + 4;
  // Take a 10-byte body: 16 bytes in all, or 26 symbols. Losing one symbol leaves 15 bytes and is
  // Incomplete; one too many leaves 16 bytes and 7 spare bits, which the next check calls Damaged.
  if (bytes->size() < whole) return Refuse(Refusal::Incomplete);
  if (bytes->size() > whole || !symbols->cleanEnd) return Refuse(Refusal::Damaged);

  const std::string_view signedPart = std::string_view(*bytes).substr(0, whole - 4);
  uint32_t stored = 0;
  // Lowest byte first, as Wrap wrote it. The unsigned char cast stops bytes of 0x80 and above from
  // being sign-extended.
  for (int i = 0; i < 4; ++i)
    stored |= static_cast<uint32_t>(static_cast<unsigned char>((*bytes)[whole - 4 + i])) << (8 * i);
  if (Crc32(signedPart) != stored) return Refuse(Refusal::Damaged);

  const uint8_t format = static_cast<uint8_t>((*bytes)[0]);
  if (format < kFormat) return Refuse(Refusal::OlderFormat);
  if (format > kFormat) return Refuse(Refusal::NewerFormat);

  // The reader only views the bytes held by symbols, which outlives it.
  Reader body(signedPart.substr(headerSize));
  Decoded decoded;
  decoded.settings = body.Set();
  decoded.gameState = body.Set();
  // One check serves both sets because a failure sticks. Bytes left over count as damage, and
  // Refuse returns a fresh result, so savables already read are dropped.
  if (!body.Ok() || !body.AtEnd()) return Refuse(Refusal::Damaged);
  return decoded;
}

}  // namespace BackupCode
