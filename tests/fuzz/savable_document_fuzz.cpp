// The savable document reader: any input loads or is rejected as a whole with
// a message, and a loaded set writes a document that loads to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "save/savable_set_serializer.hpp"

using SaveSystem::Internal::SavableSetSerializer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SavableSetSerializer::ReadResult read = SavableSetSerializer::Read(text);
  if (!read.ok) {
    if (read.error.empty() || !read.savables.empty()) std::abort();
    return 0;
  }
  const std::string written = SavableSetSerializer::Write(read.savables);
  SavableSetSerializer::ReadResult again = SavableSetSerializer::Read(written);
  if (!again.ok || SavableSetSerializer::Write(again.savables) != written) std::abort();
  return 0;
}
