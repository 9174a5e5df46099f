/*
 * Tests the lifetime of event listeners: a listener is tied to the connection that AddListener
 * returns, and stops when that is reset or the event is gone. Removal and addition while the event
 * is being invoked are covered too.
 */
#include "engine/ui/ui_event.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace engine;

TEST(UiEvent, ListenersEndWithTheirConnectionsEvenDuringAnInvocation) {
  UiEvent<int> event;
  std::vector<int> calls;
  // Optional, so that the first listener can destroy this connection in the middle of an
  // invocation.
  std::optional<UiConnection> second;
  UiConnection late;
  UiConnection first = event.AddListener([&](int v) {
    calls.push_back(v);
    second.reset();  // removed before its turn: not called
    if (!late.Connected()) late = event.AddListener([&](int w) { calls.push_back(100 + w); });  // heard next time
  });
  second = event.AddListener([&](int v) { calls.push_back(10 + v); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<int>{1}));
  event.Invoke(2);
  // The second call reaches the first listener, then the one added during the first call: 2, then
  // 100 + 2.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 102}));
  first.Reset();
  late.Reset();
  EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(UiEvent, CopiesStartWithoutListenersAndConnectionsOutliveTheirEvent) {
  UiConnection c;
  int calls = 0;
  {
    UiEvent<> event;
    c = event.AddListener([&] { ++calls; });
    UiEvent<> copy = event;
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    event.Invoke();
    EXPECT_EQ(calls, 1);
  }
  EXPECT_FALSE(c.Connected());
  // Resetting a connection whose event is already destroyed must be harmless.
  c.Reset();
}
