#pragma once
// A scene and a tween runner driven by hand, and a log of every delivered
// event by name ("PauseToggled(true)", "LevelFinished(Exited,0)" carry their
// deciding fields). Objects are built under an inactive root and woken
// together by Wake(), as content is: their settings are in place before
// their creation hooks run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_bus.hpp"
#include "core/events/all.hpp"
#include "engine/component.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/tween/easing.hpp"
#include "engine/tween/tween_runner.hpp"
#include "ui/panels/panel.hpp"
#include "ui/widgets/widget_group.hpp"

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    engine::Time::Reset();
    engine::SetDefaultEase(engine::Ease::Default);
    root = &scene.CreateObject("Canvas");
    root->SetActive(false);
    recorder = Ondrel::EventProcessed::Subscribe([this](const Ondrel::EventProcessed& e) { Record(*e.InnerEvent); });
  }
  ~UiTest() override {
    recorder.Reset();
    scene.Clear();
  }

  // Runs the creation hooks of everything built so far, then the hooks
  // before the first frame.
  void Wake() {
    root->SetActive(true);
    scene.RunPendingStarts();
  }
  // One interface frame of real time: what the loop gives panel animations.
  void Frame(float seconds = 1.0f / 60.0f) {
    engine::Time::state().unscaledDeltaTime = seconds;
    runner.Update(Panel::AnimationClock, seconds);
  }
  void Run(float seconds, float step = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-6f; t += step) Frame(step);
  }

  // A panel of type P with its content group in a child object.
  template <class P>
  P& MakePanel(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject& object = scene.CreateObject(name, parent ? parent : root);
    engine::GameObject& contentObject = object.AddChild(name + "Content");
    WidgetGroup& group = contentObject.AddComponent<WidgetGroup>();
    P& panel = object.AddComponent<P>();
    panel.SetContent(&group);
    return panel;
  }
  static bool ContentActive(const Panel& panel) { return panel.Content()->gameObject().ActiveSelf(); }

  std::vector<std::string> TakeLog() { return std::exchange(log, {}); }
  bool Logged(const std::string& entry) const {
    for (const auto& e : log)
      if (e == entry) return true;
    return false;
  }

  engine::TweenRunner runner;
  engine::Scene scene;
  engine::GameObject* root = nullptr;
  std::vector<std::string> log;

 private:
  void Record(const Ondrel::AbstractEvent& e) {
    std::string entry(e.TypeName());
    if (auto* p = dynamic_cast<const PauseToggled*>(&e)) entry += p->IsPaused ? "(true)" : "(false)";
    if (auto* f = dynamic_cast<const LevelFinished*>(&e))
      entry += "(" + std::string(ToString(f->LevelResult)) + "," + std::to_string(f->TotalScore) + ")";
    if (auto* r = dynamic_cast<const LevelStartRequested*>(&e)) entry += "(" + std::to_string(r->Index) + ")";
    if (auto* r = dynamic_cast<const RatingSubmitted*>(&e)) entry += "(" + std::to_string(r->Rating) + ")";
    log.push_back(entry);
  }
  Ondrel::Subscription recorder;
};
