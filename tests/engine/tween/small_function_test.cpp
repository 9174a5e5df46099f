/*
 * Checks a move-only-capable function wrapper: where it stores its callable, and that the callable
 * is destroyed exactly once however it is moved, replaced or reset. A shared_ptr's use count shows
 * how many copies of the capture are alive.
 */
#include "engine/tween/small_function.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

using namespace engine;

TEST(SmallFunction, SmallCapturesStayInlineAndLargeOnesGoToTheHeap) {
  int calls = 0;
  SmallFunction<int(int)> small = [&calls](int v) { return v + ++calls; };
  EXPECT_TRUE(small.IsInline());
  EXPECT_EQ(small(10), 11);

  // Eight doubles take 64 bytes, more than the wrapper holds inline.
  std::array<double, 8> big{1, 2, 3, 4, 5, 6, 7, 8};
  SmallFunction<double()> large = [big] { return big[7]; };
  EXPECT_FALSE(large.IsInline());
  EXPECT_EQ(large(), 8);

  SmallFunction<void()> empty;
  EXPECT_FALSE(empty);
  EXPECT_FALSE(empty.IsInline());
}

TEST(SmallFunction, MovingTransfersTheCallableAndEndsItExactlyOnce) {
  auto token = std::make_shared<int>(7);
  {
    SmallFunction<int()> a = [token] { return *token; };
    EXPECT_EQ(token.use_count(), 2);
    SmallFunction<int()> b = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(b(), 7);
    EXPECT_EQ(token.use_count(), 2);
    SmallFunction<int()> c = [] { return 1; };
    // Assigning over a full wrapper must drop its old callable first.
    c = std::move(b);
    EXPECT_EQ(c(), 7);
    c.Reset();
    EXPECT_EQ(token.use_count(), 1);
    c = [token, pad = std::array<char, 64>{}] { return *token + pad[0]; };  // boxed
    EXPECT_EQ(token.use_count(), 2);
  }
  EXPECT_EQ(token.use_count(), 1);
}

TEST(SmallFunction, MoveOnlyCapturesAndMutableState) {
  auto owned = std::make_unique<std::string>("lane");
  // The counter n lives in the stored callable, so it survives between calls: 4 + 0, then 4 + 1.
  SmallFunction<size_t()> f = [s = std::move(owned), n = size_t{0}]() mutable { return s->size() + n++; };
  EXPECT_EQ(f(), 4u);
  EXPECT_EQ(f(), 5u);
}
