#include "core/event_bus.hpp"

#include <cstdio>
#include <exception>

namespace Ondrel {
namespace Internal {

void RecordBlocks::Carve(size_t sizeClass) {
  // A chunk of 16 KB, or of 8 blocks where blocks are larger than 2 KB.
  const size_t block = kSmallest << sizeClass;
  const size_t count = block > 2048 ? 8 : 16384 / block;
  char* chunk = static_cast<char*>(::operator new(block * count, std::align_val_t(kAlignment)));
  for (size_t i = count; i-- > 0;) Give(chunk + i * block, block);
}

void EventQueue::Grow() {
  size_t capacity = (mask_ + 1) * 2;
  Entry* bigger = new Entry[capacity];
  for (size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) & mask_];
  if (ring_ != initial_) delete[] ring_;
  ring_ = bigger;
  mask_ = capacity - 1;
  head_ = 0;
}

namespace {
void ReportFailure(ListenerFailureHandler handler, const AbstractEvent& e, const char* what) {
  if (handler) {
    handler(e, what);
    return;
  }
  std::string_view name = e.TypeName();
  std::fprintf(stderr, "lanecode: a listener of %.*s failed: %s\n", static_cast<int>(name.size()), name.data(), what);
}
}  // namespace

void EventQueue::Contain(const AbstractEvent& event) {
  try {
    throw;
  } catch (const std::exception& ex) {
    ReportFailure(onFailure_, event, ex.what());
  } catch (...) {
    ReportFailure(onFailure_, event, "unknown failure");
  }
  event.Release();
}

void EventQueue::Retire(std::shared_ptr<void> callable) { retired_.push_back(std::move(callable)); }

void EventQueue::ReleaseRetired() {
  // A destructor may retire more (it ends a subscription inside a delivery
  // it starts), so the list is drained until it stays empty.
  // Both lists keep their storage, so retiring allocates nothing once warm.
  // A release that publishes comes back here; the outer loop then takes
  // what it retired.
  static bool releasing = false;
  if (releasing) return;
  releasing = true;
  while (!retired_.empty()) {
    releasing_.swap(retired_);
    releasing_.clear();
  }
  releasing = false;
}

void EventQueue::ProcessQueue() {
  while (count_ > 0) {
    // The running entry stays at the head while its listeners run, so their
    // publications queue behind it instead of nesting.
    Entry e = ring_[head_];
    try {
      e.run(*e.event);
    } catch (...) {
      Contain(*e.event);
    }
    head_ = (head_ + 1) & mask_;
    --count_;
  }
}

}  // namespace Internal

void EventProcessed::VisitFields(FieldVisitor& v) const {
  v.String("InnerEvent", InnerEvent ? InnerEvent->TypeName() : std::string_view{}, false);
}

void EventProcessed::PublishFor(const AbstractEvent& inner) {
  inner.AddRef();
  if (ListenerCount() == 0 && !Internal::EventQueue::HasObserver()) {
    // Unseen: `Last` is all that would change, so only its inner is kept.
    if (pendingInner_) pendingInner_->Release();
    pendingInner_ = &inner;
    return;
  }
  const EventProcessed* wrapper = Emplace(EventProcessed(EventRef<AbstractEvent>::Adopt(&inner)));
  try {
    Run(*wrapper);
  } catch (...) {
    Internal::EventQueue::Contain(*wrapper);
  }
}

void EventProcessed::DropPendingLast() {
  if (pendingInner_) std::exchange(pendingInner_, nullptr)->Release();
}

void EventProcessed::BuildPendingLast() {
  if (!pendingInner_) return;
  const EventProcessed* wrapper =
      Emplace(EventProcessed(EventRef<AbstractEvent>::Adopt(std::exchange(pendingInner_, nullptr))));
  SetLast(*wrapper);
  Drop(*wrapper);
}

const EventProcessed* EventProcessed::Last() {
  BuildPendingLast();
  return Event::Last();
}

EventRef<EventProcessed> EventProcessed::LastRef() {
  BuildPendingLast();
  return Event::LastRef();
}

}  // namespace Ondrel
