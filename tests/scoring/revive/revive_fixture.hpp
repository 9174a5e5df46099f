#pragma once
// A level scene with a crash resolver (and its crash effect) and a revive
// panel whose two buttons sit in one group, driven by hand on both clocks.
#include <algorithm>
#include <string>
#include <vector>

#include "cars/car.hpp"
#include "delivery_log.hpp"
#include "scoring/revive/crash_resolver.hpp"
#include "scoring/revive/revive_panel.hpp"
#include "ui/ui_save_fixture.hpp"

class ReviveTest : public UiSaveTest {
 protected:
  ReviveTest() : markerTemplate("CrashMarker") {
    engine::GameObject& resolverObject = scene.CreateObject("CrashResolver", root);
    volume = &resolverObject.AddComponent<engine::PostProcessVolume>(engine::PostProcessEffect::CrashVignette);
    resolver = &resolverObject.AddComponent<CrashResolver>();
    resolver->SetCrashMarkerTemplate(&markerTemplate);

    panel = &MakePanel<RevivePanel>("RevivePanel");
    engine::GameObject& buttons = panel->Content()->gameObject().AddChild("Buttons");
    buttonGroup = &buttons.AddComponent<engine::CanvasGroup>();
    reviveButton = &buttons.AddChild("Revive").AddComponent<engine::Button>();
    declineButton = &buttons.AddChild("Decline").AddComponent<engine::Button>();
    panel->SetButtonGroup(buttonGroup);
    panel->SetReviveButton(reviveButton);
    panel->SetDeclineReviveButton(declineButton);
    ScoreAdded(0, 0, {}).Invoke();  // the level score starts at 0 (Last outlives a test)
    events.Take();
  }

  Car& MakeCar(const std::string& name) { return scene.CreateObject(name, root).AddComponent<Car>(); }

  // Game time and interface time together, as one frame of the loop.
  void GameFrames(float seconds, float step = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-6f; t += step) {
      runner.Update(engine::Clock::Frame, step);
      Frame(step);
    }
    scene.FlushDestroyed();
  }

  static void Crash(Car& car, engine::Vec3 at) { CarCrashed(&car, at).Invoke(); }
  bool ButtonsShown() const { return buttonGroup->Alpha() == 1 && buttonGroup->BlocksRaycasts(); }
  static void FinishAd(AdResult result, const char* source = "Revive") {
    AdFinished(AdType::Rewarded, result, source).Invoke();
  }

  engine::GameObject markerTemplate;
  engine::PostProcessVolume* volume = nullptr;
  CrashResolver* resolver = nullptr;
  RevivePanel* panel = nullptr;
  engine::CanvasGroup* buttonGroup = nullptr;
  engine::Button* reviveButton = nullptr;
  engine::Button* declineButton = nullptr;
  DeliveryLog events;
};
