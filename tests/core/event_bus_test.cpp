#include "core/event_bus.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Ondrel;

namespace {
std::vector<std::string> g_log;

struct TA final : Event<TA> {
  static constexpr const char* kName = "TA";
  explicit TA(int v) : Value(v) {}
  int Value;
  void VisitFields(FieldVisitor& v) const override { v.Int("Value", Value, false); }
};
struct TB final : Event<TB> {
  static constexpr const char* kName = "TB";
  void VisitFields(FieldVisitor&) const override {}
};
struct TC final : Event<TC> {
  static constexpr const char* kName = "TC";
  void VisitFields(FieldVisitor&) const override {}
};

struct Recorder {
  SubscriptionSet subs;
  Recorder() {
    subs.Add(EventProcessed::Subscribe([](const EventProcessed& e) {
      g_log.push_back("EP(" + std::string(e.InnerEvent->TypeName()) + ")");
    }));
  }
};
}  // namespace

TEST(EventBus, CascadeDeliversInQueueOrderWithWrappers) {
  g_log.clear();
  Recorder rec;
  auto a = TA::Subscribe([](const TA&) { g_log.push_back("A"); TB{}.Invoke(); });
  auto b = TB::Subscribe([](const TB&) { g_log.push_back("B"); TC{}.Invoke(); });
  auto c = TC::Subscribe([](const TC&) { g_log.push_back("C"); });
  TA(1).Invoke();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A", "B", "EP(TB)", "C", "EP(TC)", "EP(TA)"}));
}
