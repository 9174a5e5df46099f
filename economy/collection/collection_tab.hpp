#pragma once
// A tab of the collection screen: a toggle (found among its children) that
// brings up the section of its type when it turns on. The shop tab starts
// on. The tabs' toggles are expected to form one exclusive group.
#include "core/enums.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/toggle.hpp"
#include "ui/widgets/ui_connections.hpp"

class CollectionTab : public engine::Behaviour<CollectionTab> {
 public:
  CollectionTab() = default;
  CollectionTab(const CollectionTab& other) : Behaviour(other), type(other.type) {}

  CollectibleType Type() const { return type; }
  void SetType(CollectibleType sectionType) { type = sectionType; }
  engine::Toggle* GetToggle() const { return toggle.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override { connections.Clear(); }

 private:
  void OnToggleChanged(bool isOn);

  CollectibleType type = CollectibleType::None;
  engine::Handle<engine::Toggle> toggle;
  UiConnections connections;
};
