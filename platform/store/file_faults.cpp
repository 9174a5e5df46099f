#include "platform/store/file_faults.hpp"

#include <cerrno>
#include <charconv>
#include <utility>

namespace platform {
namespace {

constexpr std::pair<const char*, int> kErrors[] = {
    {"ENOSPC", ENOSPC}, {"EDQUOT", EDQUOT}, {"EROFS", EROFS}, {"EACCES", EACCES}, {"EPERM", EPERM},
    {"EIO", EIO},       {"ENOENT", ENOENT}, {"EBUSY", EBUSY}, {"EMFILE", EMFILE},
};

bool FindOp(std::string_view name, FaultyFileLayer::Op& op) {
  for (size_t i = 0; i < static_cast<size_t>(FaultyFileLayer::Op::Count); ++i) {
    const auto candidate = static_cast<FaultyFileLayer::Op>(i);
    if (name == FaultyFileLayer::Name(candidate)) {
      op = candidate;
      return true;
    }
  }
  return false;
}

bool FindError(std::string_view name, int& code) {
  for (const auto& [text, value] : kErrors)
    if (name == text) {
      code = value;
      return true;
    }
  return false;
}

bool ParseOne(std::string_view item, FileFault& fault, std::string& error) {
  const size_t colon = item.find(':');
  if (colon == std::string_view::npos) {
    error = "'" + std::string(item) + "' is not OPERATION:ERROR";
    return false;
  }
  const std::string_view opName = item.substr(0, colon);
  std::string_view rest = item.substr(colon + 1);
  const size_t at = rest.find('@');
  const std::string_view errorName = rest.substr(0, at);
  if (!FindOp(opName, fault.op)) {
    error = "unknown operation '" + std::string(opName) +
            "' (read, open, write, flush, close, rename, remove, flush-dir or make-dirs)";
    return false;
  }
  if (!FindError(errorName, fault.code)) {
    error = "unknown error '" + std::string(errorName) + "' (ENOSPC, EDQUOT, EROFS, EACCES, EPERM, EIO, ENOENT, EBUSY or EMFILE)";
    return false;
  }
  fault.fromCall = 1;
  if (at != std::string_view::npos) {
    const std::string_view count = rest.substr(at + 1);
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), fault.fromCall);
    if (ec != std::errc() || end != count.data() + count.size() || fault.fromCall < 1) {
      error = "'" + std::string(count) + "' after @ is not a call number of 1 or more";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParseFileFaults(std::string_view text, std::vector<FileFault>& out, std::string& error) {
  std::vector<FileFault> faults;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    FileFault fault;
    if (!ParseOne(text.substr(0, comma), fault, error)) return false;
    faults.push_back(fault);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  if (faults.empty()) {
    error = "names no fault";
    return false;
  }
  out = std::move(faults);
  return true;
}

void ApplyFileFaults(const std::vector<FileFault>& faults, FaultyFileLayer& files) {
  for (const FileFault& f : faults) files.FailFrom(f.op, f.fromCall, f.code);
}

}  // namespace platform
