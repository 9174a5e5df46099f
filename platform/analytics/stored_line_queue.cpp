#include "platform/analytics/stored_line_queue.hpp"

#include <deque>
#include <string_view>

namespace platform {
namespace {

using Lines = std::deque<std::string_view>;

std::string Join(Lines::const_iterator begin, Lines::const_iterator end) {
  std::string text;
  for (auto line = begin; line != end; ++line) {
    text.append(*line);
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

engine::AppendResult StoredLineQueue::Append(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  std::string stored;
  const TextSlot::Status read = slot_.Read(stored);
  if (read == TextSlot::Status::Unavailable)
    return Refused(engine::AppendResult::Status::Failed, "the browser storage is not available");
  if (read != TextSlot::Status::Ok) stored.clear();

  Lines queue;
  size_t bytes = 0;
  // The stored text is the join of its lines (no empty line, a line end at
  // the end) in every text this queue wrote: then what is kept of it stays
  // as it stands and only the batch is new.
  bool keepable = stored.empty() || stored.back() == '\n';
  auto push = [&](std::string_view line) {
    if (line.empty()) return;
    queue.push_back(line);
    bytes += line.size() + 1;
  };
  for (size_t begin = 0; begin < stored.size();) {
    size_t end = stored.find('\n', begin);
    if (end == std::string::npos) end = stored.size();
    if (end == begin) keepable = false;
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
    // The stored lines left are queue[0, older), the end of the stored text.
    const auto batch = queue.begin() + static_cast<std::ptrdiff_t>(older);
    const size_t keepFrom = older > 0 ? static_cast<size_t>(queue.front().data() - stored.data()) : stored.size();
    const TextSlot::Status written = keepable ? slot_.WriteKept(stored, keepFrom, Join(batch, queue.end()))
                                              : slot_.Write(Join(queue.begin(), queue.end()));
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
