#include "content/game_content.hpp"

#include <algorithm>
#include <map>

#include "cars/color_palette.hpp"
#include "content/content_assets.hpp"
#include "content/sound_design.hpp"
#include "content/template_builders.hpp"
#include "economy/car_collection.hpp"
#include "level/car_spawner.hpp"
#include "level/custom_level.hpp"
#include "level/environment_set.hpp"
#include "level/level_spawner.hpp"
#include "scoring/level_progress_manager.hpp"
#include "scoring/scoring_manager.hpp"

namespace content {
namespace {

template <class T>
std::map<std::string, T*> ByName(const std::string& folder) {
  std::map<std::string, T*> out;
  for (T* asset : engine::Resources::LoadAll<T>(folder)) out.emplace(asset->Name(), asset);
  return out;
}

std::unique_ptr<LevelSettingsAsset> BuiltInSettings() {
  auto s = std::make_unique<LevelSettingsAsset>();
  s->RequiredProgressCurve = KeyframeCurve({{0, 8}, {10, 14}, {40, 24}});
  s->DifficultyCurve = KeyframeCurve({{0, 0}, {5, 0.1f}, {40, 1}});
  return s;
}

}  // namespace

GameContent::GameContent() = default;
GameContent::~GameContent() = default;

const engine::GameObject* GameContent::Keep(std::unique_ptr<engine::GameObject> templ) {
  owned.push_back(std::move(templ));
  return owned.back().get();
}

std::string GameContent::Load() {
  std::string problems;
  auto palettes = ByName<ColorPalette>("palettes");
  if (auto it = palettes.find("SteerablePalette"); it != palettes.end()) steerablePalette = it->second;
  if (auto it = palettes.find("TrafficPalette"); it != palettes.end()) trafficPalette = it->second;
  if (!steerablePalette || !trafficPalette) problems += "palettes SteerablePalette and TrafficPalette are missing: cars stay white\n";
  problems += scene.Load();  // the roads are built in its look
  LoadCars(problems);
  LoadEnvironment(problems);
  LoadLevels(problems);
  LoadSounds(problems);
  return problems;
}

// The collection decides which cars exist and in which order; a name
// without a car template is dropped from it.
void GameContent::LoadCars(std::string& problems) {
  auto cars = ByName<CarTemplateAsset>("cars");
  std::map<std::string, const engine::GameObject*> built;
  CarLook look{steerablePalette, trafficPalette};
  for (const auto& [file, asset] : cars) {
    if (built.count(asset->CarName)) {
      problems += "two car templates are named " + asset->CarName + ": the second is ignored\n";
      continue;
    }
    built[asset->CarName] = Keep(BuildCarTemplate(*asset, look));
  }
  CarCollection* collection = nullptr;
  try {
    collection = dynamic_cast<CarCollection*>(Collection::Instance());
  } catch (const InvalidOperationError&) {
    problems += "the bundle holds more than one car collection: none is used\n";
    return;
  }
  if (!collection) {
    problems += "the car collection asset is missing: no car will drive\n";
    return;
  }
  collection->Templates.clear();
  for (const std::string& name : collection->TemplateNames()) {
    auto it = built.find(name);
    if (it == built.end()) {
      problems += "the collection names a car without a template: " + name + "\n";
      continue;
    }
    collection->Templates.push_back(it->second->GetComponent<Car>());
    carTemplates.push_back(it->second);
  }
  const bool hasFree = std::any_of(collection->Templates.begin(), collection->Templates.end(), [](const Car* c) {
    const Collectible* col = c->gameObject().GetComponent<Collectible>();
    return col && col->Type() == CollectibleType::None;
  });
  if (!hasFree) problems += "the collection has no free car: there is no ordinary traffic\n";
}

void GameContent::LoadEnvironment(std::string& problems) {
  std::map<std::string, const engine::GameObject*> pieces;
  for (const auto& [name, road] : ByName<RoadAsset>("roads")) pieces[name] = Keep(BuildRoadTemplate(*road, scene.road));
  for (const auto& [name, segment] : ByName<SegmentAsset>("segments")) pieces[name] = Keep(BuildSegmentTemplate(*segment));
  auto resolve = [&](const std::string& name) -> const engine::GameObject* {
    auto it = pieces.find(name);
    if (it != pieces.end()) return it->second;
    problems += "no road or segment template named " + name + "\n";
    return nullptr;
  };
  auto roadSets = ByName<RoadSet>("environment");
  auto segmentSets = ByName<SegmentSet>("environment");
  for (auto& [name, set] : roadSets) {
    set->Roads.clear();
    for (const std::string& road : set->RoadNames) set->Roads.push_back(resolve(road));
  }
  for (auto& [name, set] : segmentSets) {
    set->Segments.clear();
    for (const std::string& segment : set->SegmentNames)
      if (const engine::GameObject* s = resolve(segment)) set->Segments.push_back(s);
  }
  for (auto& [name, environment] : ByName<EnvironmentSet>("environment")) {
    auto road = roadSets.find(environment->RoadSetName);
    environment->Roads = road == roadSets.end() ? nullptr : road->second;
    if (!environment->Roads) problems += "environment " + name + " names a missing road set\n";
    environment->SegmentSets.clear();
    for (const std::string& s : environment->SegmentSetNames) {
      auto set = segmentSets.find(s);
      environment->SegmentSets.push_back(set == segmentSets.end() ? nullptr : set->second);
    }
  }
}

void GameContent::LoadLevels(std::string& problems) {
  auto all = engine::Resources::LoadAll<LevelSettingsAsset>("levels");
  if (all.empty()) {
    problems += "the level settings are missing: built-in curves are used\n";
    defaultSettings = BuiltInSettings();
    settings = defaultSettings.get();
  } else {
    settings = all.front();
  }
  auto layouts = ByName<LayoutAsset>("layouts");
  auto environments = ByName<EnvironmentSet>("environment");
  // Without settings every layout of the bundle is used, in name order.
  if (defaultSettings) {
    for (const auto& [name, layout] : layouts) defaultSettings->Layouts.push_back(name);
    for (const auto& [name, environment] : environments) defaultSettings->EnvironmentSets.push_back(name);
  }
  for (const std::string& name : settings->Layouts) {
    auto it = layouts.find(name);
    if (it == layouts.end()) {
      problems += "no layout named " + name + "\n";
      continue;
    }
    layoutTemplates.push_back(Keep(BuildLayoutTemplate(*it->second)));
  }
  for (const std::string& name : settings->EnvironmentSets)
    if (auto it = environments.find(name); it != environments.end()) environmentSets.push_back(it->second);
  for (CustomLevel* level : engine::Resources::LoadAll<CustomLevel>("levels")) {
    const auto index = static_cast<size_t>(level->LevelIndex);
    if (customLevels.size() <= index) customLevels.resize(index + 1, nullptr);
    customLevels[index] = level;
  }
  if (layoutTemplates.empty()) problems += "no layout could be built: there is no road\n";
}

void GameContent::Configure(LevelSpawner& spawner) const {
  spawner.customLevels = customLevels;
  spawner.requiredProgressCurve = settings->RequiredProgressCurve;
  spawner.difficultyCurve = settings->DifficultyCurve;
  spawner.layoutTemplates = layoutTemplates;
  spawner.environmentSets = environmentSets;
}

void GameContent::Configure(CarSpawner& spawner) const {
  spawner.marginRange = {settings->MarginMin, settings->MarginMax};
  spawner.steerZRange = {settings->SteerZMin, settings->SteerZMax};
  spawner.steerableProbabilityC = settings->SteerableProbabilityC;
}

void GameContent::Configure(ScoringManager& scoring) const {
  scoring.closeCallMultiplier = settings->CloseCallMultiplier;
  scoring.passMultiplier = settings->PassMultiplier;
}

void GameContent::Configure(LevelProgressManager& progress) const {
  progress.levelFinishedDelay = settings->LevelFinishedDelay;
}

void GameContent::LoadSounds(std::string& problems) {
  const std::vector<SoundDesign*> designs = engine::Resources::LoadAll<SoundDesign>("audio");
  if (designs.empty()) {
    problems += "the sound design (audio/SoundPlayers.json) is missing: the game is silent\n";
    return;
  }
  sounds = designs.front();
  problems += sounds->Resolve();
}

}  // namespace content
