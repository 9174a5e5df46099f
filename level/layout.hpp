#pragma once
// The pieces of a layout template: the layout itself (its lanes are
// children), the slot its road goes into and the slots decoration pieces go
// into. Slots dress themselves when the level is announced as spawned.
#include "cars/component_subscriptions.hpp"
#include "engine/component.hpp"

struct LevelSpawned;

class Layout : public engine::Behaviour<Layout> {
 public:
  static constexpr bool kReusable = true;
  int UnlockedAtLevel = 0;  // first level index the random choice may pick it at
  // Scales the growth of the chance that a car is steerable on this road:
  // the chance is shared out over the idle lanes, so a road with more of
  // them asks as many swipes of the player only with a larger step.
  float SteerableChanceScale = 1;
  // Scales the level's difficulty for this road's traffic (its gaps): two
  // closed lanes answer one swipe together, and a looser stream keeps that
  // as fair as one closed lane in denser traffic.
  float DifficultyScale = 1;
};

class Road : public engine::Behaviour<Road> {
 public:
  static constexpr bool kReusable = true;
};
class Segment : public engine::Behaviour<Segment> {
 public:
  static constexpr bool kReusable = true;
};

class RoadSlot : public engine::Behaviour<RoadSlot> {
 public:
  static constexpr bool kReusable = true;

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnLevelSpawned(const LevelSpawned& e);
  ComponentSubscriptions subscriptions;
};

class SegmentSlot : public engine::Behaviour<SegmentSlot> {
 public:
  static constexpr bool kReusable = true;
  int segmentSetIndex = 0;

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions.Clear(); }

 private:
  void OnLevelSpawned(const LevelSpawned& e);
  ComponentSubscriptions subscriptions;
};
