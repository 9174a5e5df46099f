#pragma once
// The listeners of one control event (a click, a value change). Listeners
// added or removed while the event runs take effect from its next run.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class UiCallbacks {
 public:
  using Callback = std::function<void(Args...)>;
  void AddListener(Callback callback) { callbacks.push_back(std::move(callback)); }
  void RemoveAllListeners() { callbacks.clear(); }
  size_t ListenerCount() const { return callbacks.size(); }
  void Invoke(Args... args) const {
    const std::vector<Callback> running = callbacks;
    for (const Callback& callback : running) callback(args...);
  }

 private:
  std::vector<Callback> callbacks;
};
