#pragma once
// Writes a replay file so that a crash or a full disk leaves the old file or
// the new one, never a part: a temporary file beside it, flushed, renamed
// over it, the folder flushed.
#include <string>

#include "app/replay_file.hpp"

namespace app {

// False, with the reason, when the file could not be written whole.
bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error);
// Reads and checks a replay file; a refusal says why.
ReplayReadResult ReadReplayFile(const std::string& path, const std::string& gameVersion);
// A path in `dir` for a replay saved now that names no file yet:
// "lanecode-replay-20261225T073012Z.replay", then "...Z-2.replay", ...
std::string FreeReplayPath(const std::string& dir);

}  // namespace app
