// Replay files: any input is read or refused with a reason, never half
// trusted; what is read encodes to a file that reads back the same, and
// the body is also tried with a checksum made for it, so that the checks
// behind the checksum are reached too.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/replay_file.hpp"
#include "engine/checksum.hpp"

namespace {

void Check(const std::string& text) {
  const app::ReplayReadResult read = app::DecodeReplay(text, "0.1.0");
  if (read.replay.has_value() == !read.error.empty()) std::abort();
  if (!read.replay) return;
  const app::ReplayReadResult again = app::DecodeReplay(app::EncodeReplay(*read.replay), "0.1.0");
  if (!again.replay || app::EncodeReplay(*again.replay) != app::EncodeReplay(*read.replay)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Check(text);
  std::string signedText = "lanecode-replay 1\n" + text + "\n";
  char line[32];
  std::snprintf(line, sizeof line, "crc32 %08" PRIx32 "\n", engine::Crc32(signedText));
  Check(signedText + line);
  return 0;
}
