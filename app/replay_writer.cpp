#include "app/replay_writer.hpp"

#include <ctime>

#include "platform/store/file_layer.hpp"

namespace app {

bool WriteReplayFile(const std::string& path, const Replay& replay, std::string& error) {
  platform::FileLayer& files = platform::PosixFileLayer::Instance();
  const size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string temporary = path + ".tmp";
  const std::string text = EncodeReplay(replay);
  platform::FileLayer::FileHandle file = -1;
  platform::FileStatus status = files.Open(temporary, file);
  if (status.Ok()) {
    status = files.Write(file, text);
    if (status.Ok()) status = files.Flush(file);
    const platform::FileStatus closed = files.Close(file);
    if (status.Ok()) status = closed;
  }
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

std::string ReplayFileNameForNow() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%SZ", &utc);
  return std::string("lanecode-replay-") + stamp + ".replay";
}

}  // namespace app
