/*
 * Models a car and roadside scenery from boxes, cylinders and cones, with sizes derived from a few
 * parameters. The models stand on y = 0 around the origin, so an object's position is the spot on
 * the ground. Colours are baked into the vertices. Only the car uses a second material slot, which
 * holds its white body parts so that the material's base colour paints them.
 */
#include "engine/graphics/models.hpp"

#include "engine/graphics/mesh_builder.hpp"

namespace engine {
namespace {

constexpr Color kTyre{0.16f, 0.17f, 0.2f, 1};
constexpr Color kRim{0.78f, 0.8f, 0.84f, 1};
constexpr Color kGlass{0.23f, 0.3f, 0.42f, 1};
constexpr Color kHeadlight{1.0f, 0.97f, 0.82f, 1};
constexpr Color kTaillight{0.95f, 0.2f, 0.22f, 1};
constexpr Color kWhite{1, 1, 1, 1};

}  // namespace

Mesh MakeCarMesh(const CarShape& s) {
  MeshBuilder b;
  const float wheelX = s.width * 0.5f - 0.18f;
  // Leaves 0.22 between the tyre's edge and the end of the car.
  const float wheelZ = s.length * 0.5f - s.wheelRadius - 0.22f;
  for (float x : {-wheelX, wheelX})
    for (float z : {-wheelZ, wheelZ}) {
      b.AddCylinder({x, s.wheelRadius, z}, s.wheelRadius, 0.34f, 10, Axis::X, kTyre);
      float side = x > 0 ? 1.0f : -1.0f;
      // The tyre ends 0.01 inside the body's side and the rim 0.005 outside it, so the hub is not
      // buried in the tyre or the body.
      b.AddCylinder({x + side * 0.175f, s.wheelRadius, z}, s.wheelRadius * 0.5f, 0.02f, 8, Axis::X, kRim);
    }
  const float bodyBottom = s.wheelRadius * 0.55f;
  const float bodyTop = s.height * 0.58f;
  const float cabinTop = s.height;
  const float cabinHeight = cabinTop - bodyTop;
  // The glass covers 0.14 to 0.76 of the cabin's height (0.45 plus or minus 0.31) and stands out
  // 0.02 on both sides of this width.
  const float cabinWidth = s.width * 0.82f;
  // Glass: a band slightly larger than the cabin's lower part, so it shows
  // on every side under the painted roof.
  b.AddRoundedBox({0, bodyTop + cabinHeight * 0.45f, s.cabinOffset},
                  {cabinWidth + 0.04f, cabinHeight * 0.62f, s.cabinLength + 0.06f}, 0.12f, 2, kGlass);
  // The lamps are 0.02 deep, so they reach 0.015 beyond the body and sit 0.005 inside it.
  const float front = s.length * 0.5f + 0.005f;
  const float lightY = bodyTop - 0.2f;
  for (float x : {-s.width * 0.33f, s.width * 0.33f}) {
    b.AddBox({x, lightY, front}, {0.36f, 0.14f, 0.02f}, kHeadlight);
    b.AddBox({x, lightY, -front}, {0.36f, 0.14f, 0.02f}, kTaillight);
  }
  // Everything above becomes slot 0 with its fixed colours; what follows is slot 1, the paint.
  // Moving a part across this line changes which material tints it.
  b.BeginSubMesh();
  b.AddRoundedBox({0, (bodyBottom + bodyTop) * 0.5f, 0}, {s.width, bodyTop - bodyBottom, s.length}, 0.28f, 3, kWhite);
  // Pillars and roof: a slimmer painted block over the glass.
  b.AddRoundedBox({0, bodyTop + cabinHeight * 0.5f, s.cabinOffset}, {cabinWidth, cabinHeight, s.cabinLength}, 0.2f, 2,
                  kWhite);
  // The slab's top is level with s.height. Its radius is half its thickness, so the upright sides
  // shrink to nothing and one facet per corner leaves a bevelled edge.
  b.AddRoundedBox({0, cabinTop - 0.07f, s.cabinOffset}, {cabinWidth + 0.06f, 0.14f, s.cabinLength + 0.08f}, 0.07f, 1,
                  kWhite);
  return b.Build();
}

Mesh MakeConeMesh(float height) {
  MeshBuilder b;
  constexpr Color orange{1.0f, 0.47f, 0.12f, 1};
  b.AddBox({0, 0.03f, 0}, {height * 0.62f, 0.06f, height * 0.62f}, orange);
  // Starts on top of the base plate; a height of 1 gives a tip at 0.06 + 0.94 = 1.
  b.AddCone({0, 0.06f, 0}, height * 0.26f, height * 0.94f, 10, orange);
  // The reflective band: a short wider frustum drawn as a cone slice.
  b.AddCylinder({0, height * 0.45f, 0}, height * 0.15f, height * 0.12f, 10, Axis::Y, kWhite);
  return b.Build();
}

Mesh MakeBarrierMesh(float width) {
  MeshBuilder b;
  constexpr Color red{0.93f, 0.22f, 0.25f, 1};
  constexpr Color post{0.55f, 0.57f, 0.62f, 1};
  for (float x : {-width * 0.45f, width * 0.45f}) b.AddBox({x, 0.45f, 0}, {0.12f, 0.9f, 0.12f}, post);
  const int stripes = 6;
  float stripe = width / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    // This is the stripe's centre: a width of 3 gives stripes of 0.5 centred from -1.25 to 1.25.
    // The lower board swaps the colours to make a chequered pattern.
    float x = -width * 0.5f + stripe * (static_cast<float>(i) + 0.5f);
    b.AddBox({x, 0.72f, 0}, {stripe, 0.32f, 0.16f}, i % 2 == 0 ? red : kWhite);
    b.AddBox({x, 0.3f, 0}, {stripe, 0.2f, 0.12f}, i % 2 == 0 ? kWhite : red);
  }
  return b.Build();
}

Mesh MakeTreeMesh(float height) {
  MeshBuilder b;
  constexpr Color trunk{0.55f, 0.37f, 0.24f, 1};
  constexpr Color leaves{0.27f, 0.72f, 0.36f, 1};
  constexpr Color leavesLight{0.42f, 0.82f, 0.4f, 1};
  b.AddCylinder({0, height * 0.18f, 0}, height * 0.06f, height * 0.36f, 6, Axis::Y, trunk);
  // The parts overlap to hide their joints: the trunk ends at 0.36 of the height, the lower cone
  // spans 0.28 to 0.78, and the upper one 0.52 to 1.
  b.AddCone({0, height * 0.28f, 0}, height * 0.3f, height * 0.5f, 7, leaves);
  b.AddCone({0, height * 0.52f, 0}, height * 0.22f, height * 0.48f, 7, leavesLight);
  return b.Build();
}

Mesh MakeLampPostMesh(float height) {
  MeshBuilder b;
  constexpr Color pole{0.5f, 0.53f, 0.6f, 1};
  constexpr Color lamp{1.0f, 0.95f, 0.7f, 1};
  b.AddCylinder({0, height * 0.5f, 0}, 0.08f, height, 6, Axis::Y, pole);
  // The arm reaches from the pole to x = -0.9, so an instance must be turned to hang its lamp over
  // the side it should light.
  b.AddBox({-0.45f, height - 0.04f, 0}, {0.9f, 0.08f, 0.1f}, pole);
  b.AddBox({-0.85f, height - 0.12f, 0}, {0.4f, 0.1f, 0.22f}, lamp);
  return b.Build();
}

Mesh MakeBuildingMesh(Vec3 size, Color wall) {
  MeshBuilder b;
  constexpr Color window{0.62f, 0.8f, 0.95f, 1};
  b.AddBox({0, size.y * 0.5f, 0}, size, wall);
  // The roof slab sits on top of the walls, so the building is 0.2 taller than size.y and
  // overhangs by 0.1 all round.
  b.AddBox({0, size.y + 0.1f, 0}, {size.x + 0.2f, 0.2f, size.z + 0.2f}, Lerp(wall, kWhite, 0.4f));
  const float floorHeight = 1.6f;
  // A row is added only while 0.8 remains above its centre: a height of 6 gives rows at 1.2, 2.8
  // and 4.4.
  for (float y = 1.2f; y + 0.8f < size.y; y += floorHeight) {
    // One box runs through the whole building and shows 0.02 at both ends, making a window on two
    // opposite walls. A width of 6 gives four columns, from -2.1 to 2.1.
    for (float x = -size.x * 0.5f + 0.9f; x < size.x * 0.5f - 0.5f; x += 1.4f)
      b.AddBox({x, y, 0}, {0.7f, 0.8f, size.z + 0.04f}, window);
    for (float z = -size.z * 0.5f + 0.9f; z < size.z * 0.5f - 0.5f; z += 1.4f)
      b.AddBox({0, y, z}, {size.x + 0.04f, 0.8f, 0.7f}, window);
  }
  return b.Build();
}

}  // namespace engine
