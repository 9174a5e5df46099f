#pragma once
// Listener lists of interface controls (a button's click, a toggle's or a
// slider's value change). AddListener returns a UiConnection that removes
// the listener when it ends, so a listener never outlives its receiver.
// Listeners added during an invocation are first called by the next one;
// listeners removed during an invocation are not called again by it.
// Copying a control (template instantiation) does not copy its listeners:
// they belong to the receivers wired to the original.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace internal {
class UiEventState {
 public:
  virtual ~UiEventState() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace internal

class UiConnection {
 public:
  UiConnection() = default;
  UiConnection(std::weak_ptr<internal::UiEventState> state, uint64_t id) : state_(std::move(state)), id_(id) {}
  UiConnection(UiConnection&& o) noexcept : state_(std::move(o.state_)), id_(std::exchange(o.id_, 0)) {}
  UiConnection& operator=(UiConnection&& o) noexcept {
    if (this != &o) {
      Reset();
      state_ = std::move(o.state_);
      id_ = std::exchange(o.id_, 0);
    }
    return *this;
  }
  UiConnection(const UiConnection&) = delete;
  UiConnection& operator=(const UiConnection&) = delete;
  ~UiConnection() { Reset(); }
  void Reset() {
    if (auto s = state_.lock(); s && id_) s->Remove(id_);
    state_.reset();
    id_ = 0;
  }
  bool Connected() const { return id_ != 0 && !state_.expired(); }

 private:
  std::weak_ptr<internal::UiEventState> state_;
  uint64_t id_ = 0;
};

template <class... Args>
class UiEvent {
 public:
  UiEvent() : state_(std::make_shared<State>()) {}
  UiEvent(const UiEvent&) : UiEvent() {}
  UiEvent& operator=(const UiEvent&) { return *this; }

  [[nodiscard]] UiConnection AddListener(std::function<void(Args...)> listener) {
    uint64_t id = ++state_->nextId;
    state_->slots.push_back({id, std::move(listener)});
    return UiConnection(state_, id);
  }
  void RemoveAllListeners() {
    for (auto& s : state_->slots) s.id = 0;
    state_->Compact();
  }
  size_t ListenerCount() const {
    size_t n = 0;
    for (auto& s : state_->slots) n += s.id != 0;
    return n;
  }

  void Invoke(Args... args) {
    // A listener may destroy the control that owns this event: keep the
    // list alive until the loop is done.
    std::shared_ptr<State> state = state_;
    ++state->depth;
    size_t n = state->slots.size();
    for (size_t i = 0; i < n; ++i) {
      if (state->slots[i].id == 0) continue;
      // Copied: the listener may add listeners, which can move the slots.
      std::function<void(Args...)> fn = state->slots[i].fn;
      fn(args...);
    }
    --state->depth;
    state->Compact();
  }

 private:
  struct Slot {
    uint64_t id;
    std::function<void(Args...)> fn;
  };
  struct State final : internal::UiEventState {
    std::vector<Slot> slots;
    uint64_t nextId = 0;
    int depth = 0;
    void Remove(uint64_t id) override {
      for (auto& s : slots)
        if (s.id == id) s.id = 0;
      Compact();
    }
    void Compact() {
      if (depth > 0) return;
      std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace engine
