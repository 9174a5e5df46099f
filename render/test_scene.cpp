/*
 * Builds a fixed road scene in code and lays out a phone-style interface over it. Build sets up
 * camera, light and fog, then calls the four builders, which pass finished meshes to Place.
 * Objects are placed by constants and index arithmetic without random numbers, so the layout is
 * the same on each run. BuildCars keeps a pointer to the marker over the first car and Animate
 * moves that object, so the scene must stay alive while Animate is called. BuildUi changes no
 * member and takes what varies from its UiState.
 */
#include "render/test_scene.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/camera/camera.hpp"
#include "engine/graphics/blob_shadow.hpp"
#include "engine/graphics/directional_light.hpp"
#include "engine/graphics/environment.hpp"
#include "engine/graphics/mesh_builder.hpp"
#include "engine/graphics/mesh_renderer.hpp"
#include "engine/graphics/models.hpp"
#include "engine/graphics/particle_system.hpp"
#include "engine/graphics/trail_emitter.hpp"
#include "render/font.hpp"
#include "render/icons.hpp"

namespace render {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshBuilder;
using engine::MeshRenderer;
using engine::Vec2;
using engine::Vec3;

constexpr Color kWhite{1, 1, 1, 1};

std::shared_ptr<const Mesh> Share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

// Takes mesh and materials by value and moves them on, so a caller that keeps its shared pointer
// can place the same mesh again, as the trees and cones do. Cars pass two materials, everything
// else one.
GameObject& Place(engine::Scene& scene, const char* name, Vec3 position, std::shared_ptr<const Mesh> mesh,
                  std::vector<Material> materials, float yawDegrees = 0) {
  GameObject& o = scene.CreateObject(name);
  o.GetTransform().SetPosition(position);
  o.GetTransform().SetRotation(engine::Quat::Euler(0, yawDegrees, 0));
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(materials));
  return o;
}

// A flat strip along z from z0 to z1 in steps short enough for the
// curved-world bend to stay smooth.
void AddLongStrip(MeshBuilder& b, float x, float width, float z0, float z1, float y, Color color) {
  std::vector<Vec3> line;
  // The loop stops short of z1 and the next line adds z1 exactly, so the strip ends where asked
  // even when its length is no multiple of 2. A dash from 4 to 7 gets points at 4, 6 and 7.
  for (float z = z0; z < z1; z += 2.0f) line.push_back({x, y, z});
  line.push_back({x, y, z1});
  b.AddStrip(line, width, color);
}

Color Hex(const char* text) {
  Color c;
  Color::FromHex(text, c);
  return c;
}

}  // namespace

// The centres lie symmetrically about x = 0: 3.75, 1.25, -1.25 and -3.75, lane 0 being (1.5 - 0) *
// 2.5. The index is not checked, so a lane outside 0 to 3 gives a point off the road.
float TestLaneX(int lane) {
  return (static_cast<float>(TestScene::kLanes - 1) * 0.5f - static_cast<float>(lane)) * TestScene::kLaneWidth;
}

// Adds objects and clears nothing, so a second call on the same scene would put a second copy over
// the first.
void TestScene::Build(engine::Scene& scene) {
  GameObject& camera = scene.CreateObject("Main Camera");
  engine::Camera& cam = camera.AddComponent<engine::Camera>();
  cam.SetFieldOfView(50);
  cam.SetClipPlanes(0.3f, 260);
  // From a height of 17, a pitch of 42 degrees meets the ground about 17 / tan 42 = 19 ahead, near
  // z = 9, among the cars before the barrier.
  camera.GetTransform().SetPosition({0, 17, -10});
  camera.GetTransform().SetRotation(engine::Quat::Euler(42, 0, 0));

  GameObject& world = scene.CreateObject("World");
  world.AddComponent<engine::DirectionalLight>();
  engine::Environment& env = world.AddComponent<engine::Environment>();
  // Fog is complete 75 from the camera while the strips run to z = 180, so their far end is never
  // seen. Its colour is close to the horizon's, which hides the seam between ground and sky.
  env.fog.start = 30;
  env.fog.end = 75;
  env.fog.color = Hex("#CFE9FB");
  env.skyHorizon = Hex("#D8EFFD");
  env.skyTop = Hex("#6EC1F7");

  BuildRoad(scene);
  BuildRoadside(scene);
  BuildCars(scene);
  BuildEffects(scene);
}

void TestScene::BuildRoad(engine::Scene& scene) {
  const float halfRoad = kLanes * kLaneWidth * 0.5f;
  const float z0 = kRoadStart, z1 = kRoadStart + kRoadLength;
  // The flat layers differ slightly in height so that they do not flicker through each other:
  // grass at -0.02, shoulder at -0.01, road at 0, markings at 0.012.
  MeshBuilder ground;
  // Grass in two tones, then the kerbs' light shoulder.
  for (int band = 0; band < 6; ++band) {
    float w = 8;
    // The first band begins where the 0.8 shoulder ends: its centre is 5 + 0.8 + 4 = 9.8, so it
    // covers 5.8 to 13.8.
    float x = halfRoad + 0.8f + w * (static_cast<float>(band) + 0.5f);
    Color c = band % 2 == 0 ? Hex("#7CD46A") : Hex("#71CB61");
    AddLongStrip(ground, x, w, z0, z1, -0.02f, c);
    AddLongStrip(ground, -x, w, z0, z1, -0.02f, c);
  }
  AddLongStrip(ground, halfRoad + 0.4f, 0.8f, z0, z1, -0.01f, Hex("#DCD6C8"));
  AddLongStrip(ground, -halfRoad - 0.4f, 0.8f, z0, z1, -0.01f, Hex("#DCD6C8"));
  Place(scene, "Ground", {}, Share(ground.Build()), {Material(engine::ShaderKind::Lit)});

  MeshBuilder road;
  AddLongStrip(road, 0, halfRoad * 2, z0, z1, 0, Hex("#5E6675"));
  Place(scene, "Road", {}, Share(road.Build()), {Material(engine::ShaderKind::Lit)});

  MeshBuilder marks;
  const float edge = halfRoad - 0.25f;
  AddLongStrip(marks, edge, 0.16f, z0, z1, 0.012f, kWhite);
  AddLongStrip(marks, -edge, 0.16f, z0, z1, 0.012f, kWhite);
  for (int i = 1; i < kLanes; ++i) {
    // Just the inner borders get dashes, at x = 2.5, 0 and -2.5; the outer two have the solid edge
    // lines.
    float x = halfRoad - kLaneWidth * static_cast<float>(i);
    for (float z = z0; z < z1; z += 6.0f) AddLongStrip(marks, x, 0.14f, z, z + 3.0f, 0.012f, kWhite);
  }
  // The closed lane ends in hatching before the barrier.
  float closedX = TestLaneX(0);
  for (float z = kClosedAt - 4; z < kClosedAt + 20; z += 1.6f) {
    Vec3 a{closedX - kLaneWidth * 0.4f, 0.012f, z}, b{closedX + kLaneWidth * 0.4f, 0.012f, z + 1.4f};
    Vec3 line[2] = {a, b};
    marks.AddStrip(line, 0.3f, Hex("#F4D35E"));
  }
  Place(scene, "Lane marks", {}, Share(marks.Build()), {Material(engine::ShaderKind::Unlit, {0.97f, 0.97f, 0.97f, 1})});

  auto barrier = Share(engine::MakeBarrierMesh(kLaneWidth * 0.9f));
  Place(scene, "Barrier", {closedX, 0, kClosedAt}, barrier, {Material()});
  auto cone = Share(engine::MakeConeMesh());
  // Cones are placed relative to the barrier and follow kClosedAt. The queue in BuildCars has
  // fixed z values and would have to be moved by hand.
  const Vec3 cones[] = {{closedX + 0.9f, 0, kClosedAt - 1.4f}, {closedX, 0, kClosedAt - 2.4f},
                        {closedX - 0.9f, 0, kClosedAt - 3.4f}, {closedX - 0.8f, 0, kClosedAt - 0.4f}};
  for (Vec3 p : cones) Place(scene, "Cone", p, cone, {Material()});
}

void TestScene::BuildRoadside(engine::Scene& scene) {
  const float halfRoad = kLanes * kLaneWidth * 0.5f;
  auto tree = Share(engine::MakeTreeMesh(4.2f));
  auto smallTree = Share(engine::MakeTreeMesh(3.0f));
  auto lamp = Share(engine::MakeLampPostMesh(5.2f));
  for (int i = 0; i < 16; ++i) {
    float z = kRoadStart + 4 + static_cast<float>(i) * 9.0f;
    // Scatters the trees without a random generator: (i * 37) % 5 runs 0, 2, 4, 1, 3 and repeats,
    // which sets them 0, 1, 2, 0.5 and 1.5 further from the road.
    float jitter = static_cast<float>((i * 37) % 5) * 0.5f;
    Place(scene, "Tree", {halfRoad + 3.4f + jitter, 0, z}, i % 3 == 0 ? smallTree : tree, {Material()});
    Place(scene, "Tree", {-halfRoad - 3.6f - jitter, 0, z + 4.5f}, i % 3 == 1 ? smallTree : tree, {Material()});
    if (i % 2 == 0) {
      Place(scene, "Lamp post", {halfRoad + 1.5f, 0, z + 2}, lamp, {Material()}, 0);
      Place(scene, "Lamp post", {-halfRoad - 1.5f, 0, z + 2}, lamp, {Material()}, 180);
    }
  }
  const char* walls[] = {"#F6B8A0", "#FFE3A3", "#B9D7F0", "#F3C7DE", "#C9E8C3"};
  for (int i = 0; i < 10; ++i) {
    float z = kRoadStart + 10 + static_cast<float>(i) * 16.0f;
    // The remainder gives heights of 5, 11, 9 and 7 in turn. Height and wall colour are part of
    // the mesh, so each building gets its own instead of a shared one.
    float h = 5.0f + static_cast<float>((i * 7) % 4) * 2.0f;
    auto building = Share(engine::MakeBuildingMesh({6, h, 7}, Hex(walls[i % 5])));
    Place(scene, "Building", {(i % 2 ? 1.0f : -1.0f) * (halfRoad + 13), 0, z}, building, {Material()});
  }
}

// One car mesh and one van mesh serve all ten vehicles; the paint is the base colour of the second
// material, so another car needs no new mesh.
void TestScene::BuildCars(engine::Scene& scene) {
  auto car = Share(engine::MakeCarMesh());
  engine::CarShape vanShape;
  vanShape.length = 4.6f;
  vanShape.height = 1.9f;
  vanShape.cabinLength = 3.0f;
  vanShape.cabinOffset = -0.4f;
  auto van = Share(engine::MakeCarMesh(vanShape));
  struct Spot {
    int lane;
    float z;
    const char* paint;
    bool isVan;
  };
  // The queue of the closed lane (lane 0), then traffic in the open lanes.
  const Spot spots[] = {{0, 11.2f, "#FF5A5F", false}, {0, 5.6f, "#FFC23C", true},   {0, -0.2f, "#3FA9F5", false},
                        {0, -5.8f, "#8E6CF0", false}, {1, 14.5f, "#2ECC71", false}, {2, 6.8f, "#FF8A3D", false},
                        {2, 19.0f, "#F06EAA", true},  {3, 3.0f, "#26C6DA", false},  {3, 21.5f, "#FFFFFF", false},
                        {1, 24.0f, "#FFD166", false}};
  // The marker goes to the spot listed first, so the head of the queue has to stay at the top of
  // spots.
  int index = 0;
  for (const Spot& s : spots) {
    Material details;
    Material body;
    body.SetColor(Material::kBaseColor, Hex(s.paint));
    GameObject& o = Place(scene, "Car", {TestLaneX(s.lane), 0, s.z}, s.isVan ? van : car, {details, body});
    o.AddComponent<engine::BlobShadow>(Vec2{2.5f, s.isVan ? 5.4f : 4.8f}, 0.32f);
    if (index++ == 0) {
      // The car that holds control wears a bouncing marker.
      MeshBuilder marker;
      marker.AddCone({0, 0, 0}, 0.6f, -1.1f, 4, Hex("#FFE14D"));
      Material glow(engine::ShaderKind::Lit);
      glow.SetColor(Material::kEmissionColor, {0.35f, 0.3f, 0.05f, 1});
      GameObject& m = Place(scene, "Indicator", {TestLaneX(0), 3.0f, s.z}, Share(marker.Build()), {glow});
      indicator_ = &m;
    }
  }
}

// Steps trails and smoke by hand while building, so the first drawn frame already shows finished
// marks and a spread puff.
void TestScene::BuildEffects(engine::Scene& scene) {
  // Skid marks behind the car that has just moved from lane 1 into lane 2.
  const float fromX = TestLaneX(1), toX = TestLaneX(2);
  for (float wheel : {-0.75f, 0.75f}) {
    GameObject& o = scene.CreateObject("Skid");
    auto& trail = o.AddComponent<engine::TrailEmitter>();
    trail.lifetime = 600;  // the marks stay for the whole run of the scene
    trail.width = 0.28f;
    trail.SetEmitting(true);
    for (int step = 0; step <= 40; ++step) {
      float t = static_cast<float>(step) / 40.0f;
      // Smoothstep easing, so the track leaves one lane and joins the other without a kink. At t =
      // 0.25 s is 0.156, which puts the car's centre at x = 1.25 - 2.5 * 0.156 = 0.86.
      float s = t * t * (3 - 2 * t);
      o.GetTransform().SetPosition({engine::Lerp(fromX, toX, s) + wheel, 0, -3.5f + 8.8f * t});
      // Advance follows the move so that the trail sees each new position.
      trail.Advance(0.05f);
    }
    trail.SetEmitting(false);
  }
  GameObject& smoke = scene.CreateObject("Smoke");
  // A puff from the wheels of the car that swerved.
  smoke.GetTransform().SetPosition({TestLaneX(2) + 0.7f, 0.4f, 4.4f});
  auto& puff = smoke.AddComponent<engine::ParticleSystem>(engine::ParticlePreset::Smoke);
  puff.settings.direction = Vec3{-0.5f, 1, -0.7f}.Normalized();
  puff.settings.startColor = {0.96f, 0.96f, 0.98f, 0.95f};
  // Two batches of different age: the first 30 particles have run 0.35 seconds when building ends,
  // the last 10 only 0.05. Steady emission is switched on after that.
  puff.Emit(30);
  for (int i = 0; i < 6; ++i) puff.Simulate(0.05f);
  puff.Emit(10);
  puff.Simulate(0.05f);
  puff.settings.ratePerSecond = 22;
  puff.Play();
  smoke_ = &smoke;
}

void TestScene::Animate(float dt) {
  time_ += dt;
  if (indicator_) {
    float phase = std::fmod(time_, 1.0f);
    // The marker rises quickly and slows towards the top for three quarters of each second, then
    // drops evenly. At phase 0.375 up is 1 - 0.5^3 = 0.875, a height of 3.39; at 0.875 it is 0.5,
    // or 3.05. Both branches give 1 at 0.75 and up is 0 at either end, so nothing jumps.
    float up = phase < 0.75f ? 1 - std::pow(1 - phase / 0.75f, 3.0f) : 1 - (phase - 0.75f) / 0.25f;
    Vec3 p = indicator_->GetTransform().Position();
    indicator_->GetTransform().SetPosition({p.x, 2.6f + up * 0.9f, p.z});
  }
}

Color TestScene::SwipeColor(Swipe swipe) {
  switch (swipe) {
    case Swipe::Left: return Hex("#E0409A");
    case Swipe::Right: return Hex("#19B5A5");
    case Swipe::None: break;
  }
  return Hex("#FFFFFF");
}

// Works in framebuffer pixels with y growing upwards, so the top bar is measured down from H.
// Items are added back to front: a shadow before its shape, a shape before its icon and text.
// Level, coins and score are fixed texts; the chip and the card depend on state.
void TestScene::BuildUi(UiDrawList& ui, Font* regular, Font* bold, const IconAtlas& icons, int width, int height,
                        const UiState& state) const {
  const float W = static_cast<float>(width), H = static_cast<float>(height);
  // Laid out on a 390-unit-wide phone, scaled to the framebuffer.
  const float u = W / 390.0f;
  const Color ink = Hex("#2B2D42"), shadow{0.1f, 0.12f, 0.25f, 0.22f};
  auto text = [&](Font* f, const char* s, float size, UiRect box, TextAlign h, Color c) {
    // A missing font leaves out its texts and keeps the shapes.
    if (f) f->AddText(ui, s, size * 0.86f * u, box, h, TextAlign::Center, c);
  };
  auto button = [&](UiRect r, Color fill, float radius) {
    ui.AddRect({r.x, r.y - 4 * u, r.width, r.height}, shadow, radius);
    ui.AddRect(r, fill, radius);
  };

  // Top bar: settings, level pill with progress, coins.
  const float top = H - 56 * u;
  button({14 * u, top, 44 * u, 44 * u}, kWhite, 14 * u);
  icons.Add(ui, Icon::Gear, {22 * u, top + 8 * u, 28 * u, 28 * u}, ink);

  UiRect pill{W * 0.5f - 72 * u, top, 144 * u, 44 * u};
  button(pill, kWhite, 22 * u);
  text(bold, "Level 3", 20, {pill.x, pill.y + 12 * u, pill.width, 30 * u}, TextAlign::Center, ink);
  UiRect bar{pill.x + 22 * u, pill.y + 8 * u, pill.width - 44 * u, 7 * u};
  ui.AddRect(bar, Hex("#E3E7F1"), 3.5f * u);
  ui.AddRect({bar.x, bar.y, bar.width * 0.62f, bar.height}, Hex("#4CD964"), 3.5f * u);

  UiRect coins{W - 118 * u, top, 104 * u, 44 * u};
  button(coins, kWhite, 22 * u);
  ui.AddCircle({coins.x + 22 * u, coins.y + 22 * u}, 15 * u, Hex("#FFC83D"));
  icons.Add(ui, Icon::Coin, {coins.x + 9 * u, coins.y + 9 * u, 26 * u, 26 * u}, Hex("#E59A1A"));
  text(bold, "1,250", 19, {coins.x + 42 * u, coins.y, 60 * u, 44 * u}, TextAlign::Start, ink);

  // The running score with its star, big and centred under the bar.
  UiRect score{W * 0.5f - 90 * u, top - 66 * u, 180 * u, 56 * u};
  icons.Add(ui, Icon::Star, {score.x + 6 * u, score.y + 12 * u, 32 * u, 32 * u}, Hex("#FFC83D"));
  // The digits go in twice, a faint black copy 3 units lower and then the white one, to stand out
  // from a bright road.
  text(bold, "2,480", 40, {score.x + 44 * u, score.y + 2 * u + 3 * u, 130 * u, 52 * u}, TextAlign::Start,
       {0, 0, 0, 0.18f});
  text(bold, "2,480", 40, {score.x + 44 * u, score.y + 5 * u + 3 * u, 130 * u, 52 * u}, TextAlign::Start, kWhite);

  // The swipe chip: its colour tells the last swipe's direction.
  Color chipColor = SwipeColor(state.last);
  // kChipY counts from the top while y grows upwards, hence 1 - kChipY. On 390 by 844 pixels the
  // chip's centre is at x = 195, y = 844 * 0.785 = 662.5, which is 181.5 from the top.
  UiRect chip{W * kChipX - 84 * u, H * (1 - kChipY) - 20 * u, 168 * u, 40 * u};
  // Opaque after a swipe, so that the fill has exactly the colour SwipeColor returns.
  ui.AddRect(chip, chipColor.WithAlpha(state.last == Swipe::None ? 0.85f : 1), 20 * u);
  char label[48];
  const char* direction = state.last == Swipe::Left ? "Left" : state.last == Swipe::Right ? "Right" : "Swipe!";
  if (state.swipes > 0)
    std::snprintf(label, sizeof label, "%s x%d", direction, state.swipes);
  else
    std::snprintf(label, sizeof label, "%s", direction);
  Color chipInk = state.last == Swipe::None ? ink : kWhite;
  UiRect arrow{chip.x + 12 * u, chip.y + 8 * u, 24 * u, 24 * u};
  // Both directions use the Back icon; a right swipe moves it to the chip's other end. The label's
  // box leaves out 12 + 24 = 36 units at both ends, so the text stays centred either way.
  if (state.last == Swipe::Right) arrow = {chip.Right() - 36 * u, chip.y + 8 * u, 24 * u, 24 * u};
  icons.Add(ui, Icon::Back, arrow, chipInk, state.last == Swipe::Right);
  text(bold, label, 17, {chip.x + 36 * u, chip.y, chip.width - 72 * u, chip.height}, TextAlign::Center, chipInk);

  if (state.picture != 0) {
    // A collection card: the car's picture from a render target.
    UiRect card{14 * u, top - 76 * u, 96 * u, 68 * u};
    button(card, kWhite, 12 * u);
    ui.AddTextured({UiTextureKind::Target, state.picture}, UiMode::Picture,
                   {card.x + 4 * u, card.y + 4 * u, card.width - 8 * u, card.height - 8 * u}, {0, 0}, {1, 1}, kWhite);
  }

  // The PLAY button and the row of small round buttons under it.
  UiRect play{W * 0.5f - 110 * u, 120 * u, 220 * u, 72 * u};
  ui.AddRect({play.x, play.y - 6 * u, play.width, play.height}, Hex("#2FA84F"), 30 * u);
  ui.AddRect(play, Hex("#4CD964"), 30 * u);
  ui.AddRect({play.x + 10 * u, play.y + play.height * 0.52f, play.width - 20 * u, play.height * 0.36f},
             {1, 1, 1, 0.18f}, 16 * u);
  icons.Add(ui, Icon::Play, {play.x + 40 * u, play.y + 20 * u, 32 * u, 32 * u}, kWhite);
  // The box spans 60 to 200 of the button's 220 units, which moves the word 20 right of centre to
  // clear the icon ending at 72.
  text(bold, "PLAY", 34, {play.x + 60 * u, play.y, play.width - 80 * u, play.height}, TextAlign::Center, kWhite);

  const Icon row[] = {Icon::Car, Icon::Sound, Icon::Music, Icon::Vibration, Icon::Lock};
  const float size = 46 * u, gap = 14 * u;
  // Centres the row: 5 * 46 + 4 * 14 = 286 units, so it starts at 52 of 390. The 5 and the 4 have
  // to follow the length of row.
  float x = W * 0.5f - (5 * size + 4 * gap) * 0.5f;
  for (Icon icon : row) {
    ui.AddCircle({x + size * 0.5f, 64 * u - 3 * u}, size * 0.5f, shadow);
    ui.AddCircle({x + size * 0.5f, 64 * u}, size * 0.5f, kWhite);
    icons.Add(ui, icon, {x + size * 0.2f, 64 * u - size * 0.3f, size * 0.6f, size * 0.6f}, ink);
    x += size + gap;
  }
  text(regular, "Swipe to change lanes", 15, {0, chip.y - 30 * u, W, 24 * u}, TextAlign::Center, ink);
}

}  // namespace render
