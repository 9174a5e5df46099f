#pragma once
// How a car is earned (free, through reward progress, with currency), the
// picture that stands for it, and whether the player owns it. A template and
// every instance of it share one unique id: the template's name.
#include <memory>
#include <string>

#include "core/collectible_identity.hpp"
#include "core/enums.hpp"
#include "economy/picture.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"

class Collectible : public engine::Behaviour<Collectible>, public CollectibleIdentity {
 public:
  static constexpr bool kReusable = true;
  static constexpr const char* InstanceTag = "(Clone)";

  Collectible() = default;
  Collectible(CollectibleType collectibleType, std::shared_ptr<const Picture> authoredPreview)
      : type(collectibleType), preview(std::move(authoredPreview)) {}

  CollectibleType Type() const { return type; }
  CollectibleType GetCollectibleType() const override { return type; }
  // The run-time picture while one is set and alive, else the authored one.
  const Picture* Preview() const;
  void SetPreview(const Picture* picture) { runtimePreview = picture; }
  std::string UniqueId() const override;
  bool IsUnlocked() const;
  // Stores the id (if new), records it as the last unlock and announces it,
  // whatever the type or the current state.
  void Unlock();

 private:
  CollectibleType type = CollectibleType::None;
  std::shared_ptr<const Picture> preview;
  engine::Handle<const Picture> runtimePreview;
};
