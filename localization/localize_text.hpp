#pragma once
// Binds the text label of its scene object to the localization tables: the
// label's authored text is the key, and the component shows its translation
// when enabled and again after every language change while enabled.
//
// The key is kept, so a language change re-translates the label. When other
// code writes a different text into the label, that text becomes the key.
// An empty label is left alone; a text that is no key shows unchanged.
#include <string>

#include "core/event_bus.hpp"
#include "core/events/navigation_events.hpp"
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "localization/text_target.hpp"

class LocalizeText : public engine::Behaviour<LocalizeText> {
 public:
  LocalizeText() = default;
  // A copy keeps the key and what the label showed, and finds its own label
  // and subscription when it wakes.
  LocalizeText(const LocalizeText& other);

  // The key the label currently translates (empty before the first enable).
  const std::string& Key() const { return key; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OnLocalizationChanged(const LocalizationChanged& e);
  void LocalizeLabel();
  // The TextTarget component of the same scene object, if it still exists.
  TextTarget* FindLabel();

  engine::Handle<engine::Component> labelComponent;
  TextTarget* label = nullptr;
  bool hasKey = false;
  std::string key;
  std::string shownText;  // what this component last wrote into the label
  Ondrel::Subscription localizationChanged;
};
