/*
 * Checks how raw input from the browser and the desktop becomes the game's own pointer ids and
 * keys. PointerIds gives arbitrary touch identifiers small reusable numbers, two lookups bring
 * browser codes and GLFW keys to one Key enum, and DpadKeys turns polled button states into key
 * events. PointerIds and DpadKeys remember earlier calls, so the steps in their tests build on one
 * another.
 */
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include "platform/desktop/glfw_keys.hpp"
#include "platform/dom_keys.hpp"
#include "platform/pointer_ids.hpp"

namespace platform {
namespace {

TEST(PointerIds, FirstFingerIsZeroAndLiftedIdsAreReused) {
  PointerIds ids;
  EXPECT_EQ(ids.Acquire(9001), 0);
  EXPECT_EQ(ids.Acquire(42), 1);
  EXPECT_EQ(ids.Acquire(9001), 0) << "a touch already down keeps its id";
  EXPECT_EQ(ids.Find(42), 1);
  // Release returns the id it freed, so the caller can still end that pointer, and -1 for a touch
  // it doesn't know.
  EXPECT_EQ(ids.Release(9001), 0);
  EXPECT_EQ(ids.ActiveCount(), 1);
  // 42 still holds 1, so ids don't shift when another finger lifts.
  EXPECT_EQ(ids.Acquire(7), 0) << "the lowest free id goes to the next finger";
  EXPECT_EQ(ids.Release(12345), -1);
  EXPECT_EQ(ids.Find(9001), -1);
}

TEST(PointerIds, MoreFingersThanTrackedAreIgnored) {
  PointerIds ids;
  for (long i = 0; i < PointerIds::kMaxPointers; ++i) EXPECT_EQ(ids.Acquire(100 + i), i);
  // A refused finger takes no slot, so its later release must not free someone else's.
  EXPECT_EQ(ids.Acquire(999), -1);
  EXPECT_EQ(ids.Release(999), -1);
  EXPECT_EQ(ids.ActiveCount(), PointerIds::kMaxPointers);
}

TEST(Keys, BrowserCodesAndGlfwKeysMapToTheSameGameKeys) {
  // One row holds both platforms' names for a key. Rows may share a result, as both Enter keys do,
  // and an unmapped key gives Unknown.
  const std::tuple<const char*, int, Key> cases[] = {
      {"ArrowLeft", GLFW_KEY_LEFT, Key::Left},
      {"ArrowRight", GLFW_KEY_RIGHT, Key::Right},
      {"ArrowUp", GLFW_KEY_UP, Key::Up},
      {"ArrowDown", GLFW_KEY_DOWN, Key::Down},
      {"KeyA", GLFW_KEY_A, Key::A},
      {"KeyD", GLFW_KEY_D, Key::D},
      {"KeyW", GLFW_KEY_W, Key::W},
      {"KeyS", GLFW_KEY_S, Key::S},
      {"Escape", GLFW_KEY_ESCAPE, Key::Escape},
      {"Enter", GLFW_KEY_ENTER, Key::Enter},
      {"NumpadEnter", GLFW_KEY_KP_ENTER, Key::Enter},
      {"Space", GLFW_KEY_SPACE, Key::Space},
      {"Tab", GLFW_KEY_TAB, Key::Tab},
      {"F12", GLFW_KEY_F12, Key::F12},
      {"Backspace", GLFW_KEY_BACKSPACE, Key::Back},
      {"KeyQ", GLFW_KEY_Q, Key::Unknown},
      {"", GLFW_KEY_UNKNOWN, Key::Unknown},
  };
  for (const auto& [code, glfw, key] : cases) {
    EXPECT_EQ(KeyFromDomCode(code), key) << code;
    EXPECT_EQ(KeyFromGlfw(glfw), key) << code;
  }
  EXPECT_EQ(KeyFromDomCode("arrowleft"), Key::Unknown) << "codes are case-sensitive";
}

TEST(DpadKeys, ReportsPressesAndReleasesOnceAndReleasesWhatAVanishedPadHeld) {
  DpadKeys dpad;
  std::vector<KeyEvent> events;
  dpad.Poll({false, false, false, true}, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, Key::Left);
  EXPECT_TRUE(events[0].down);

  events.clear();
  dpad.Poll({false, false, false, true}, events);
  EXPECT_TRUE(events.empty()) << "holding the button is not a new press";

  // Left is still held from before, so only Up is reported.
  dpad.Poll({true, false, false, true}, events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, Key::Up);

  events.clear();
  // A vanished pad reads as nothing pressed. Both held keys are released, Up first although Left
  // was pressed earlier: the order is that of the buttons, not of the presses.
  dpad.Poll({}, events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, Key::Up);
  EXPECT_FALSE(events[0].down);
  EXPECT_EQ(events[1].key, Key::Left);
  EXPECT_FALSE(events[1].down);
}

}  // namespace
}  // namespace platform
