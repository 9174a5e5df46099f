/*
 * Checks how scene settings are read from JSON and how the road's trigger lines follow from them.
 * Parse fills a settings object that starts with defaults and returns the problems as text, so the
 * tests compare against a freshly built object rather than repeating the default numbers. The last
 * test passes such settings, with a road, to PlaceRoadTriggers and compares the resulting
 * positions with each other.
 */
#include "content/scene_settings.hpp"

#include "content/content_assets.hpp"
#include "content/template_builders.hpp"

#include <gtest/gtest.h>

namespace {

TEST(SceneSettings, ReadsTheCameraAndFogItNames) {
  content::SceneSettings s;
  EXPECT_EQ(s.Parse(R"({"camera": {"position": [1, 12, 20], "fieldOfView": 60}, "fog": {"end": 90}})"), "");
  EXPECT_FLOAT_EQ(s.cameraPosition.z, 20);
  EXPECT_FLOAT_EQ(s.cameraFieldOfView, 60);
  // The camera object is present but has no target: a partial object replaces only the fields it
  // names.
  EXPECT_FLOAT_EQ(s.cameraTarget.z, content::SceneSettings{}.cameraTarget.z);
  EXPECT_FLOAT_EQ(s.fogEnd, 90);
  EXPECT_FLOAT_EQ(s.fogStart, content::SceneSettings{}.fogStart);
}

// Each bad field is named and keeps its default; the rest of the file is read.
TEST(SceneSettings, BadFieldsKeepTheirDefaultsAndAreReported) {
  struct Case {
    const char* json;
    const char* mentions;
  };
  // Every case pairs one bad value with a good fog.start of 10, which shows that reading went on.
  // The bad values cover wrong types, a position with two numbers, numbers out of range and a
  // direction of zero length, which points nowhere.
  const Case cases[] = {
      {R"({"camera": {"position": [0, 1]}, "fog": {"start": 10}})", "camera.position"},
      {R"({"camera": {"fieldOfView": 400}, "fog": {"start": 10}})", "camera.fieldOfView"},
      {R"({"camera": {"target": [0, 11, 18]}, "fog": {"start": 10}})", "camera.target"},
      {R"({"camera": 3, "fog": {"start": 10}})", "camera"},
      {R"({"camera": {}, "fog": {"start": 10, "end": "far"}})", "fog.end"},
      {R"({"fog": {"start": 10}, "reducedMotion": {"shakeStrength": 2}})", "reducedMotion.shakeStrength"},
      {R"({"fog": {"start": 10, "color": "blue"}})", "fog.color"},
      {R"({"fog": {"start": 10}, "light": {"direction": [0, 0, 0]}})", "light.direction"},
      {R"({"fog": {"start": 10}, "road": {"grassBand": 0}})", "road.grassBand"},
      {R"({"fog": {"start": 10}, "cameraEffects": {"blinkStrength": 2}})", "cameraEffects.blinkStrength"},
  };
  const content::SceneSettings defaults;
  for (const Case& c : cases) {
    // A new object for each case, so a value accepted in one cannot hide a failure in the next.
    content::SceneSettings s;
    const std::string problems = s.Parse(c.json);
    EXPECT_NE(problems.find(c.mentions), std::string::npos) << c.json << " -> " << problems;
    EXPECT_FLOAT_EQ(s.fogStart, 10) << c.json;
    EXPECT_FLOAT_EQ(s.cameraPosition.z, defaults.cameraPosition.z) << c.json;
    EXPECT_FLOAT_EQ(s.cameraFieldOfView, defaults.cameraFieldOfView) << c.json;
    EXPECT_FLOAT_EQ(s.fogEnd, defaults.fogEnd) << c.json;
    EXPECT_FLOAT_EQ(s.reducedShakeStrength, defaults.reducedShakeStrength) << c.json;
  }
}

TEST(SceneSettings, ReadsTheSkyTheLightTheRoadAndTheEffectStrengths) {
  content::SceneSettings s;
  EXPECT_EQ(s.Parse(R"({"sky": {"top": "#FF0000"}, "fog": {"color": "#0000FF"},
                        "light": {"intensity": 0.5, "direction": [0, -2, 0]},
                        "road": {"asphalt": "#000000", "shoulderWidth": 0.25},
                        "cameraEffects": {"shakeStrength": 0.5, "blinkStrength": 0}})"),
            "");
  // Each pair of hex digits becomes a channel from 0 to 1, so FF gives 1 and 00 gives 0; six
  // digits leave alpha at 1.
  EXPECT_EQ(s.skyTop, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(s.fogColor, (engine::Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(s.lightIntensity, 0.5f);
  EXPECT_FLOAT_EQ(s.lightDirection.y, -2);
  EXPECT_EQ(s.road.asphalt, (engine::Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(s.road.shoulderWidth, 0.25f);
  EXPECT_FLOAT_EQ(s.shakeStrength, 0.5f);
  // Zero is a valid strength, which turns the effect off, and must not be mistaken for a missing
  // value.
  EXPECT_FLOAT_EQ(s.blinkStrength, 0);
  EXPECT_EQ(s.skyHorizon, content::SceneSettings{}.skyHorizon) << "what the file leaves out keeps its default";
}

TEST(SceneSettings, ANonObjectIsRefusedWhole) {
  content::SceneSettings s;
  // The first text is valid JSON of the wrong kind, the second is cut short. Both go to the same
  // object, which must still hold its defaults after the two.
  EXPECT_NE(s.Parse("[1, 2]"), "");
  EXPECT_NE(s.Parse("{"), "");
  EXPECT_FLOAT_EQ(s.cameraFieldOfView, content::SceneSettings{}.cameraFieldOfView);
}

}  // namespace

// The pass line is placed from the camera: a framing that shows more of the
// road near the camera moves the line towards it, and a line asked higher on
// the screen moves it away.
TEST(RoadTriggers, FollowTheCameraFraming) {
  RoadAsset road;
  road.ClosedEndZ = 3;
  road.PassViewportHeight = 0.06f;
  content::SceneSettings framing;
  const content::RoadTriggers base = content::PlaceRoadTriggers(road, framing);
  content::SceneSettings wider = framing;
  wider.cameraFieldOfView += 10;
  // z grows towards the camera, so a larger passZ is a nearer line.
  EXPECT_GT(content::PlaceRoadTriggers(road, wider).passZ, base.passZ);
  // Raises the line from 0.06 to 0.2 of the screen height with the first framing, so only the
  // height differs from base.
  road.PassViewportHeight = 0.2f;
  EXPECT_LT(content::PlaceRoadTriggers(road, framing).passZ, base.passZ);
  // Cars have to cross the pass line before they are removed, so the despawn line lies more than
  // one unit beyond it.
  EXPECT_GT(base.despawnZ, base.passZ + 1);
}
