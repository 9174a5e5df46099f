#include "platform/analytics/stored_line_queue.hpp"

#include <deque>
#include <string_view>

namespace platform {
namespace {

std::string Join(const std::deque<std::string_view>& lines) {
  std::string text;
  for (std::string_view line : lines) {
    text.append(line);
    text += '\n';
  }
  return text;
}

engine::AppendResult Refused(engine::AppendResult::Status status, std::string why) {
  engine::AppendResult result;
  result.status = status;
  result.error = std::move(why);
  return result;
}

}  // namespace

engine::AppendResult StoredLineQueue::Append(std::span<const std::string> lines) {
  if (lines.empty()) return {};
  std::string stored;
  const TextSlot::Status read = slot_.Read(stored);
  if (read == TextSlot::Status::Unavailable)
    return Refused(engine::AppendResult::Status::Failed, "the browser storage is not available");
  if (read != TextSlot::Status::Ok) stored.clear();

  std::deque<std::string_view> queue;
  size_t bytes = 0;
  auto push = [&](std::string_view line) {
    if (line.empty()) return;
    queue.push_back(line);
    bytes += line.size() + 1;
  };
  for (size_t begin = 0; begin < stored.size();) {
    size_t end = stored.find('\n', begin);
    if (end == std::string::npos) end = stored.size();
    push(std::string_view(stored).substr(begin, end - begin));
    begin = end + 1;
  }
  size_t older = queue.size();  // the stored lines come before the batch
  for (const std::string& line : lines) push(line);
  auto dropOldest = [&] {
    bytes -= queue.front().size() + 1;
    queue.pop_front();
    if (older > 0) --older;
  };
  while (!queue.empty() && (queue.size() > limits_.maxLines || bytes > limits_.maxBytes)) dropOldest();

  engine::AppendResult result;
  for (;;) {
    const TextSlot::Status written = slot_.Write(Join(queue));
    if (written == TextSlot::Status::Ok) return result;
    if (written != TextSlot::Status::Quota)
      return Refused(engine::AppendResult::Status::Failed, "the browser storage is not available");
    if (older == 0) return Refused(engine::AppendResult::Status::Full, "the browser storage is full (quota exceeded)");
    for (size_t n = (older + 1) / 2; n > 0; --n) {
      dropOldest();
      ++result.droppedForRoom;
    }
    result.error = "the browser storage is full (quota exceeded)";
  }
}

}  // namespace platform
