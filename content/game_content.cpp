/*
 * Loads the bundle's content assets, links the names in them to pointers and builds template
 * objects from cars, roads, segments and layouts, which owned keeps alive. Load runs the steps in
 * a fixed order, since cars need the palettes and schemes, roads need the scene's camera, and
 * levels need the road sets already resolved. What is missing is replaced by something built in
 * where possible and noted in the returned text; a collection without a car, or without a free
 * one, sets fatal instead. After Load, the Configure overloads hand the results to the spawners
 * and the scoring.
 */
#include "content/game_content.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "cars/color_palette.hpp"
#include "cars/color_scheme.hpp"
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

// The map gives name order, whatever order the loader returns, and emplace keeps the first of two
// assets with the same name.
template <class T>
std::map<std::string, T*> ByName(const std::string& folder) {
  std::map<std::string, T*> out;
  for (T* asset : engine::Resources::LoadAll<T>(folder)) out.emplace(asset->Name(), asset);
  return out;
}

// Three lanes, the middle one closed by a barrier: the shipped first layout.
std::unique_ptr<LayoutAsset> BuiltInLayout() {
  // UnlockedAtLevel and the other fields not set here keep the defaults of LayoutAsset. The lanes
  // lie at x = 2.5, 0 and -2.5, so the barrier stands in the centre.
  auto layout = std::make_unique<LayoutAsset>();
  layout->LaneWidth = 2.5f;
  layout->SpawnZ = -22;
  layout->ClosedEndZ = 3;
  layout->NewCarControlDelay = 0.6f;
  layout->Lanes = {{""}, {"Barrier"}, {""}};
  return layout;
}

// A plain road under a layout: its lanes, their width and its closures.
std::unique_ptr<engine::GameObject> BuiltInRoadFor(const LayoutAsset& layout, const SceneSettings& scene) {
  RoadAsset road;
  road.LaneCount = static_cast<int>(layout.Lanes.size());
  road.LaneWidth = layout.LaneWidth;
  // Leaves at least 10 units of road before the spawn point: with SpawnZ at -22 the default of -30
  // becomes -32. EndZ likewise stays at least 20 past the closures, so a ClosedEndZ of 60 moves it
  // from 70 to 80.
  road.StartZ = std::min(road.StartZ, layout.SpawnZ - 10);
  road.ClosedEndZ = layout.ClosedEndZ;
  road.EndZ = std::max(road.EndZ, layout.ClosedEndZ + 20);
  for (size_t i = 0; i < layout.Lanes.size(); ++i)
    if (!layout.Lanes[i].Closure.empty()) road.ClosedLanes.push_back(static_cast<int>(i));
  // The triggers are placed last because they are worked out from the finished road and the camera
  // in scene.
  std::unique_ptr<engine::GameObject> built = BuildRoadTemplate(road, PlaceRoadTriggers(road, scene));
  built->SetName("PlainRoad");
  return built;
}

std::unique_ptr<LevelSettingsAsset> BuiltInSettings() {
  // Layouts and EnvironmentSets stay empty here; LoadLevels fills them with the names found in the
  // bundle.
  auto s = std::make_unique<LevelSettingsAsset>();
  s->RequiredProgressCurve = KeyframeCurve({{0, 8}, {10, 14}, {40, 24}});
  s->DifficultyCurve = KeyframeCurve({{0, 0}, {5, 0.1f}, {40, 1}});
  return s;
}

}  // namespace

GameContent::GameContent() = default;
GameContent::~GameContent() = default;

// Takes ownership and returns a plain pointer, which stays valid as owned grows, because only the
// unique_ptr moves and not the object.
const engine::GameObject* GameContent::Keep(std::unique_ptr<engine::GameObject> templ) {
  owned.push_back(std::move(templ));
  return owned.back().get();
}

// Keeps the first reason, so a later one cannot hide it.
void GameContent::Refuse(std::string why) {
  if (fatal.empty()) fatal = std::move(why);
}

// Returns the problems one per line, empty when there are none. The lists of cars, layouts and
// environments are appended to without being cleared, so call it once for each object.
std::string GameContent::Load() {
  std::string problems;
  auto palettes = ByName<ColorPalette>("palettes");
  if (auto it = palettes.find("SteerablePalette"); it != palettes.end()) steerablePalette = it->second;
  if (auto it = palettes.find("TrafficPalette"); it != palettes.end()) trafficPalette = it->second;
  if (!steerablePalette || !trafficPalette) problems += "palettes SteerablePalette and TrafficPalette are missing: cars stay white\n";
  LoadColorSchemes(palettes, problems);
  problems += scene.Load();  // the roads' triggers are placed from the camera, and built in its look
  LoadCars(problems);
  LoadEnvironment(problems);
  // Comes after LoadEnvironment, because CompleteRoads looks into the road sets that are resolved
  // there.
  LoadLevels(problems);
  LoadSounds(problems);
  return problems;
}

// The collection decides which cars exist and in which order; a name
// without a car template is dropped from it. Without a collection asset
// every car template is used, in name order; with several, the first.
void GameContent::LoadCars(std::string& problems) {
  auto cars = ByName<CarTemplateAsset>("cars");
  std::map<std::string, const engine::GameObject*> built;
  CarLook look{steerablePalette, trafficPalette, schemes};
  for (const auto& [file, asset] : cars) {
    // The outer map is keyed by asset name and this one by the car's own name, so two assets can
    // meet here; the first in asset name order wins.
    if (built.count(asset->CarName)) {
      problems += "two car templates are named " + asset->CarName + ": the second is ignored\n";
      continue;
    }
    built[asset->CarName] = Keep(BuildCarTemplate(*asset, look));
  }
  std::vector<Collection*> found = engine::Resources::LoadAll<Collection>("");
  // An asset of another collection type gives null and is treated below as if there were none.
  CarCollection* collection = found.empty() ? nullptr : dynamic_cast<CarCollection*>(found.front());
  if (found.size() > 1) {
    std::string paths;
    for (const Collection* c : found) paths += (paths.empty() ? "" : ", ") + c->Path();
    problems += "more than one car collection (" + paths + "): " + found.front()->Path() + " is used\n";
  }
  if (!collection) {
    std::vector<std::string> names;
    for (const auto& [name, templ] : built) names.push_back(name);
    builtInCollection = Collection::WithTemplateNames(std::move(names));
    collection = static_cast<CarCollection*>(builtInCollection.get());
    problems += "the car collection asset is missing: every car template is used, in name order\n";
  }
  Collection::Adopt(collection);
  collection->Templates.clear();
  std::set<std::string> listed;
  // Templates and carTemplates grow together, so the same index means the same car in both. The
  // names A, B, A give A, B, and a name without a template leaves no gap.
  for (const std::string& name : collection->TemplateNames()) {
    auto it = built.find(name);
    if (it == built.end()) {
      problems += "the collection names a car without a template: " + name + "\n";
      continue;
    }
    if (!listed.insert(name).second) {
      problems += "the collection names " + name + " more than once: it is listed once\n";
      continue;
    }
    collection->Templates.push_back(it->second->GetComponent<Car>());
    carTemplates.push_back(it->second);
  }
  // A car without a Collectible does not count as free. An empty list gives false as well, so that
  // case is tested first below to give its own reason.
  const bool hasFree = std::any_of(collection->Templates.begin(), collection->Templates.end(), [](const Car* c) {
    const Collectible* col = c->gameObject().GetComponent<Collectible>();
    return col && col->Type() == CollectibleType::None;
  });
  if (carTemplates.empty())
    Refuse("no car template could be built: no car can drive");
  else if (!hasFree)
    Refuse("the collection has no free car (\"CollectibleType\": \"None\"): no level could start");
}

// The schemes the settings offer; without them the cars keep the two
// palettes above and the settings offer only that look.
void GameContent::LoadColorSchemes(const std::map<std::string, ColorPalette*>& palettes, std::string& problems) {
  try {
    // Instance throws when there are several sets; the assignment then does not happen and schemes
    // stays as it was. Finding none is no exception but a null pointer, handled below.
    schemes = ColorSchemeSet::Instance();
  } catch (const InvalidOperationError&) {
    problems += "the bundle holds more than one colour scheme set: none is used\n";
    return;
  }
  if (!schemes) {
    problems += "the colour schemes (palettes/ColorSchemes.json) are missing: only the standard look is offered\n";
    return;
  }
  problems += schemes->Resolve(palettes);
}

void GameContent::LoadEnvironment(std::string& problems) {
  std::map<std::string, const engine::GameObject*> pieces;
  for (const auto& [name, road] : ByName<RoadAsset>("roads")) {
    const RoadTriggers triggers = PlaceRoadTriggers(*road, scene);
    // The pass trigger has to lie more than 1 unit past the closures: with ClosedEndZ at 8, a
    // passZ of 9 is still reported. The road is built all the same.
    if (triggers.passZ <= road->ClosedEndZ + 1)
      problems += "road " + name + ": the camera shows too little beyond the closed lanes' end for a pass to be seen\n";
    pieces[name] = Keep(BuildRoadTemplate(*road, triggers, scene.road));
  }
  // Roads and segments share one map, so their names have to differ: a segment would take the
  // place of a road of the same name.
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
    // A road that is not found stays in the list as null, because a road's position decides which
    // layout it serves; CompleteRoads fills the gap. Segments below are simply left out.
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
      // A missing set is kept as null so that the sets after it keep their index.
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
    // Both lists grow together, so index i means the same layout in each, which CompleteRoads
    // relies on. A name that is not found is skipped and the later layouts move up.
    layoutAssets.push_back(it->second);
    layoutTemplates.push_back(Keep(BuildLayoutTemplate(*it->second)));
  }
  if (layoutTemplates.empty()) {
    // Held in a member because layoutAssets stores only a plain pointer to it.
    builtInLayout = BuiltInLayout();
    layoutAssets.push_back(builtInLayout.get());
    layoutTemplates.push_back(Keep(BuildLayoutTemplate(*builtInLayout)));
    problems += "no layout could be built: a built-in road of three lanes is used\n";
  }
  for (const std::string& name : settings->EnvironmentSets) {
    if (auto it = environments.find(name); it != environments.end())
      environmentSets.push_back(it->second);
    else
      problems += "no environment set named " + name + "\n";
  }
  for (CustomLevel* level : engine::Resources::LoadAll<CustomLevel>("levels")) {
    const auto index = static_cast<size_t>(level->LevelIndex);
    // The table is indexed by level, with null where there is no custom level: levels 2 and 5 give
    // six entries, of which 0, 1, 3 and 4 are null. A later asset for the same level replaces the
    // earlier one.
    if (customLevels.size() <= index) customLevels.resize(index + 1, nullptr);
    customLevels[index] = level;
  }
  CompleteRoads(problems);
}

// Every layout gets a road: the level spawner plays layout i on road i of the
// first environment. A missing environment, road set or road is replaced by
// a road built from the layout itself (plain, without roadside pieces), so a
// damaged bundle still plays instead of waiting for a road that never comes.
void GameContent::CompleteRoads(std::string& problems) {
  EnvironmentSet* environment = environmentSets.empty() ? nullptr : environmentSets.front();
  if (!environment) {
    builtInEnvironment = std::make_unique<EnvironmentSet>();
    environment = builtInEnvironment.get();
    environmentSets.push_back(environment);
    problems += "no environment set could be used: the roads are built from the layouts, without roadside pieces\n";
  }
  const RoadSet* roads = environment->Roads;
  // A complete list is put together beside the loaded one, which stays unchanged, as another
  // environment may name the same road set.
  builtInRoads = std::make_unique<RoadSet>();
  bool replaced = false;
  for (size_t i = 0; i < layoutTemplates.size(); ++i) {
    // Null stands for three cases: no road set, a set shorter than the layouts, or a road that was
    // not found.
    const engine::GameObject* road = roads && i < roads->Roads.size() ? roads->Roads[i] : nullptr;
    if (!road) {
      road = Keep(BuiltInRoadFor(*layoutAssets[i], scene));
      replaced = true;
      // Without any road set the lack has been reported already, so the message is kept for single
      // gaps.
      if (roads)
        problems += "the road set has no road for layout " + layoutTemplates[i]->Name() + ": a plain road is used\n";
    }
    builtInRoads->Roads.push_back(road);
  }
  // For three layouts and a set holding one road, the new list has that road and two plain ones.
  // When nothing was replaced, the environment keeps its own set. The pointer leads into this
  // object, which has to outlive its use.
  if (replaced) environment->Roads = builtInRoads.get();
}

// Call this and the other overloads after Load, which sets settings. The templates handed over
// stay owned by this object, so it has to live as long as the spawner uses them.
void GameContent::Configure(LevelSpawner& spawner) const {
  spawner.customLevels = customLevels;
  spawner.requiredProgressCurve = settings->RequiredProgressCurve;
  spawner.difficultyCurve = settings->DifficultyCurve;
  spawner.layoutTemplates = layoutTemplates;
  spawner.environmentSets = environmentSets;
}

void GameContent::Configure(CarSpawner& spawner) const {
  // Each pair is lowest then highest; LevelSettingsAsset::FromJson refuses a pair in the wrong
  // order, and the built-in defaults keep to it too.
  spawner.marginRange = {settings->MarginMin, settings->MarginMax};
  spawner.steerZRange = {settings->SteerZMin, settings->SteerZMax};
  spawner.steerableProbabilityC = settings->SteerableProbabilityC;
  spawner.steerableProbabilityCAtTop = settings->SteerableProbabilityCAtTop;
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
  // With several designs the first one is used. Resolve returns its own problems, which join the
  // others.
  sounds = designs.front();
  problems += sounds->Resolve();
}

}  // namespace content
