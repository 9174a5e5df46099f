#pragma once
// A format text looked up by its key in the localization tables and kept in
// the current language: after every language change it is looked up again
// and the owner's callback shows the owner's value with it. A copy starts
// unbound (a cloned component binds its own when it wakes).
#include <functional>
#include <string>

#include "core/event_bus.hpp"

class LocalizedFormat {
 public:
  LocalizedFormat() = default;
  LocalizedFormat(const LocalizedFormat&) {}
  LocalizedFormat& operator=(const LocalizedFormat&) { return *this; }

  // Looks the key up now and again at each language change, calling
  // `changed` after the new lookup. An empty key keeps the format.
  void Bind(std::string key, std::function<void()> changed);
  // No more lookups or calls.
  void Unbind() { subscription.Reset(); }

  const std::string& Format() const { return format; }

 private:
  void Look();

  std::string key;
  std::string format = "{0}";
  Ondrel::Subscription subscription;
};
