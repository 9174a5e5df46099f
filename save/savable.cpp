/*
 * Publishes a savable's change event and copies its members out. StoredMembers runs WriteMembers
 * against a CopyingWriter, which appends each reported member to the result in call order, without
 * merging equal names.
 */
#include "save/savable.hpp"

#include "core/events/service_events.hpp"

namespace {

using SaveSystem::Internal::NamedMember;
using SaveSystem::Internal::ScalarView;
using SaveSystem::Internal::StoredMap;

class CopyingWriter final : public SaveSystem::Internal::MemberWriter {
 public:
  explicit CopyingWriter(std::vector<NamedMember>& out) : out_(out) {}
  void Scalar(std::string_view name, ScalarView value) override {
    out_.push_back({name, SaveSystem::Internal::ToStored(value)});
  }
  void BeginMap(std::string_view name) override { out_.push_back({name, StoredMap()}); }
  void MapItem(std::string_view key, ScalarView value) override {
    // Needs BeginMap to have added the last member: std::get throws if that member holds something
    // other than a map.
    std::get<StoredMap>(out_.back().value).emplace_back(std::string(key), SaveSystem::Internal::ToStored(value));
  }
  void EndMap() override {}

 private:
  std::vector<NamedMember>& out_;
};

}  // namespace

void Savable::PublishChanged() { SavableChanged(engine::Handle<Savable>(this)).Invoke(); }

std::vector<NamedMember> Savable::StoredMembers() {
  std::vector<NamedMember> members;
  CopyingWriter writer(members);
  WriteMembers(writer);
  return members;
}
