#pragma once
// The single entry point for player-visible texts. The tables are loaded on
// the first call of any operation; the language is the one named by the
// device (engine::Application::Info().deviceLanguage), else the first of the
// tables. A key without a translation, or with an empty one, shows as the
// key itself, so missing texts are visible and nothing fails.
#include <string>
#include <string_view>
#include <vector>

class LocalizationManager {
 public:
  // The resource folder of the tables (staged lower case, as every bundle folder).
  static constexpr const char* ResourcesFolder = "Localization";

  // The text of the key in the current language, or the key.
  static std::string Localize(std::string_view key);
  // The same without a copy: the table's text, or `key` itself. The view
  // stays valid until the language changes or the tables are reset.
  static std::string_view LocalizeView(std::string_view key);
  // The text of the key read as a JSON array of strings; when it is not one
  // (or empty), the one alternative is the key itself, not its text. The
  // list is parsed once per language and key and stays valid for the run.
  static const std::vector<std::string>& LocalizeArray(std::string_view key);

  static const std::string& GetCurrentLanguage();
  // Every language of the tables, in table order.
  static std::vector<std::string> GetSupportedLanguages();
  // Makes the language at `index` of GetSupportedLanguages() current and
  // publishes LocalizationChanged. An index outside the list is a
  // programmer's mistake; release builds ignore it and keep the language.
  static void SetLanguage(int index);

  // Forgets the tables and the language, so the next call loads and detects
  // anew. For tests and tools that change the resource root; it invalidates
  // the lists returned by LocalizeArray.
  static void Reset();

 private:
  struct State;
  static State& GetState();
  static void TryInitialize();
  static void AutodetectLanguage();
  static void PrepareArrays();
};
