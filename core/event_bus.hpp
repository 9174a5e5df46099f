#pragma once
// The typed publish/subscribe bus. Every event type T derives from Event<T>;
// each type has one process-wide listener list, and a delivery records
// `Last` before it calls them. All deliveries go through one FIFO queue, so a
// publication made during a delivery is delivered after it, never nested
// inside it. After each publication the bus publishes EventProcessed
// carrying the event.
//
// Records live in pooled blocks shared by every event type of a size and
// are reference counted (the bus is single-threaded, so the counts are plain
// integers), so steady-state publishing allocates nothing, even for a type
// published for the first time late in a run: a record stays alive while it
// is queued, is `Last`, or is held by an EventRef (EventProcessed holds its
// inner event).
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/event_fields.hpp"

namespace Ondrel {

namespace Internal {

// The storage of records: blocks of a few sizes (powers of two), taken by
// records of any type that fits and given back when a record goes. Blocks
// are carved from chunks of many, so the first record of a type, or one
// more of a type than before, finds a block without allocating as long as
// records of its size have been spare; chunks live to the end of the process.
class RecordBlocks {
 public:
  static constexpr size_t kAlignment = 16;
  static constexpr size_t kLargest = 4096;  // larger records are allocated one by one
  static void* Take(size_t size) {
    if (size > kLargest) return ::operator new(size, std::align_val_t(kAlignment));
    void*& head = free_[ClassOf(size)];
    if (!head) Carve(ClassOf(size));
    void* block = head;
    head = *static_cast<void**>(block);
    return block;
  }
  static void Give(void* block, size_t size) {
    if (size > kLargest) {
      ::operator delete(block, std::align_val_t(kAlignment));
      return;
    }
    void*& head = free_[ClassOf(size)];
    *static_cast<void**>(block) = head;
    head = block;
  }

 private:
  static constexpr size_t kSmallest = 32;
  static constexpr size_t kClasses = 8;  // 32 .. 4096 bytes
  static size_t ClassOf(size_t size) {
    size_t c = 0;
    while ((kSmallest << c) < size) ++c;
    return c;
  }
  // Adds a chunk of blocks of this class to its free list.
  static void Carve(size_t sizeClass);
  static inline void* free_[kClasses] = {};
};

class AbstractEvent {
 public:
  // A copy is a new record: it starts unreferenced.
  AbstractEvent(const AbstractEvent&) {}
  AbstractEvent& operator=(const AbstractEvent&) { return *this; }
  virtual ~AbstractEvent() = default;
  virtual std::string_view TypeName() const = 0;
  // Marked events are reported by the analytics pipeline.
  virtual bool IsAnalyticsEvent() const { return false; }
  virtual void VisitFields(FieldVisitor& visitor) const = 0;

  void AddRef() const { ++refs_; }
  void Release() const {
    if (DropRef()) Recycle();
  }

 protected:
  AbstractEvent() = default;
  // Drops one reference; true when it was the last one. Lets a caller that
  // knows the record's type recycle it without the virtual call.
  bool DropRef() const {
    assert(refs_ > 0 && "a record released more often than referenced");
    return --refs_ == 0;
  }
  // Returns the record's storage to its type's pool.
  virtual void Recycle() const = 0;

 private:
  mutable uint32_t refs_ = 0;
};

// What to do with a failure raised by a listener. The failed delivery stops
// (its remaining listeners are skipped), its entry leaves the queue, and the
// queue goes on with the next entry.
using ListenerFailureHandler = void (*)(const AbstractEvent& event, const char* what);

// Sees every event just before its listeners run, in delivery order (the
// event log); wrappers included.
using DeliveryObserver = void (*)(void* context, const AbstractEvent& event);

class EventQueue {
 public:
  // `run` notifies the observer, delivers `event` and drops the entry's
  // reference to it. When it throws, the queue reports the failure and drops
  // the reference instead.
  struct Entry {
    void (*run)(const AbstractEvent&);
    const AbstractEvent* event;  // holds one reference while queued
  };
  // True when no delivery is running: a publication can be delivered at once.
  static bool Idle() { return count_ == 0; }
  // Appends the entry behind the running delivery.
  static void Push(Entry entry) {
    if (count_ > mask_) Grow();
    ring_[(head_ + count_) & mask_] = entry;
    ++count_;
  }
  // Delivers one record through `Run` while the queue is idle, then whatever
  // its listeners published. The record occupies the head slot meanwhile, so
  // those publications queue behind it instead of nesting.
  template <void (*Run)(const AbstractEvent&)>
  static void RunNow(const AbstractEvent& event) {
    assert(count_ == 0 && "RunNow while a delivery is running would nest it");
    ring_[head_] = {Run, &event};
    count_ = 1;
    try {
      Run(event);
    } catch (...) {
      Contain(event);
    }
    head_ = (head_ + 1) & mask_;
    if (--count_ != 0) ProcessQueue();
    if (!retired_.empty()) ReleaseRetired();
  }
  static size_t Size() { return count_; }
  static void SetFailureHandler(ListenerFailureHandler handler) { onFailure_ = handler; }
  static void SetDeliveryObserver(DeliveryObserver observer, void* context) {
    observer_ = observer;
    observerContext_ = context;
  }
  static bool HasObserver() { return observer_ != nullptr; }
  static void Notify(const AbstractEvent& event) {
    if (observer_) observer_(observerContext_, event);
  }
  // Called from a catch block for the delivery of `event`: reports the
  // failure in flight and drops the reference the delivery held.
  static void Contain(const AbstractEvent& event);
  // Keeps a callable alive until the queue is idle again. A listener that
  // ends its own subscription is still running when the subscription lets
  // go of it, so its release waits until no delivery is left on the stack.
  static void Retire(std::shared_ptr<void> callable);

 private:
  // Releases the retired callables once the queue is idle. Their
  // destruction may end subscriptions or publish, so it runs outside any
  // delivery.
  static void ReleaseRetired();
  static void Grow();
  // Delivers the queued entries in order until none is left.
  static void ProcessQueue();
  static inline Entry initial_[256] = {};
  static inline Entry* ring_ = initial_;
  static inline size_t mask_ = 255;  // capacity - 1; the capacity is a power of two
  static inline size_t head_ = 0;
  static inline size_t count_ = 0;
  static inline ListenerFailureHandler onFailure_ = nullptr;
  static inline DeliveryObserver observer_ = nullptr;
  static inline void* observerContext_ = nullptr;
  static inline std::vector<std::shared_ptr<void>> retired_;
  static inline std::vector<std::shared_ptr<void>> releasing_;  // kept for its capacity
};

}  // namespace Internal

using Internal::AbstractEvent;

// A counted reference to a published record.
template <class T>
class EventRef {
 public:
  EventRef() = default;
  explicit EventRef(const T* e) : e_(e) {
    if (e_) e_->AddRef();
  }
  // Takes over a reference the caller already holds.
  static EventRef Adopt(const T* e) {
    EventRef r;
    r.e_ = e;
    return r;
  }
  EventRef(const EventRef& o) : EventRef(o.e_) {}
  EventRef(EventRef&& o) noexcept : e_(std::exchange(o.e_, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<const U*, const T*>>>
  EventRef(const EventRef<U>& o) : EventRef(static_cast<const T*>(o.Get())) {}
  EventRef& operator=(EventRef o) noexcept {
    std::swap(e_, o.e_);
    return *this;
  }
  ~EventRef() {
    if (e_) e_->Release();
  }
  const T* Get() const { return e_; }
  const T* operator->() const { return e_; }
  const T& operator*() const { return *e_; }
  explicit operator bool() const { return e_ != nullptr; }

 private:
  const T* e_ = nullptr;
};

// A registered callback: a receiver and a function that calls it. Two
// listeners are equal when both receiver and function are the same, which for
// member listeners means the same object and the same method.
template <class T>
struct Listener {
  void* receiver = nullptr;
  void (*call)(void* receiver, const T& e) = nullptr;
  bool operator==(const Listener&) const = default;

  template <auto Method, class C>
  static Listener Member(C* object) {
    return {object, [](void* r, const T& e) { (static_cast<C*>(r)->*Method)(e); }};
  }
  static Listener Function(void (*fn)(const T&)) {
    // The function pointer travels in the receiver slot.
    Listener l;
    l.receiver = reinterpret_cast<void*>(fn);
    l.call = [](void* r, const T& e) { reinterpret_cast<void (*)(const T&)>(r)(e); };
    return l;
  }
};

class Subscription;

template <class T>
class Event : public AbstractEvent {
 public:
  static void AddListener(Listener<T> listener) {
    PrepareChange();
    TypeState& s = State();
    if (s.listeners.size() == s.listeners.capacity()) Reserve(s, s.listeners.size() + 1);
    s.listeners.push_back(listener);
  }
  // Removes the last equal registration; a missing one changes nothing. A
  // delivery already running keeps calling it.
  static void RemoveListener(Listener<T> listener);
  template <auto Method, class C>
  static void AddListener(C* object) { AddListener(Listener<T>::template Member<Method>(object)); }
  template <auto Method, class C>
  static void RemoveListener(C* object) { RemoveListener(Listener<T>::template Member<Method>(object)); }

  // Subscribes a member (or a callable) for as long as the returned
  // Subscription lives. Its end also stops a delivery in progress from
  // reaching a receiver that is being destroyed.
  template <auto Method, class C>
  [[nodiscard]] static Subscription Subscribe(C* object);
  [[nodiscard]] static Subscription Subscribe(std::function<void(const T&)> callback);

  // Publishes a record (a copy of it, or the moved-from value).
  static void Invoke(const T& e) { Publish(Emplace(e)); }
  static void Invoke(T&& e) { Publish(Emplace(std::move(e))); }
  // Publishes this record (a copy of it).
  void Invoke() const { Invoke(static_cast<const T&>(*this)); }

  // The most recently delivered T, or null before the first delivery.
  static const T* Last() { return State().last; }
  static EventRef<T> LastRef() { return EventRef<T>(State().last); }

  // The registered listeners (the recording of `Last` is not one of them).
  static size_t ListenerCount() { return State().listeners.size(); }

  std::string_view TypeName() const override { return T::kName; }

 protected:
  Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  // A pooled copy of the record, with the references its publication holds:
  // one for its delivery and, except for the wrapper itself, one for its
  // EventProcessed.
  template <class U>
  static const T* Emplace(U&& e);
  // Notifies the observer, delivers, and drops the delivery's reference.
  static void Run(const AbstractEvent& e) {
    const T& record = static_cast<const T&>(e);
    Internal::EventQueue::Notify(record);
    Deliver(record);
    Drop(record);
  }
  static void Drop(const T& e) {
    if (e.DropRef()) e.Reclaim();
  }

 private:
  friend class Subscription;
  friend class EventProcessed;
  // Makes a pooled record `Last`. Only the bus calls it, with a record of
  // its own pools: a record on the stack or inside an object would be
  // recycled into the pool when its last reference goes.
  static void SetLast(const T& e) {
    TypeState& s = State();
    e.AddRef();
    if (s.last) Drop(*s.last);
    s.last = &e;
  }
  struct TypeState {
    std::vector<Listener<T>> listeners;
    // While a delivery runs it reads `listeners` in place; the first change
    // during it copies the list to `snapshot`, which the delivery then reads.
    std::vector<Listener<T>> snapshot;
    bool isDelivering = false;
    bool hasSnapshot = false;
    const T* last = nullptr;  // holds one reference
  };
  static TypeState& State() {
    // Built in place, never destroyed (it lives to the end of the process),
    // and without a heap block: a type first published late allocates nothing.
    alignas(TypeState) static unsigned char storage[sizeof(TypeState)];
    static TypeState* state = new (storage) TypeState();
    return *state;
  }
  static void Publish(const T* record);
  static void Deliver(const T& e);
  // The queue entry that publishes the EventProcessed of a T.
  static void RunProcessed(const AbstractEvent& e);
  static void Revoke(Listener<T> listener);
  // Every car subscribes its parts to a dozen types, so a list grows with
  // the cars awake at once, the pools' cars taken out included (past 64 in
  // later levels): it starts with room for more than the road and its pools
  // hold (4 KB a list, taken at a type's first listener), and the snapshot
  // keeps the list's capacity, so that neither grows in play.
  static constexpr size_t kListenerRoom = 256;
  static void Reserve(TypeState& s, size_t needed) {
    const size_t capacity = std::max(kListenerRoom, std::max(needed, s.listeners.capacity() * 2));
    s.listeners.reserve(capacity);
    s.snapshot.reserve(capacity);
  }
  static void PrepareChange() {
    TypeState& s = State();
    if (s.isDelivering && !s.hasSnapshot) {
      s.snapshot.assign(s.listeners.begin(), s.listeners.end());
      s.hasSnapshot = true;
    }
  }
  // Returns the record's storage to the shared blocks.
  void Reclaim() const {
    const T* self = static_cast<const T*>(this);
    self->~T();
    Internal::RecordBlocks::Give(const_cast<void*>(static_cast<const void*>(self)), sizeof(T));
  }
  void Recycle() const override { Reclaim(); }
};

class EventProcessed final : public Event<EventProcessed> {
 public:
  static constexpr const char* kName = "EventProcessed";
  explicit EventProcessed(EventRef<AbstractEvent> innerEvent) : InnerEvent(std::move(innerEvent)) {}
  EventRef<AbstractEvent> InnerEvent;
  void VisitFields(FieldVisitor& v) const override;

  // A wrapper that nothing can see (no listener, no delivery observer) is
  // not built; only its inner event is remembered, and these build the
  // wrapper on demand.
  static const EventProcessed* Last();
  static EventRef<EventProcessed> LastRef();

 private:
  template <class T>
  friend class Event;
  // Publishes the wrapper of `inner` from inside its queue entry. A failure
  // of the wrapper's delivery is reported as the wrapper's.
  static void PublishFor(const AbstractEvent& inner);
  static void BuildPendingLast();
  // A wrapper delivered by hand becomes `Last` over any pending inner event.
  static void DropPendingLast();
  static inline const AbstractEvent* pendingInner_ = nullptr;  // holds one reference
};

// Ends a registration when it goes out of scope.
class Subscription {
 public:
  Subscription() = default;
  Subscription(Subscription&& o) noexcept : revoke_(std::exchange(o.revoke_, nullptr)), data_(std::move(o.data_)) {}
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      revoke_ = std::exchange(o.revoke_, nullptr);
      data_ = std::move(o.data_);
    }
    return *this;
  }
  ~Subscription() { Reset(); }
  void Reset() {
    if (revoke_) std::exchange(revoke_, nullptr)(data_);
    data_.receiver = nullptr;
    // The callable may be the listener running now (one that ends its own
    // subscription): during a delivery it is released only once the queue
    // is idle.
    if (data_.callable && !Internal::EventQueue::Idle())
      Internal::EventQueue::Retire(std::move(data_.callable));
    data_.callable.reset();
  }
  bool Active() const { return revoke_ != nullptr; }

 private:
  template <class T>
  friend class Event;
  struct Data {
    void* receiver = nullptr;
    void* call = nullptr;
    std::shared_ptr<void> callable;  // owns a std::function listener
  };
  void (*revoke_)(Data&) = nullptr;
  Data data_;
};

// Keeps several subscriptions of one component together.
class SubscriptionSet {
 public:
  void Add(Subscription s) { subs_.push_back(std::move(s)); }
  void Clear() { subs_.clear(); }
  size_t Size() const { return subs_.size(); }

 private:
  std::vector<Subscription> subs_;
};

template <class T>
void Event<T>::RemoveListener(Listener<T> listener) {
  PrepareChange();
  auto& ls = State().listeners;
  for (size_t i = ls.size(); i-- > 0;)
    if (ls[i] == listener) {
      ls.erase(ls.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

template <class T>
void Event<T>::Revoke(Listener<T> listener) {
  RemoveListener(listener);
  TypeState& s = State();
  if (s.hasSnapshot)
    for (auto& l : s.snapshot)
      if (l == listener) l = {};
}

template <class T>
template <auto Method, class C>
Subscription Event<T>::Subscribe(C* object) {
  Listener<T> l = Listener<T>::template Member<Method>(object);
  AddListener(l);
  Subscription sub;
  sub.data_.receiver = l.receiver;
  sub.data_.call = reinterpret_cast<void*>(l.call);
  sub.revoke_ = [](Subscription::Data& d) {
    Revoke({d.receiver, reinterpret_cast<void (*)(void*, const T&)>(d.call)});
  };
  return sub;
}

template <class T>
Subscription Event<T>::Subscribe(std::function<void(const T&)> callback) {
  auto owned = std::make_shared<std::function<void(const T&)>>(std::move(callback));
  Listener<T> l{owned.get(), [](void* r, const T& e) { (*static_cast<std::function<void(const T&)>*>(r))(e); }};
  AddListener(l);
  Subscription sub;
  sub.data_.receiver = l.receiver;
  sub.data_.call = reinterpret_cast<void*>(l.call);
  sub.data_.callable = std::move(owned);
  sub.revoke_ = [](Subscription::Data& d) {
    Revoke({d.receiver, reinterpret_cast<void (*)(void*, const T&)>(d.call)});
  };
  return sub;
}

template <class T>
void Event<T>::Deliver(const T& e) {
  TypeState& s = State();
  if constexpr (std::is_same_v<T, EventProcessed>) EventProcessed::DropPendingLast();
  SetLast(e);
  const size_t count = s.listeners.size();
  if (count == 0) return;
  // The listeners at this moment receive e, whatever changes during the
  // delivery. Deliveries never nest, so one snapshot per type suffices; it is
  // taken before the first change, so it has the same length as the list.
  s.isDelivering = true;
  struct Guard {
    TypeState& s;
    ~Guard() {
      s.isDelivering = false;
      if (s.hasSnapshot) {
        s.hasSnapshot = false;
        s.snapshot.clear();
      }
    }
  } guard{s};
  const Listener<T>* list = s.listeners.data();
  for (size_t i = 0; i < count; ++i) {
    const Listener<T> l = list[i];
    if (l.call) l.call(l.receiver, e);
    // Only a listener can change the list, so the switch is checked after each.
    if (s.hasSnapshot) list = s.snapshot.data();
  }
}

template <class T>
template <class U>
const T* Event<T>::Emplace(U&& e) {
  static_assert(std::is_base_of_v<Event<T>, T>, "an event derives from Event<itself>");
  static_assert(alignof(T) <= Internal::RecordBlocks::kAlignment, "a record block is aligned for it");
  void* block = Internal::RecordBlocks::Take(sizeof(T));
  const T* record = new (block) T(std::forward<U>(e));
  record->AddRef();
  if constexpr (!std::is_same_v<T, EventProcessed>) record->AddRef();
  return record;
}

template <class T>
void Event<T>::Publish(const T* record) {
  using Internal::EventQueue;
  constexpr bool kWrapped = !std::is_same_v<T, EventProcessed>;
  if (!EventQueue::Idle()) {
    EventQueue::Push({&Event::Run, record});
    if constexpr (kWrapped) EventQueue::Push({&Event::RunProcessed, record});
    return;
  }
  // From outside any delivery: the record and everything it sets off, then
  // its wrapper.
  EventQueue::RunNow<&Event::Run>(*record);
  if constexpr (kWrapped) EventQueue::RunNow<&Event::RunProcessed>(*record);
}

template <class T>
void Event<T>::RunProcessed(const AbstractEvent& e) {
  EventProcessed::PublishFor(e);
  Drop(static_cast<const T&>(e));
}

}  // namespace Ondrel
