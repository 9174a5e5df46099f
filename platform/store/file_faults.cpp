/*
 * Turns a fault setting into a list of faults and plans them on a faulty file layer.
 * ParseFileFaults splits the text at commas, and ParseOne cuts each item at the colon, the @ and
 * the dash and looks its names up. Parsing touches no layer, so one bad item means that nothing is
 * planned. ApplyFileFaults works in list order, and a later fault for the same operation replaces
 * the earlier one.
 */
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
  // Count is only the bound and has no name in the table.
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

// 'text', built by appending (GCC 12 at -O3 warns about a chain that starts
// with a literal).
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

bool ParseCall(std::string_view text, int& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars stops at the first character that does not fit, so the end check rejects "3x". It
  // accepts a minus sign, so the second number of "1--2" is turned down by out >= 1.
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() && out >= 1;
}

bool ParseOne(std::string_view item, FileFault& fault, std::string& error) {
  const size_t colon = item.find(':');
  if (colon == std::string_view::npos) {
    error = Quoted(item) + " is not OPERATION:ERROR";
    return false;
  }
  const std::string_view opName = item.substr(0, colon);
  std::string_view rest = item.substr(colon + 1);
  const size_t at = rest.find('@');
  // Without an @, at is npos and substr takes the whole rest.
  const std::string_view errorName = rest.substr(0, at);
  if (!FindOp(opName, fault.op)) {
    error = "unknown operation " + Quoted(opName) +
            " (read, open, write, flush, close, rename, remove, flush-dir or make-dirs)";
    return false;
  }
  if (!FindError(errorName, fault.code)) {
    error =
        "unknown error " + Quoted(errorName) + " (ENOSPC, EDQUOT, EROFS, EACCES, EPERM, EIO, ENOENT, EBUSY or EMFILE)";
    return false;
  }
  fault.fromCall = 1;
  fault.toCall = 0;
  if (at == std::string_view::npos) return true;
  const std::string_view calls = rest.substr(at + 1);
  const size_t dash = calls.find('-');
  // "1-4" gives fromCall 1 and toCall 4; "3" leaves toCall at 0, no end; "4-1" fails the last
  // test.
  const bool ok = ParseCall(calls.substr(0, dash), fault.fromCall) &&
                  (dash == std::string_view::npos ||
                   (ParseCall(calls.substr(dash + 1), fault.toCall) && fault.toCall >= fault.fromCall));
  if (!ok) {
    error = Quoted(calls) + " after @ is not N or N-M, call numbers from 1 (M not below N)";
    return false;
  }
  return true;
}

}  // namespace

bool ParseFileFaults(std::string_view text, std::vector<FileFault>& out, std::string& error) {
  if (text.empty()) {
    error = "names no fault";
    return false;
  }
  // Collected apart from out, which stays unchanged when a later item is bad.
  std::vector<FileFault> faults;
  for (size_t begin = 0;;) {
    const size_t comma = text.find(',', begin);
    FileFault fault;
    // After the last comma the length runs past the end and substr cuts it to what is left. A
    // trailing comma leaves an empty item, which ParseOne rejects for its lack of a colon.
    if (!ParseOne(text.substr(begin, comma - begin), fault, error)) return false;
    faults.push_back(fault);
    if (comma == std::string_view::npos) break;
    begin = comma + 1;
  }
  out = std::move(faults);
  return true;
}

void ApplyFileFaults(const std::vector<FileFault>& faults, FaultyFileLayer& files) {
  // Call numbers count from this moment, since the layer adds them to the calls already made.
  for (const FileFault& f : faults) {
    if (f.toCall)
      files.FailBetween(f.op, f.fromCall, f.toCall, f.code);
    else
      files.FailFrom(f.op, f.fromCall, f.code);
  }
}

}  // namespace platform
