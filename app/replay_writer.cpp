/*
 * Saves a replay by way of a temporary file and a rename, reads one back through the decoder, and
 * picks an unused name for a new one.
 */
#include "app/replay_writer.hpp"

#include "platform/store/file_layer.hpp"
#include "platform/store/side_name.hpp"

namespace app {

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error) {
  platform::FileLayer& files = platform::PosixFileLayer::Instance();
  const size_t slash = path.rfind('/');
  // The folder to flush after the rename: "a/b" gives "a", "/b" gives "/", and a bare "b" gives
  // ".".
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string temporary = path + ".tmp";
  const std::string text = EncodeReplay(replay);
  platform::FileLayer::FileHandle file = -1;
  platform::FileStatus status = files.Open(temporary, file);
  if (status.Ok()) {
    status = files.Write(file, text);
    if (status.Ok()) status = files.Flush(file);
    // Closed even when the write or flush failed, so the handle is not leaked; a close error
    // counts only if nothing failed before it.
    const platform::FileStatus closed = files.Close(file);
    if (status.Ok()) status = closed;
  }
  // Only a file that was written, flushed and closed without error may replace the old one.
  if (status.Ok()) status = files.Rename(temporary, path);
  if (!status.Ok()) {
    files.Remove(temporary);
    error = "cannot write the replay " + path + ": " + status.message;
    return false;
  }
  files.FlushDir(dir);  // the file is whole either way; this makes its name durable
  return true;
}

ReplayReadResult ReadReplayFile(const std::string& path, const std::string& gameVersion) {
  std::string text;
  const platform::FileStatus status = platform::PosixFileLayer::Instance().Read(path, text);
  if (!status.Ok()) return {std::nullopt, "cannot read it: " + status.message};
  return DecodeReplay(text, gameVersion);
}

std::string FreeReplayPath(const std::string& dir) {
  const std::string base = dir + "/lanecode-replay-" + platform::UtcStamp();
  const std::string name = platform::FreeSideName(base, [](const std::string& candidate) {
    // The search tries names without their ending, so the ending is added here to test the path
    // that will really be used.
    return platform::PosixFileLayer::Instance().Exists(candidate + ".replay");
  });
  return name + ".replay";
}

}  // namespace app
