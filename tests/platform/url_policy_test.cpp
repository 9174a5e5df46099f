/*
 * Checks which addresses may be opened: web pages and mail pass, while other schemes, addresses
 * without a host or recipient, and texts with spaces or control characters are refused.
 */
#include "platform/url_policy.hpp"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(IsOpenableUrl, AcceptsWebPagesAndMail) {
  for (const char* url : {"http://example.com", "https://example.com/store?id=1#top", "HTTPS://Example.com",
                          "mailto:support@example.com", "mailto:a@b.c?subject=Hi%20there"})
    EXPECT_TRUE(IsOpenableUrl(url)) << url;
}

TEST(IsOpenableUrl, RefusesOtherSchemesOptionsAndBrokenAddresses) {
  for (const char* url :
       {"", "http://", "https://", "http:///etc/passwd", "https://?q", "mailto:", "file:///etc/passwd",
        "javascript:alert(1)", "intent://scan", "ftp://example.com", "httpx://example.com", "example.com", "--help",
        "-a http://example.com", " http://example.com", "http://exa mple.com", "http://example.com\n--version",
        "http://example.com\t", "https://example.com/\x7f"})
    EXPECT_FALSE(IsOpenableUrl(url)) << url;
}

TEST(IsOpenableUrl, RefusesAnEmbeddedNul) {
  using namespace std::string_view_literals;
  // The sv suffix keeps the full length. As a plain C string the text would end at the NUL and
  // look like an ordinary web address.
  EXPECT_FALSE(IsOpenableUrl("https://example.com\0--help"sv));
}

}  // namespace
}  // namespace platform
