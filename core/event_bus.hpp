#pragma once
// The typed publish/subscribe bus. Every event type T derives from Event<T>;
// each type has one process-wide listener list whose first entry records
// `Last`. All deliveries go through one FIFO queue, so a publication made
// during a delivery is delivered after it, never nested inside it. After
// each publication the bus publishes EventProcessed carrying the event.
//
// Records live in per-type pools and are reference counted, so steady-state
// publishing allocates nothing: a record stays alive while it is queued, is
// `Last`, or is held by an EventRef (EventProcessed holds its inner event).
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
    assert(refs_ > 0);
    if (--refs_ == 0) Recycle();
  }

 protected:
  AbstractEvent() = default;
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
  struct Entry {
    void (*run)(const AbstractEvent&);
    const AbstractEvent* event;  // holds one reference while queued
  };
  // Appends the entry; when it is the only one, delivers the queue now.
  static void Queue(Entry entry) {
    if (count_ > mask_) Grow();
    ring_[(head_ + count_) & mask_] = entry;
    if (++count_ == 1) ProcessQueue();
  }
  static void ProcessQueue();
  static size_t Size() { return count_; }
  static void SetFailureHandler(ListenerFailureHandler handler) { onFailure_ = handler; }
  static void SetDeliveryObserver(DeliveryObserver observer, void* context) {
    observer_ = observer;
    observerContext_ = context;
  }

 private:
  static void Grow();
  static inline Entry initial_[256] = {};
  static inline Entry* ring_ = initial_;
  static inline size_t mask_ = 255;  // capacity - 1; the capacity is a power of two
  static inline size_t head_ = 0;
  static inline size_t count_ = 0;
  static inline ListenerFailureHandler onFailure_ = nullptr;
  static inline DeliveryObserver observer_ = nullptr;
  static inline void* observerContext_ = nullptr;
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
    State().listeners.push_back(listener);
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

  // Publishes a record.
  static void Invoke(T e);
  // Publishes this record (a copy of it).
  void Invoke() const { Invoke(static_cast<const T&>(*this)); }

  // The most recently delivered T, or null before the first delivery.
  static const T* Last() { return State().last.Get(); }
  static EventRef<T> LastRef() { return State().last; }
  static void SetLast(const T& e) { State().last = EventRef<T>(&e); }

  static size_t ListenerCount() { return State().listeners.size(); }

  std::string_view TypeName() const override { return T::kName; }

 protected:
  Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

 private:
  friend class Subscription;
  struct TypeState {
    std::vector<Listener<T>> listeners{Listener<T>::Function(&Event::SetLast)};
    // While a delivery runs it reads `listeners` in place; the first change
    // during it copies the list to `snapshot`, which the delivery then reads.
    std::vector<Listener<T>> snapshot;
    bool isDelivering = false;
    bool hasSnapshot = false;
    EventRef<T> last;
    void* freeBlocks = nullptr;  // recycled record storage, linked through the blocks
  };
  static TypeState& State() {
    static TypeState* state = new TypeState();  // lives to the end of the process
    return *state;
  }
  static void Deliver(const AbstractEvent& e);
  static void Revoke(Listener<T> listener);
  static void PrepareChange() {
    TypeState& s = State();
    if (s.isDelivering && !s.hasSnapshot) {
      s.snapshot.assign(s.listeners.begin(), s.listeners.end());
      s.hasSnapshot = true;
    }
  }
  void Recycle() const override {
    const T* self = static_cast<const T*>(this);
    self->~T();
    void* block = const_cast<void*>(static_cast<const void*>(self));
    TypeState& s = State();
    *static_cast<void**>(block) = s.freeBlocks;
    s.freeBlocks = block;
  }
};

class EventProcessed final : public Event<EventProcessed> {
 public:
  static constexpr const char* kName = "EventProcessed";
  explicit EventProcessed(EventRef<AbstractEvent> innerEvent) : InnerEvent(std::move(innerEvent)) {}
  EventRef<AbstractEvent> InnerEvent;
  void VisitFields(FieldVisitor& v) const override;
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
  for (size_t i = ls.size(); i-- > 1;)  // SetLast stays first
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
void Event<T>::Deliver(const AbstractEvent& base) {
  const T& e = static_cast<const T&>(base);
  TypeState& s = State();
  if (s.listeners.size() == 1) {  // only SetLast: nothing can change the list
    SetLast(e);
    return;
  }
  // The listeners at this moment receive e, whatever changes during the
  // delivery. Deliveries never nest, so one snapshot per type suffices.
  s.isDelivering = true;
  struct Guard {
    TypeState& s;
    ~Guard() {
      s.isDelivering = false;
      s.hasSnapshot = false;
      s.snapshot.clear();
    }
  } guard{s};
  for (size_t i = 0;; ++i) {
    const std::vector<Listener<T>>& list = s.hasSnapshot ? s.snapshot : s.listeners;
    if (i >= list.size()) break;
    Listener<T> l = list[i];
    if (l.call) l.call(l.receiver, e);
  }
}

template <class T>
void Event<T>::Invoke(T e) {
  static_assert(std::is_base_of_v<Event<T>, T>, "an event derives from Event<itself>");
  TypeState& s = State();
  static_assert(sizeof(T) >= sizeof(void*), "a record block holds the free-list link");
  void* block = s.freeBlocks;
  if (block)
    s.freeBlocks = *static_cast<void**>(block);
  else
    block = ::operator new(sizeof(T), std::align_val_t(alignof(T)));
  const T* record = new (block) T(std::move(e));
  EventRef<T> keep(record);
  record->AddRef();  // the queue's reference, dropped after delivery
  Internal::EventQueue::Queue({&Event::Deliver, record});
  if constexpr (!std::is_same_v<T, EventProcessed>) {
    Event<EventProcessed>::Invoke(EventProcessed(EventRef<AbstractEvent>(record)));
  }
}

}  // namespace Ondrel
