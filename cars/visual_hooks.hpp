#pragma once
// What the car components need from the picture side, and nothing more: the
// bounds of a body mesh, named colours of material slots, particle bursts and
// trail emission. The content layer implements them over the renderer's
// components; headless runs use the same implementations without drawing.
#include <string_view>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics/bounds.hpp"

// A holder of a mesh: its bounds in the owner's local space.
class MeshBoundsSource : public engine::Component {
 public:
  virtual engine::Bounds LocalMeshBounds() const = 0;
};

// A renderer with one material per slot; colours are addressed by property
// name ("_BaseColor").
class PaintableRenderer : public engine::Component {
 public:
  virtual int MaterialCount() const = 0;
  virtual engine::Color GetColor(int slot, std::string_view property) const = 0;
  virtual void SetColor(int slot, std::string_view property, engine::Color color) = 0;
  // Swaps the mesh and the first material for another authored pair, by name.
  virtual void SetMeshName(std::string_view mesh) = 0;
  virtual void SetMaterialName(std::string_view material) = 0;
};

// A burst of particles played on request.
class ParticleEffect : public engine::Component {
 public:
  virtual void Play() = 0;
};

// A skid-mark ribbon left behind while emitting.
class TrailEmitterSwitch : public engine::Component {
 public:
  virtual void SetEmitting(bool emitting) = 0;
  virtual bool IsEmitting() const = 0;
};
