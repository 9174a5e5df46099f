#pragma once
// A savable holding one value, stored as the member "Value".
//
// The first write of a savable that was never read or written is silent:
// it is the write a document load makes, and loading must not announce
// changes. After that, writing a different value publishes SavableChanged;
// writing the same value does nothing.
#include <string>
#include <utility>

#include "save/savable.hpp"

template <class T>
class SingleValueSavable : public Savable {
  static_assert(SaveSystem::Internal::kIsStoredScalarType<T>, "a single value is a bool, int32_t or std::string");

 public:
  const T& Value() {
    isInitialized = true;
    return Current();
  }

  void SetValue(T value) {
    const bool wasInitialized = isInitialized;
    T& current = Current();
    const bool changed = !(current == value);
    current = std::move(value);
    isInitialized = true;
    if (wasInitialized && changed) PublishChanged();
  }

  bool IsInitialized() const { return isInitialized; }

  void WriteMembers(SaveSystem::Internal::MemberWriter& out) override {
    out.Scalar(kValueMember, SaveSystem::Internal::ViewOf(Value()));
  }

  bool HasStoredMember(std::string_view name) const override { return name == kValueMember; }

  bool RestoreMember(std::string_view name, const SaveSystem::Internal::StoredMember& stored, size_t&) override {
    if (name != kValueMember) return true;
    const auto* scalar = std::get_if<SaveSystem::Internal::StoredScalar>(&stored);
    T value{};
    if (!scalar || !SaveSystem::Internal::FromStored(*scalar, value)) return false;
    SetValue(std::move(value));
    return true;
  }

 protected:
  SingleValueSavable() = default;
  // The value of a savable that was never stored; the base gives false, 0 or "".
  virtual T DefaultValue() const { return T{}; }

 private:
  static constexpr std::string_view kValueMember = "Value";

  // The default comes from a virtual, which a base constructor cannot call,
  // so the value takes it at its first use.
  T& Current() {
    if (!hasValue) {
      internalValue = DefaultValue();
      hasValue = true;
    }
    return internalValue;
  }

  T internalValue{};
  bool hasValue = false;
  bool isInitialized = false;
};
