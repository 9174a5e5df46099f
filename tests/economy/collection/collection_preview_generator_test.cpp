/*
 * Runs the preview generator against a device that draws nothing and instead notes what is on the
 * stage at each render. The fixture gives every car a box of known length and builds the camera
 * rig, and waking the scene makes the generator do its work. The tests then compare the device's
 * notes with the cars' previews and the state of the rig. Further cases run without a device and
 * without a collection, where the cars must still end up with a usable picture.
 */
#include "economy/collection/collection_preview_generator.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cars/car_collisions.hpp"
#include "cars/visual_hooks.hpp"
#include "collection_fixture.hpp"
#include "engine/app_info.hpp"
#include "engine/graphics/graphics_device.hpp"
#include "engine/graphics/render_target.hpp"

namespace {
// A car body of a given size.
class Body : public engine::Behaviour<Body>, public MeshBoundsSource {
 public:
  // Extents are half sizes, so the box is 1.2 wide, 1 high and 2 long; with its centre at 0.5 it
  // stands on y = 0.
  engine::Bounds bounds{{0, 0.5f, 0}, {0.6f, 0.5f, 1}};
  engine::Bounds LocalMeshBounds() const override { return bounds; }
};

// A device that records what it was asked to draw: for each render, the
// cars on the stage and whether the camera has each of them in view.
class RecordingDevice final : public engine::GraphicsDevice {
 public:
  struct Render {
    std::vector<float> bodyLengths;  // of the bodies on the stage
    size_t wholeCars = 0;            // cars with their game components in the scene
    bool inView = true;
    int width = 0, height = 0;
    uint32_t target = 0;
  };
  // Everything is measured during the call, because the stage holds a different car at the next
  // render.
  bool RenderCamera(const engine::Scene& scene, const engine::Camera& camera, engine::RenderTarget& target) override {
    Render r{{}, 0, true, target.Width(), target.Height(), target.Id()};
    std::vector<CarCollisions*> cars;
    scene.FindComponents(cars);
    // The fixture puts a CarCollisions on each car, so a count above zero means that more than the
    // body reached the stage.
    r.wholeCars = cars.size();
    std::vector<Body*> bodies;
    scene.FindComponents(bodies);
    for (const Body* car : bodies) {
      const engine::Bounds b = car->bounds;
      r.bodyLengths.push_back(b.extents.z);
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the signs: 5 is binary 101, which gives +x, -y, +z.
        const engine::Vec3 local{corner & 1 ? b.extents.x : -b.extents.x, corner & 2 ? b.extents.y : -b.extents.y,
                                 corner & 4 ? b.extents.z : -b.extents.z};
        const engine::Vec3 world = car->transform().TransformPoint(b.center + local);
        const engine::Vec3 eye = camera.WorldToCameraMatrix().MultiplyPoint(world);
        // Half the visible height per unit of depth. At 26 degrees it is about 0.231, so 10 units
        // away a corner may lie 2.31 up or down and, in a 720 by 480 picture, 3.46 to either side.
        const float tanHalf = std::tan(camera.FieldOfView() * 0.5f * engine::kDegToRad);
        const float aspect = static_cast<float>(r.width) / static_cast<float>(r.height);
        // The view looks down its -z.
        r.inView = r.inView && eye.z < 0 && std::fabs(eye.y) <= -eye.z * tanHalf &&
                   std::fabs(eye.x) <= -eye.z * tanHalf * aspect;
      }
    }
    renders.push_back(r);
    return true;
  }
  bool ReadPixels(engine::RenderTarget&, std::vector<uint8_t>&) override { return false; }
  uint32_t CreatePicture(const std::vector<uint8_t>&, int, int) override { return 0; }
  void Release(uint32_t id) override { released.insert(id); }

  std::vector<Render> renders;
  std::set<uint32_t> released;
};

const std::vector<CarSpec> kCars = {{"Racer", CollectibleType::Currency},
                                    {"Taxi", CollectibleType::RewardProgress},
                                    {"Hatchback", CollectibleType::None}};
// Indexed like kCars. These are half lengths, so the longest body measures 12.5.
const float kLengths[] = {1, 2.5f, 6.25f};  // a body of its own size for each car: up to a bus
}  // namespace

class PreviewGeneratorTest : public CollectionTest {
 protected:
  PreviewGeneratorTest() {
    // Wider than the generator's maximum of 720, so the maximum decides the picture's width.
    engine::Application::Info().screenWidth = 900;
    UseCars(kCars);
    for (size_t i = 0; i < templates.size(); ++i) {
      // The body has to be on the car before the scene wakes, since that is when the pictures are
      // made.
      templates[i]->AddChild("Body").AddComponent<Body>().bounds.extents.z = kLengths[i];
      templates[i]->AddComponent<CarCollisions>();
    }
    rig = &scene.CreateObject("Rig", root);
    rig->GetTransform().SetPosition({0, -400, 0});
    engine::GameObject& eye = rig->AddChild("Camera");
    eye.GetTransform().SetRotation(engine::Quat::Euler(24, 218, 0));
    camera = &eye.AddComponent<engine::Camera>();
    camera->SetFieldOfView(26);
    generator = &rig->AddComponent<CollectionPreviewGenerator>();
    generator->SetContent(&rig->AddChild("Content"));
    generator->SetRenderCamera(camera);
    generator->SetMaxWidth(720);
  }
  ~PreviewGeneratorTest() override {
    // The current device is a global pointer to a member of this fixture. It is cleared before the
    // member dies, because the scene belongs to a base class and is torn down later.
    if (engine::GraphicsDevice::Current() == &device) engine::GraphicsDevice::SetCurrent(nullptr);
  }

  RecordingDevice device;
  engine::GameObject* rig = nullptr;
  engine::Camera* camera = nullptr;
  CollectionPreviewGenerator* generator = nullptr;
};

TEST_F(PreviewGeneratorTest, EachCarIsPhotographedAloneAndInViewIntoAPictureOfItsOwn) {
  engine::GraphicsDevice::SetCurrent(&device);
  Wake();
  // An assertion that stops the test, as the loop below indexes the renders by car.
  ASSERT_EQ(device.renders.size(), kCars.size());
  std::set<uint32_t> targets;
  for (size_t i = 0; i < kCars.size(); ++i) {
    const RecordingDevice::Render& r = device.renders[i];
    EXPECT_EQ(r.bodyLengths, std::vector<float>{kLengths[i]}) << "the car's own body alone on the stage";
    EXPECT_EQ(r.wholeCars, 0u) << "no car is woken for its picture";
    EXPECT_TRUE(r.inView) << kCars[i].name;
    EXPECT_EQ(r.width, 720) << "as wide as the screen, up to the largest size";
    EXPECT_EQ(r.height, 480);
    const Picture* preview = CarNamed(kCars[i].name)->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Sprite().texture, r.target) << "the car's preview is its own rendered picture";
    // A set, so two cars sharing a target would leave it smaller than the number of cars.
    targets.insert(r.target);
  }
  EXPECT_EQ(targets.size(), kCars.size());
  std::vector<Body*> left;
  scene.FindComponents(left, true);
  EXPECT_TRUE(left.empty()) << "every photographed body is gone again";
  EXPECT_FALSE(rig->ActiveSelf()) << "the rig hides for the rest of the run";

  // The pictures last as long as the generator: then the cars fall back to
  // their authored pictures and the device frees the targets.
  scene.DestroyImmediate(*rig);
  EXPECT_EQ(CarNamed("Racer")->Preview()->Name(), "RacerPreview");
  // Equal sets mean that no target was left unreleased and no other id was released.
  EXPECT_EQ(device.released, targets);
}

TEST_F(PreviewGeneratorTest, WithoutADeviceTheSameStepsGiveEveryCarAPictureWithoutPixels) {
  Wake();
  // PictureCount counts the pictures made and RenderedCount those actually drawn, so without a
  // device only the first goes up.
  EXPECT_EQ(generator->PictureCount(), kCars.size());
  EXPECT_EQ(generator->RenderedCount(), 0);
  for (const CarSpec& c : kCars) {
    const Picture* preview = CarNamed(c.name)->Preview();
    ASSERT_NE(preview, nullptr);
    // The authored picture would be called RacerPreview; the run-time one carries the car's bare
    // name.
    EXPECT_EQ(preview->Name(), c.name) << "the run-time picture";
    EXPECT_EQ(preview->Sprite(), (engine::Sprite{"icons", "car"})) << "showing the authored one's look";
  }
  EXPECT_FALSE(rig->ActiveSelf());
}

class PreviewWithoutCollectionTest : public CollectionTest {};

TEST_F(PreviewWithoutCollectionTest, MakesNoPictures) {
  // The car exists but no collection lists it, so its authored preview can still be checked
  // afterwards.
  UseCars({{"Racer", CollectibleType::Currency}}, false);
  engine::GameObject& rig = scene.CreateObject("Rig", root);
  auto& generator = rig.AddComponent<CollectionPreviewGenerator>();
  generator.SetContent(&rig.AddChild("Content"));
  generator.SetRenderCamera(&rig.AddChild("Camera").AddComponent<engine::Camera>());
  Wake();
  EXPECT_EQ(generator.PictureCount(), 0u);
  EXPECT_EQ(CarNamed("Racer")->Preview()->Name(), "RacerPreview");
}
