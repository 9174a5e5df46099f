#include "platform/desktop/compose_table.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<std::string> Compose() {
  const char* value = std::getenv("XCOMPOSEFILE");
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// The empty table holds only while the window opens, and a table the player
// named is never replaced or removed.
TEST(EmptyComposeTable, HoldsOnlyWhileItLivesAndKeepsThePlayersOwn) {
  struct Case {
    std::optional<std::string> before, during;
  };
  for (const Case& c : {Case{std::nullopt, "/dev/null"}, Case{"/home/player/.XCompose", "/home/player/.XCompose"}}) {
    if (c.before)
      setenv("XCOMPOSEFILE", c.before->c_str(), 1);
    else
      unsetenv("XCOMPOSEFILE");
    {
      platform::EmptyComposeTable table;
      EXPECT_EQ(Compose(), c.during);
    }
    EXPECT_EQ(Compose(), c.before);
  }
  unsetenv("XCOMPOSEFILE");
}

}  // namespace
