#pragma once
// Gives an object of a template its picture: the model component the game
// talks to and the mesh renderer that draws it, with one material per slot.
#include "content/low_poly_model.hpp"
#include "engine/game_object.hpp"
#include "engine/graphics/material.hpp"

namespace content {

struct ModelLook {
  engine::ShaderKind shader = engine::ShaderKind::Lit;
  bool castsShadow = false;
};

LowPolyModel& AttachModel(engine::GameObject& object, ModelDescription model, ModelLook look = {});

}  // namespace content
