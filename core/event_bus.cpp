#include "core/event_bus.hpp"

#include <cstdio>
#include <exception>

namespace Ondrel {
namespace Internal {

EventQueue& EventQueue::Instance() {
  static EventQueue* queue = new EventQueue();  // lives to the end of the process
  return *queue;
}

void EventQueue::Push(Entry e) {
  if (count_ == ring_.size()) {
    std::vector<Entry> bigger(ring_.size() * 2);
    for (size_t i = 0; i < count_; ++i) bigger[i] = ring_[(head_ + i) % ring_.size()];
    ring_.swap(bigger);
    head_ = 0;
  }
  ring_[(head_ + count_) % ring_.size()] = e;
  ++count_;
}

void EventQueue::Queue(Entry entry) {
  EventQueue& q = Instance();
  q.Push(entry);
  if (q.count_ == 1) ProcessQueue();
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

void EventQueue::ProcessQueue() {
  EventQueue& q = Instance();
  while (q.count_ > 0) {
    // The running entry stays at the head while its listeners run, so their
    // publications queue behind it instead of nesting.
    Entry e = q.ring_[q.head_];
    try {
      e.run(*e.event);
    } catch (const std::exception& ex) {
      ReportFailure(q.onFailure_, *e.event, ex.what());
    } catch (...) {
      ReportFailure(q.onFailure_, *e.event, "unknown failure");
    }
    q.head_ = (q.head_ + 1) % q.ring_.size();
    --q.count_;
    e.event->Release();
  }
}

}  // namespace Internal

void EventProcessed::VisitFields(FieldVisitor& v) const {
  v.String("InnerEvent", InnerEvent ? InnerEvent->TypeName() : std::string_view{}, false);
}

}  // namespace Ondrel
