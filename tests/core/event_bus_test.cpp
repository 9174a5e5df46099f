/*
 * Pins down the delivery rules of the event bus: a publication made inside a listener waits in one
 * shared queue instead of nesting, and a delivered event is followed by an EventProcessed wrapper
 * that refers to it. Tests publish small tagged types and compare the order in which listeners
 * logged them. Listeners, last events and hooks are static and outlive a test, so subscriptions
 * are held in locals that end with it, while plain listeners and hooks are taken out explicitly.
 */
#include "core/event_bus.hpp"

#include <gtest/gtest.h>

#include "core/analytics_parameters.hpp"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Ondrel;

namespace {
std::vector<std::string> g_log;

// An event type per letter. Each instantiation has its own base, and so its own listeners and last
// event.
template <char Tag>
struct Signal final : Event<Signal<Tag>> {
  // The letter and a terminating zero form the name at compile time, so Signal<'A'> is called "A".
  static constexpr char kNameText[] = {Tag, 0};
  static constexpr const char* kName = kNameText;
  explicit Signal(int v = 0) : Value(v) {}
  int Value;
  void VisitFields(FieldVisitor& v) const override { v.Int("Value", Value, false); }
};
using A = Signal<'A'>;
using B = Signal<'B'>;
using C = Signal<'C'>;
using D = Signal<'D'>;

// Two types of one size with a text, so their records share blocks.
template <char Tag>
struct Said final : Event<Said<Tag>> {
  static constexpr char kNameText[] = {'S', Tag, 0};
  static constexpr const char* kName = kNameText;
  explicit Said(std::string_view text) : Text(text) {}
  AnalyticsText Text;
  void VisitFields(FieldVisitor& v) const override { v.String("Text", Text, false); }
};

// Records every wrapper so the position of EventProcessed is visible.
struct WrapperRecorder {
  // Recording lasts as long as this member. The listener reads InnerEvent unchecked, so no empty
  // wrapper may be published while a recorder is alive.
  Subscription sub = EventProcessed::Subscribe([](const EventProcessed& e) {
    g_log.push_back("EP(" + std::string(e.InnerEvent->TypeName()) + ")");
  });
};

class EventBusTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
};
}  // namespace

// A nested publication queues its event and wrapper together, so EP(B) is ahead of the C that B's
// listener publishes. The outer wrapper follows only when the queue has drained, which puts EP(A)
// last.
TEST_F(EventBusTest, CascadeFromOutsideDeliversEverythingBeforeTheOuterWrapper) {
  WrapperRecorder rec;
  auto a = A::Subscribe([](const A&) { g_log.push_back("A"); B{}.Invoke(); });
  auto b = B::Subscribe([](const B&) { g_log.push_back("B"); C{}.Invoke(); });
  auto c = C::Subscribe([](const C&) { g_log.push_back("C"); });
  A(1).Invoke();
  EXPECT_EQ(g_log, (std::vector<std::string>{"A", "B", "EP(B)", "C", "EP(C)", "EP(A)"}));
}

// A(1) publishes A(2) while depth is 1, but A(2) starts only after that call has returned, so
// depth never reaches 2.
TEST_F(EventBusTest, SameTypePublishedInsideListenerIsDeliveredAfterNotNested) {
  int depth = 0, maxDepth = 0;
  std::vector<int> seen;
  auto a = A::Subscribe([&](const A& e) {
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    seen.push_back(e.Value);
    if (e.Value < 3) A(e.Value + 1).Invoke();
    --depth;
  });
  A(1).Invoke();
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(maxDepth, 1);
}

TEST_F(EventBusTest, WrapperIsNeverWrappedAndHandPublishedWrapperArrivesOnce) {
  int wrappers = 0;
  auto s = EventProcessed::Subscribe([&](const EventProcessed&) { ++wrappers; });
  D(0).Invoke();
  EXPECT_EQ(wrappers, 1);
  // A wrapper may be published with no inner event. It raises the count by exactly one, as it gets
  // no wrapper of its own.
  EventProcessed(EventRef<AbstractEvent>()).Invoke();
  EXPECT_EQ(wrappers, 2);
}

TEST_F(EventBusTest, LastIsNullBeforeFirstDeliveryAndIsTheEventInsideItsListeners) {
  using Fresh = Signal<'F'>;  // published nowhere else
  // Last survives from test to test, so null can be expected only of a type no other test
  // publishes.
  EXPECT_EQ(Fresh::Last(), nullptr);
  const Fresh* lastDuring = nullptr;
  const Fresh* delivered = nullptr;
  auto s = Fresh::Subscribe([&](const Fresh& e) {
    delivered = &e;
    lastDuring = Fresh::Last();
  });
  Fresh(7).Invoke();
  EXPECT_EQ(lastDuring, delivered);
  ASSERT_NE(Fresh::Last(), nullptr);
  EXPECT_EQ(Fresh::Last()->Value, 7);
}

TEST_F(EventBusTest, OtherTypeReadsLastDeliveredNotLastPublished) {
  // While A is delivered, B(2) is queued but not delivered: Last<B> is still B(1).
  B(1).Invoke();
  int seen = -1;
  auto a = A::Subscribe([&](const A&) {
    B(2).Invoke();
    seen = B::Last()->Value;
  });
  A().Invoke();
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(B::Last()->Value, 2);
}

// The listeners are settled when an event's delivery begins, not when it is published: the new one
// misses A(1), which is under way, but gets A(2), which was queued before it existed.
TEST_F(EventBusTest, ListenerAddedDuringDeliveryMissesThatEventButGetsQueuedOnes) {
  std::vector<int> late;
  Subscription lateSub;
  auto a = A::Subscribe([&](const A& e) {
    if (e.Value == 1) {
      A(2).Invoke();  // queued before the new listener exists
      lateSub = A::Subscribe([&](const A& x) { late.push_back(x.Value); });
    }
  });
  A(1).Invoke();
  EXPECT_EQ(late, (std::vector<int>{2}));
}

TEST_F(EventBusTest, TwiceAddedListenerRunsTwiceAndOneRemovalLeavesOne) {
  // Static, so that the listener below needs no capture; it is reset because the test may run more
  // than once in a process.
  static int calls = 0;
  calls = 0;
  auto fn = Listener<A>::Function([](const A&) { ++calls; });
  A::AddListener(fn);
  A::AddListener(fn);
  A().Invoke();
  EXPECT_EQ(calls, 2);
  A::RemoveListener(fn);
  A().Invoke();
  EXPECT_EQ(calls, 3);
  A::RemoveListener(fn);
  A::RemoveListener(fn);  // absent: no change
  A().Invoke();
  EXPECT_EQ(calls, 3);
}

// The first subscriber runs before the other two and removes both. An explicit removal takes
// effect from the next delivery, while an ended subscription is skipped at once, since its
// receiver may be gone.
TEST_F(EventBusTest, RemovalDuringDeliveryStillDeliversButEndedSubscriptionDoesNot) {
  static int plain = 0;
  plain = 0;
  auto fn = Listener<A>::Function([](const A&) { ++plain; });
  int subscribed = 0;
  Subscription victim;
  auto first = A::Subscribe([&](const A&) {
    A::RemoveListener(fn);  // explicit removal: this delivery still reaches it
    victim.Reset();         // a receiver going away: never called again
  });
  A::AddListener(fn);
  victim = A::Subscribe([&](const A&) { ++subscribed; });
  A().Invoke();
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(subscribed, 0);
}

// A throw ends the delivery of that event only: "A-second" is never logged, yet B(1), already
// queued, still arrives, and B(2) finds a working queue.
TEST_F(EventBusTest, ThrowingListenerNeitherWedgesTheQueueNorLosesLaterPublications) {
  Internal::EventQueue::SetFailureHandler([](const AbstractEvent&, const char*) {});
  std::vector<std::string> order;
  auto thrower = A::Subscribe([&](const A&) {
    order.push_back("A-throws");
    B(1).Invoke();  // queued before the failure: still delivered
    throw std::runtime_error("boom");
  });
  auto afterThrower = A::Subscribe([&](const A&) { order.push_back("A-second"); });
  auto b = B::Subscribe([&](const B&) { order.push_back("B"); });
  A().Invoke();
  EXPECT_EQ(Internal::EventQueue::Size(), 0u);
  B(2).Invoke();
  EXPECT_EQ(order, (std::vector<std::string>{"A-throws", "B", "B"}));
  Internal::EventQueue::SetFailureHandler(nullptr);
}

// Three registrations over two receivers and two methods. Removing OnA of r1 must leave OnOther of
// r1 and OnA of r2, so neither the receiver nor the method alone identifies a listener.
TEST_F(EventBusTest, MemberListenersCompareByReceiverAndMethod) {
  struct Receiver {
    int a = 0, b = 0;
    void OnA(const A&) { ++a; }
    void OnOther(const A&) { ++b; }
  } r1, r2;
  A::AddListener<&Receiver::OnA>(&r1);
  A::AddListener<&Receiver::OnA>(&r2);
  A::AddListener<&Receiver::OnOther>(&r1);
  A::RemoveListener<&Receiver::OnA>(&r1);
  A().Invoke();
  EXPECT_EQ(r1.a, 0);
  EXPECT_EQ(r1.b, 1);
  EXPECT_EQ(r2.a, 1);
  // The receivers are locals registered by address, so they must be removed before they go out of
  // scope.
  A::RemoveListener<&Receiver::OnA>(&r2);
  A::RemoveListener<&Receiver::OnOther>(&r1);
}

// Holds a reference to the record of C(1) through 48 more publications. A pool that reused the
// record would show a later value in it.
TEST_F(EventBusTest, RecordsAreRecycledOnlyWhenNoLongerReferenced) {
  EventRef<C> kept;
  auto s = C::Subscribe([&](const C& e) {
    if (e.Value == 1) kept = C::LastRef();
  });
  C(1).Invoke();
  for (int i = 2; i < 50; ++i) C(i).Invoke();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Value, 1);
  EXPECT_EQ(C::Last()->Value, 49);
}

TEST_F(EventBusTest, UnwatchedWrapperStillBecomesLastWithItsInnerEvent) {
  using G = Signal<'G'>;
  // The lazy path is taken only while nobody listens for wrappers, so a listener left over from
  // another test would void this one.
  ASSERT_EQ(EventProcessed::ListenerCount(), 0u);
  G(5).Invoke();
  const EventProcessed* last = EventProcessed::Last();
  ASSERT_NE(last, nullptr);
  ASSERT_TRUE(last->InnerEvent);
  EXPECT_EQ(last->InnerEvent->TypeName(), "G");
  EXPECT_EQ(static_cast<const G&>(*last->InnerEvent).Value, 5);
  EXPECT_EQ(EventProcessed::LastRef().Get(), last);  // built once, not per call
  G(6).Invoke();
  EXPECT_EQ(static_cast<const G&>(*EventProcessed::LastRef()->InnerEvent).Value, 6);
}

// Whether a wrapper has listeners is decided when its turn comes, not when it is queued. EP(B)
// therefore reaches a listener that was added after B was published.
TEST_F(EventBusTest, WrapperListenerAddedDuringDeliveryGetsTheWrappersStillQueued) {
  Subscription late;
  auto a = A::Subscribe([&](const A&) {
    B(1).Invoke();  // B and its wrapper are queued while nobody watches wrappers
    late = EventProcessed::Subscribe([](const EventProcessed& e) {
      g_log.push_back("EP(" + std::string(e.InnerEvent->TypeName()) + ")");
    });
  });
  A().Invoke();
  EXPECT_EQ(g_log, (std::vector<std::string>{"EP(B)", "EP(A)"}));
}

TEST_F(EventBusTest, ObserverSeesEveryWrapperAfterItsEventWithoutWrapperListeners) {
  // The observer is a plain function and cannot capture, so it reaches the local list through this
  // pointer.
  static std::vector<std::string>* seen = nullptr;
  std::vector<std::string> names;
  seen = &names;
  Internal::EventQueue::SetDeliveryObserver(
      [](void*, const AbstractEvent& e) {
        const auto* w = dynamic_cast<const EventProcessed*>(&e);
        seen->push_back(w ? "EP(" + std::string(w->InnerEvent->TypeName()) + ")" : std::string(e.TypeName()));
      },
      nullptr);
  auto a = A::Subscribe([](const A&) { B{}.Invoke(); });
  A().Invoke();
  // The observer must go before names does, as it would otherwise write to a dead list on the next
  // event.
  Internal::EventQueue::SetDeliveryObserver(nullptr, nullptr);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "EP(B)", "EP(A)"}));
}

TEST_F(EventBusTest, ThrowingWrapperListenerIsReportedAsTheWrapperAndContained) {
  static std::vector<std::string>* failed = nullptr;
  std::vector<std::string> names;
  failed = &names;
  Internal::EventQueue::SetFailureHandler([](const AbstractEvent& e, const char*) { failed->emplace_back(e.TypeName()); });
  int bs = 0;
  auto thrower = EventProcessed::Subscribe([](const EventProcessed& e) {
    // Throws for the wrapper of A only. The wrapper of B passes, so exactly one failure is
    // reported, under the wrapper's name rather than "A".
    if (e.InnerEvent->TypeName() == "A") throw std::runtime_error("boom");
  });
  auto b = B::Subscribe([&](const B&) { ++bs; });
  auto a = A::Subscribe([](const A&) { B{}.Invoke(); });
  A().Invoke();
  B().Invoke();
  Internal::EventQueue::SetFailureHandler(nullptr);
  EXPECT_EQ(names, (std::vector<std::string>{"EventProcessed"}));
  EXPECT_EQ(bs, 2);
  EXPECT_EQ(Internal::EventQueue::Size(), 0u);
}

TEST_F(EventBusTest, ALambdaThatEndsItsOwnSubscriptionKeepsItsStateToTheEndOfItsCall) {
  // Under AddressSanitizer a closure freed by its own Reset is a
  // use-after-free on the captured text below.
  Subscription self;
  std::string seen;
  // The closure owns its text, and 64 characters are more than common string implementations store
  // inline, so a closure freed too early leaves a read of freed heap memory.
  self = A::Subscribe([&self, &seen, text = std::string(64, 'x')](const A&) {
    self.Reset();
    seen = text;
  });
  A().Invoke();
  EXPECT_EQ(seen, std::string(64, 'x'));
  EXPECT_FALSE(self.Active());
  seen.clear();
  A().Invoke();
  EXPECT_EQ(seen, "") << "an ended subscription is not called again";

  // Replacing itself by a new subscription from inside its call.
  int replaced = 0;
  // The first call replaces the subscription and adds 100 from its own capture; the new listener
  // misses that event. The second event reaches only the new one, which adds 1, making 101.
  self = A::Subscribe([&self, &replaced, tag = std::string(64, 'y')](const A&) {
    self = A::Subscribe([&replaced](const A&) { ++replaced; });
    replaced += tag.size() == 64 ? 100 : 0;
  });
  A().Invoke();
  A().Invoke();
  EXPECT_EQ(replaced, 101);
}

TEST_F(EventBusTest, AHandPublishedWrapperIsLastEvenAfterUnwatchedOnes) {
  ASSERT_EQ(EventProcessed::ListenerCount(), 0u);
  using H = Signal<'H'>;
  H(1).Invoke();  // its wrapper is unseen: only the inner event is kept
  EventProcessed(EventRef<AbstractEvent>()).Invoke();
  const EventProcessed* last = EventProcessed::Last();
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->InnerEvent) << "the hand-published wrapper, not a late-built wrapper of H(1)";
}

// Access is checked as part of the requirement, so a SetLast that cannot be called from here makes
// the concept false instead of stopping the build.
template <class T>
concept CanSetLast = requires(const T& e) { T::SetLast(e); };

TEST_F(EventBusTest, OnlyTheBusSetsLast) {
  // A record on the stack made Last would be recycled into the pool.
  EXPECT_FALSE(CanSetLast<A>);
  EXPECT_FALSE(CanSetLast<EventProcessed>);
}

// Hundreds of publications queued from inside deliveries make the queue grow
// while its head is mid-ring and a delivery is running: none is lost,
// repeated or reordered, and each nested one still waits its turn.
TEST_F(EventBusTest, AQueueThatGrowsDuringADeliveryKeepsEveryEntryInOrder) {
  for (int i = 0; i < 37; ++i) D(i).Invoke();  // moves the ring's head off its start
  std::vector<int> order;
  auto onA = A::Subscribe([](const A& e) {
    // Publishes 700 events from one delivery, numbered from 1000 for A(1) and from 2000 for A(2).
    for (int i = 0; i < 700; ++i) B(e.Value * 1000 + i).Invoke();
  });
  auto onB = B::Subscribe([&](const B& e) {
    order.push_back(e.Value);
    if (e.Value % 100 == 0) C(e.Value).Invoke();
  });
  // C's values are logged negated and less one, so C(1000) appears as -1001 and cannot be confused
  // with a B.
  auto onC = C::Subscribe([&](const C& e) { order.push_back(-e.Value - 1); });
  A(1).Invoke();
  A(2).Invoke();
  // All 700 B events of a round were queued before the first C, so the seven C events, for i of 0,
  // 100 and so on to 600, come after them.
  std::vector<int> expected;
  for (int a = 1; a <= 2; ++a) {
    for (int i = 0; i < 700; ++i) expected.push_back(a * 1000 + i);
    for (int i = 0; i < 700; i += 100) expected.push_back(-(a * 1000 + i) - 1);
  }
  EXPECT_EQ(order, expected);
  EXPECT_EQ(Internal::EventQueue::Size(), 0u);
}

// Records of any type reuse each other's blocks: each record shows its own
// text, never a previous occupant's, whether the text is short, fills the
// record's inline room or lives on the heap, and a record kept by a
// reference is never handed out again while it is held.
TEST_F(EventBusTest, ARecycledBlockHoldsOnlyItsNewRecordsText) {
  static_assert(sizeof(Said<'x'>) == sizeof(Said<'y'>));
  // Exactly as long as the inline room, the edge between the two ways of storing; the next text is
  // three times that and cannot fit.
  const std::string inlineFull(AnalyticsText::kInline, 'i');
  const std::string onHeap(3 * AnalyticsText::kInline, 'h');
  const std::vector<std::string> texts = {onHeap, "a", inlineFull, "", "bc", onHeap + "!", "d"};
  EventRef<Said<'x'>> kept;
  for (size_t round = 0; round < 3; ++round) {
    for (size_t i = 0; i < texts.size(); ++i) {
      const std::string& mine = texts[i];
      // Three places further round the list, so the two types carry different lengths in each
      // step: at i of 0 one has the heap text and the other the empty one.
      const std::string& other = texts[(i + 3) % texts.size()];
      Said<'x'>(mine).Invoke();
      Said<'y'>(other).Invoke();
      // Taken in the second round, when blocks are already being reused. It holds the heap text,
      // which must survive all later steps.
      if (round == 1 && i == 0) kept = Said<'x'>::LastRef();
      ASSERT_EQ(Said<'x'>::Last()->Text.View(), mine) << "round " << round << ", text " << i;
      ASSERT_EQ(Said<'y'>::Last()->Text.View(), other) << "round " << round << ", text " << i;
      // Until the reference is taken this compares onHeap with itself; from then on it checks the
      // held record after each publication.
      ASSERT_EQ(kept ? kept->Text.View() : onHeap, onHeap);
    }
  }
}
