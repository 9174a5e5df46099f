#pragma once
// The procedural low-poly models of the road world. Each model is built
// around its base at the origin, facing +z (the direction of travel).
//
// Material slots: cars have two, slot 0 the fixed details (tyres, glass,
// lights) in their vertex colours, slot 1 the body in white, so that the
// second material's "_BaseColor" is the paint. The other models have one
// slot whose vertex colours carry the look; a white material keeps it.
#include "engine/graphics/mesh.hpp"

namespace engine {

struct CarShape {
  float length = 4.0f;
  float width = 1.9f;
  float height = 1.45f;   // roof height
  float cabinLength = 2.0f;
  float cabinOffset = -0.2f;  // cabin centre along z, from the body centre
  float wheelRadius = 0.38f;
};

Mesh MakeCarMesh(const CarShape& shape = {});
Mesh MakeConeMesh(float height = 0.8f);
// A striped road barrier across `width` units (along x).
Mesh MakeBarrierMesh(float width = 2.2f);
Mesh MakeTreeMesh(float height = 4.0f);
Mesh MakeLampPostMesh(float height = 5.0f);
// A block with rows of windows on its four sides, in the given wall colour.
Mesh MakeBuildingMesh(Vec3 size, Color wall);

}  // namespace engine
