#pragma once
// Everything the game scene is assembled from: the settings, palettes,
// hand-made levels and environment sets of the bundle, and the templates
// built from their descriptions. It owns the templates, which must outlive
// every scene built from them. Content that is missing or malformed is
// reported on stderr and replaced by built-in defaults, so the game always
// has a road to play on.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/scene_settings.hpp"
#include "engine/game_object.hpp"

class CarSpawner;
class Collection;
class LayoutAsset;
class RoadSet;
class ColorPalette;
class ColorSchemeSet;
class CustomLevel;
class EnvironmentSet;
class LevelProgressManager;
class LevelSettingsAsset;
class LevelSpawner;
class ScoringManager;

namespace content {

class SoundDesign;

class GameContent {
 public:
  GameContent();
  ~GameContent();
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  // Loads the bundle (engine::Resources must have its root). Returns the
  // problems found, one per line; empty when all was well.
  std::string Load();
  // Why no game can be played with this content (no car can drive); empty
  // when it can. The program stops then, with exit status 1.
  const std::string& Fatal() const { return fatal; }

  void Configure(LevelSpawner& spawner) const;
  void Configure(CarSpawner& spawner) const;
  void Configure(ScoringManager& scoring) const;
  void Configure(LevelProgressManager& progress) const;

  const std::vector<const engine::GameObject*>& CarTemplates() const { return carTemplates; }
  const std::vector<const engine::GameObject*>& LayoutTemplates() const { return layoutTemplates; }
  const SceneSettings& Scene() const { return scene; }
  // The sound design (its clips baked as the game starts); null when the
  // bundle has none.
  SoundDesign* Sounds() const { return sounds; }

 private:
  void LoadColorSchemes(const std::map<std::string, ColorPalette*>& palettes, std::string& problems);
  void LoadCars(std::string& problems);
  void LoadEnvironment(std::string& problems);
  void LoadLevels(std::string& problems);
  void LoadSounds(std::string& problems);
  void CompleteRoads(std::string& problems);
  void Refuse(std::string why);
  const engine::GameObject* Keep(std::unique_ptr<engine::GameObject> templ);

  std::vector<std::unique_ptr<engine::GameObject>> owned;
  std::vector<const engine::GameObject*> carTemplates;
  std::vector<const engine::GameObject*> layoutTemplates;
  std::vector<const LayoutAsset*> layoutAssets;  // the description of each layout template
  std::vector<EnvironmentSet*> environmentSets;
  std::vector<CustomLevel*> customLevels;
  SceneSettings scene;
  SoundDesign* sounds = nullptr;
  const LevelSettingsAsset* settings = nullptr;
  std::unique_ptr<LevelSettingsAsset> defaultSettings;
  const ColorPalette* steerablePalette = nullptr;
  const ColorPalette* trafficPalette = nullptr;
  ColorSchemeSet* schemes = nullptr;
  // Stand-ins for content the bundle lacks.
  std::unique_ptr<Collection> builtInCollection;
  std::unique_ptr<LayoutAsset> builtInLayout;
  std::unique_ptr<EnvironmentSet> builtInEnvironment;
  std::unique_ptr<RoadSet> builtInRoads;
  std::string fatal;
};

}  // namespace content
