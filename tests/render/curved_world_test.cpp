/*
 * Pins down the rule that bends the world away from the viewer, y lowered by (0.1 * z) squared,
 * wherever it is implemented. The C++ function is compared with worked points, the range function
 * with intervals of z, and the GLSL text is parsed and evaluated against the C++ result. The last
 * test searches the shader sources for the steps that apply the bend.
 */
#include "render/curved_world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "render/shader_sources.hpp"

namespace render {
namespace {

using engine::Vec3;

TEST(CurvedWorld, DropsBySquareOfATenthOfTheAbsoluteWorldZ) {
  struct Case {
    Vec3 world, drawn;
  };
  // At z = 30 the drop is 3 * 3 = 9, so 0.4 becomes -8.6. The sign of z makes no difference.
  const Case cases[] = {
      {{2, 1, 0}, {2, 1, 0}},      {{0, 0, -20}, {0, -4, -20}}, {{0, 0, 10}, {0, -1, 10}},
      {{3, 0.4f, 30}, {3, -8.6f, 30}}, {{-1, 2, -10}, {-1, 1, -10}},
  };
  for (const Case& c : cases) {
    Vec3 got = CurvedWorld(c.world);
    EXPECT_FLOAT_EQ(got.x, c.drawn.x);
    EXPECT_NEAR(got.y, c.drawn.y, 1e-5f) << "z = " << c.world.z;
    EXPECT_FLOAT_EQ(got.z, c.drawn.z);
  }
}

TEST(CurvedWorld, DropRangeOverAnIntervalOfZ) {
  const struct {
    // The interval -10..20 contains z = 0, where the drop is 0, so its minimum is not found at
    // either end.
    float z0, z1, lo, hi;
  } cases[] = {{10, 30, 1, 9}, {-30, -10, 1, 9}, {-10, 20, 0, 4}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    // A drop cannot be negative, so an output left unset fails the comparison.
    float lo = -1, hi = -1;
    CurveDropRange(c.z0, c.z1, lo, hi);
    EXPECT_NEAR(lo, c.lo, 1e-5f) << c.z0 << ".." << c.z1;
    EXPECT_NEAR(hi, c.hi, 1e-5f) << c.z0 << ".." << c.z1;
  }
}

// A CPU reading of the GLSL the vertex shaders use: the multiplier and the
// power are parsed back out of the generated source and evaluated, so a
// shader that drifted from the rule fails here.
Vec3 EvaluateShaderRule(const std::string& glsl, Vec3 p) {
  const char* at = std::strstr(glsl.c_str(), "pow(abs(");
  EXPECT_NE(at, nullptr) << glsl;
  // EXPECT_NE lets the function run on, so this return keeps sscanf from reading a null pointer.
  if (!at) return {};
  float multiplier = 0, power = 0;
  EXPECT_EQ(std::sscanf(at, "pow(abs(%f * world.z), %f)", &multiplier, &power), 2) << at;
  return {p.x, p.y - std::pow(std::fabs(multiplier * p.z), power), p.z};
}

TEST(CurvedWorld, TheShaderRuleMatchesTheCppRule) {
  const std::string& glsl = CurvedWorldGlsl();
  for (float z : {-40.0f, -20.0f, -3.5f, 0.0f, 0.7f, 10.0f, 25.0f, 60.0f}) {
    Vec3 p{1.5f, 0.25f, z};
    Vec3 shader = EvaluateShaderRule(glsl, p);
    // The tolerance grows with the result: at z = 60 the drop is 36, and about 0.004 is allowed.
    EXPECT_NEAR(shader.y, CurvedWorld(p).y, 1e-4f * (1 + std::fabs(shader.y))) << "z = " << z;
  }
}

TEST(CurvedWorld, EveryWorldVertexShaderBendsBeforeProjecting) {
  for (const std::string* source : {&shaders::LitVertex(), &shaders::EffectVertex()}) {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(source->rfind("#version 300 es\n", 0), 0u) << "one dialect on both builds";
    EXPECT_NE(source->find(CurvedWorldGlsl()), std::string::npos);
    EXPECT_NE(source->find("vec3 world = CurvedWorld("), std::string::npos);
    EXPECT_NE(source->find("gl_Position = uViewProjection * vec4(world, 1.0)"), std::string::npos);
  }
  for (const std::string* source : {&shaders::LitFragment(), &shaders::EffectFragment(), &shaders::PostVertex(),
                                    &shaders::PostFragment(), &shaders::UiVertex(), &shaders::UiFragment()})
    EXPECT_EQ(source->rfind("#version 300 es\n", 0), 0u);
}

}  // namespace
}  // namespace render
