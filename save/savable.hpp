#pragma once
// A persisted value of the game, held by a SavableSet and stored in the set's
// document. Savables are compared by identity; events name them through
// handles. Concrete classes live outside any namespace, have a public
// parameterless constructor and are listed in the serializer's allow-list
// (savable_registry.cpp) under their class name.
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/handle.hpp"
#include "save/stored_member.hpp"

class Savable : public engine::Tracked {
 public:
  Savable(const Savable&) = delete;
  Savable& operator=(const Savable&) = delete;
  ~Savable() override = default;

  // The bare class name ("CurrencySavable"); the document tags entries with it.
  virtual std::string_view TypeName() const = 0;
  std::string_view DisplayName() const override { return TypeName(); }

  // Hands the stored members to out in document order. Reads the value, so
  // a savable that was written is initialized.
  virtual void WriteMembers(SaveSystem::Internal::MemberWriter& out) = 0;
  // The same members as copies, for code that keeps them.
  std::vector<SaveSystem::Internal::NamedMember> StoredMembers();
  virtual bool HasStoredMember(std::string_view name) const = 0;
  // Assigns a member read from a document, silently. False when the value
  // is of the wrong kind for the member; a map member instead leaves out
  // the pairs of the wrong kind alone and adds their number to dropped.
  virtual bool RestoreMember(std::string_view name, const SaveSystem::Internal::StoredMember& value,
                             size_t& dropped) = 0;

 protected:
  Savable() = default;
  // Publishes SavableChanged naming this savable.
  void PublishChanged();
};
