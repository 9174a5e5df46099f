#include "localization/localization_manager.hpp"

#include <cassert>
#include <map>

#include "core/events/navigation_events.hpp"
#include "engine/app_info.hpp"
#include "localization/localization_parser.hpp"

using Localization::Internal::Language;
using Localization::Internal::LocalizationParser;

struct LocalizationManager::State {
  bool isInitialized = false;
  std::vector<Language> languages;
  size_t currentLanguage = 0;
  // Parsed lists by language index and key. Entries are never erased while
  // the tables are loaded, so references handed out stay valid.
  std::map<size_t, std::map<std::string, std::vector<std::string>, std::less<>>> arrays;

  const Language& Current() const { return languages[currentLanguage]; }
};

LocalizationManager::State& LocalizationManager::GetState() {
  static State state;
  return state;
}

void LocalizationManager::TryInitialize() {
  State& s = GetState();
  if (s.isInitialized) return;
  s.languages = LocalizationParser::ParseLanguages();
  // The parser always yields a language; an empty list would leave nothing
  // to look up in.
  if (s.languages.empty()) s.languages.emplace_back("");
  AutodetectLanguage();
  s.isInitialized = true;
  PrepareArrays();
}

void LocalizationManager::PrepareArrays() {
  // Every text that reads as a list is parsed when its language becomes
  // current, so that the first message of a kind late in a run finds its
  // alternatives parsed already.
  State& s = GetState();
  for (const auto& [key, text] : s.Current().Terms)
    if (!text.empty() && text.front() == '[') LocalizeArray(key);
}

void LocalizationManager::AutodetectLanguage() {
  State& s = GetState();
  const std::string& device = engine::Application::Info().deviceLanguage;
  s.currentLanguage = 0;
  for (size_t i = 0; i < s.languages.size(); ++i)
    if (s.languages[i].Name == device) {
      s.currentLanguage = i;
      return;
    }
}

std::string LocalizationManager::Localize(std::string_view key) { return std::string(LocalizeView(key)); }

std::string_view LocalizationManager::LocalizeView(std::string_view key) {
  TryInitialize();
  const auto& terms = GetState().Current().Terms;
  auto term = terms.find(key);
  if (term == terms.end() || term->second.empty()) return key;
  return term->second;
}

const std::vector<std::string>& LocalizationManager::LocalizeArray(std::string_view key) {
  TryInitialize();
  State& s = GetState();
  auto& cache = s.arrays[s.currentLanguage];
  auto cached = cache.find(key);
  if (cached != cache.end()) return cached->second;
  std::vector<std::string> alternatives;
  if (!LocalizationParser::ParseArray(Localize(key), alternatives)) alternatives.assign(1, std::string(key));
  return cache.emplace(std::string(key), std::move(alternatives)).first->second;
}

const std::string& LocalizationManager::GetCurrentLanguage() {
  TryInitialize();
  return GetState().Current().Name;
}

std::vector<std::string> LocalizationManager::GetSupportedLanguages() {
  TryInitialize();
  std::vector<std::string> names;
  for (const Language& language : GetState().languages) names.push_back(language.Name);
  return names;
}

void LocalizationManager::SetLanguage(int index) {
  TryInitialize();
  State& s = GetState();
  bool inRange = index >= 0 && static_cast<size_t>(index) < s.languages.size();
  assert(inRange && "SetLanguage: index outside the supported languages");
  if (!inRange) return;
  s.currentLanguage = static_cast<size_t>(index);
  PrepareArrays();
  LocalizationChanged::Invoke(LocalizationChanged());
}

void LocalizationManager::Reset() { GetState() = State(); }
