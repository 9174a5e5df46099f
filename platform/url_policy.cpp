/*
 * Accepts a link only if it has no blank or control byte and is either http or https with a host,
 * or mailto with something after the colon.
 */
#include "platform/url_policy.hpp"

#include <cctype>
#include <string>

namespace platform {
namespace {

// Only text is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool HasBlankOrControl(std::string_view url) {
  for (char c : url) {
    // Without the cast, bytes from 0x80 up could be negative and be taken for control characters.
    auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return true;
  }
  return false;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
  if (HasBlankOrControl(url)) return false;
  for (std::string_view web : {"http://", "https://"}) {
    if (!StartsWithNoCase(url, web)) continue;
    std::string_view rest = url.substr(web.size());
    // A host must follow; "http:///path" and "http://" open nothing sensible.
    return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
  }
  if (StartsWithNoCase(url, "mailto:")) return url.size() > std::string_view("mailto:").size();
  return false;
}

}  // namespace platform
