#pragma once
// CRC-32 (the IEEE polynomial, as zlib and PNG compute it): catches every
// changed byte and every cut of a text, which is what the game's own
// formats need it for. It is no protection against a deliberate forgery.
#include <cstdint>
#include <string_view>

namespace engine {

uint32_t Crc32(std::string_view bytes);

}  // namespace engine
