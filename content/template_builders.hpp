#pragma once
// Builds the templates of the game (objects outside any scene, copied by
// instantiation) from their content descriptions.
#include <memory>

#include "content/scene_settings.hpp"
#include "engine/game_object.hpp"

class CarTemplateAsset;
class ColorPalette;
class LayoutAsset;
class RoadAsset;
class SegmentAsset;

namespace content {

struct CarLook {
  const ColorPalette* steerablePalette = nullptr;
  const ColorPalette* trafficPalette = nullptr;
};

std::unique_ptr<engine::GameObject> BuildCarTemplate(const CarTemplateAsset& asset, const CarLook& look);
std::unique_ptr<engine::GameObject> BuildLayoutTemplate(const LayoutAsset& asset);
std::unique_ptr<engine::GameObject> BuildRoadTemplate(const RoadAsset& asset, const RoadLook& look = {});
std::unique_ptr<engine::GameObject> BuildSegmentTemplate(const SegmentAsset& asset);

}  // namespace content
