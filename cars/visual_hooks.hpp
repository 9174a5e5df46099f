#pragma once
// What the car components need from the picture side, and nothing more: the
// bounds of a body mesh, named colours of material slots, particle bursts and
// trail emission. These are interfaces that a component implements next to
// its own base (the content's model is a mesh renderer, its effects are
// particle systems and trail emitters), found with GetComponent like any
// component; InterfaceRef keeps one safely.
#include <string_view>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/physics/bounds.hpp"

// A holder of a mesh: its bounds in the owner's local space.
class MeshBoundsSource {
 public:
  virtual ~MeshBoundsSource() = default;
  virtual engine::Bounds LocalMeshBounds() const = 0;
};

// A renderer with one material per slot; colours are addressed by property
// name ("_BaseColor").
class PaintableRenderer {
 public:
  virtual ~PaintableRenderer() = default;
  virtual int MaterialCount() const = 0;
  virtual engine::Color GetColor(int slot, std::string_view property) const = 0;
  virtual void SetColor(int slot, std::string_view property, engine::Color color) = 0;
  // Swaps the mesh and the first material for another authored pair, by name.
  virtual void SetMeshName(std::string_view mesh) = 0;
  virtual void SetMaterialName(std::string_view material) = 0;
};

// A burst of particles played on request.
class ParticleEffect {
 public:
  virtual ~ParticleEffect() = default;
  virtual void Play() = 0;
};

// A skid-mark ribbon left behind while emitting.
class TrailEmitterSwitch {
 public:
  virtual ~TrailEmitterSwitch() = default;
  virtual void SetEmitting(bool emitting) = 0;
  virtual bool IsEmitting() const = 0;
};

// A weak reference to an interface of a component: empty once the
// component is destroyed.
template <class T>
class InterfaceRef {
 public:
  InterfaceRef() = default;
  InterfaceRef(T* object) : ptr_(object), owner_(dynamic_cast<engine::Component*>(object)) {}
  T* Get() const { return owner_.IsAlive() ? ptr_ : nullptr; }
  // The component that implements it, for binding tweens to its life.
  engine::Component* Owner() const { return owner_.Get(); }

 private:
  T* ptr_ = nullptr;
  engine::Handle<engine::Component> owner_;
};
