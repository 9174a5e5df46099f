#pragma once
// Builds the templates of the game (objects outside any scene, copied by
// instantiation) from their content descriptions.
#include <memory>

#include "content/scene_settings.hpp"
#include "engine/game_object.hpp"

class CarTemplateAsset;
class ColorPalette;
class ColorSchemeSet;
class LayoutAsset;
class RoadAsset;
class SegmentAsset;

namespace content {

struct SceneSettings;

// Where a road's triggers stand (world z of their centres), from what the
// scene's camera shows of the road.
struct RoadTriggers {
  float passZ = 0;
  float despawnZ = 0;
};
RoadTriggers PlaceRoadTriggers(const RoadAsset& asset, const SceneSettings& scene);

struct CarLook {
  const ColorPalette* steerablePalette = nullptr;
  const ColorPalette* trafficPalette = nullptr;
  // The schemes the player chooses from; null keeps the palettes above.
  const ColorSchemeSet* schemes = nullptr;
};

std::unique_ptr<engine::GameObject> BuildCarTemplate(const CarTemplateAsset& asset, const CarLook& look);
std::unique_ptr<engine::GameObject> BuildLayoutTemplate(const LayoutAsset& asset);
std::unique_ptr<engine::GameObject> BuildRoadTemplate(const RoadAsset& asset, const RoadTriggers& triggers,
                                                     const RoadLook& look = {});
std::unique_ptr<engine::GameObject> BuildSegmentTemplate(const SegmentAsset& asset);

}  // namespace content
