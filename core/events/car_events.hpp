#pragma once
// Cars on the road. The Car field names the car concerned; an event may outlive it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/enums.hpp"
#include "core/event_bus.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

class Car;
class Lane;

struct CarSpawned final : Ondrel::Event<CarSpawned> {
  static constexpr const char* kName = "CarSpawned";
  CarSpawned(engine::Handle<::Car> car, engine::Handle<::Lane> lane, engine::Handle<::Lane> leftLane,
             engine::Handle<::Lane> rightLane)
      : Car(std::move(car)), Lane(std::move(lane)), LeftLane(std::move(leftLane)), RightLane(std::move(rightLane)) {}
  engine::Handle<::Car> Car;
  engine::Handle<::Lane> Lane;
  engine::Handle<::Lane> LeftLane;
  engine::Handle<::Lane> RightLane;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CarControlGained final : Ondrel::Event<CarControlGained> {
  static constexpr const char* kName = "CarControlGained";
  explicit CarControlGained(engine::Handle<::Car> car) : Car(std::move(car)) {}
  engine::Handle<::Car> Car;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CarSteerStarted final : Ondrel::Event<CarSteerStarted> {
  static constexpr const char* kName = "CarSteerStarted";
  CarSteerStarted(engine::Handle<::Car> car, engine::Handle<::Lane> destinationLane, ::SteerType steerType)
      : Car(std::move(car)), DestinationLane(std::move(destinationLane)), SteerType(steerType) {}
  engine::Handle<::Car> Car;
  engine::Handle<::Lane> DestinationLane;
  ::SteerType SteerType;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CarSteerCompleted final : Ondrel::Event<CarSteerCompleted> {
  static constexpr const char* kName = "CarSteerCompleted";
  CarSteerCompleted(engine::Handle<::Car> car, engine::Handle<::Lane> destinationLane, ::SteerType steerType)
      : Car(std::move(car)), DestinationLane(std::move(destinationLane)), SteerType(steerType) {}
  engine::Handle<::Car> Car;
  engine::Handle<::Lane> DestinationLane;
  ::SteerType SteerType;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CarStopped final : Ondrel::Event<CarStopped> {
  static constexpr const char* kName = "CarStopped";
  explicit CarStopped(engine::Handle<::Car> car) : Car(std::move(car)) {}
  engine::Handle<::Car> Car;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CarScoringTierChanged final : Ondrel::Event<CarScoringTierChanged> {
  static constexpr const char* kName = "CarScoringTierChanged";
  CarScoringTierChanged(engine::Handle<::Car> car, int32_t tierIndex) : Car(std::move(car)), TierIndex(tierIndex) {}
  engine::Handle<::Car> Car;
  int32_t TierIndex;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CarTimedOut final : Ondrel::Event<CarTimedOut> {
  static constexpr const char* kName = "CarTimedOut";
  CarTimedOut(engine::Handle<::Car> car, engine::Vec3 position) : Car(std::move(car)), Position(position) {}
  engine::Handle<::Car> Car;
  engine::Vec3 Position;
  // The id of the collectible the car was made from (its name without "(Clone)").
  std::string CollectibleId() const;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CarCrashed final : Ondrel::Event<CarCrashed> {
  static constexpr const char* kName = "CarCrashed";
  CarCrashed(engine::Handle<::Car> car, engine::Vec3 position) : Car(std::move(car)), Position(position) {}
  engine::Handle<::Car> Car;
  engine::Vec3 Position;
  // The id of the collectible the car was made from (its name without "(Clone)").
  std::string CollectibleId() const;
  bool IsAnalyticsEvent() const override { return true; }
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CarPassed final : Ondrel::Event<CarPassed> {
  static constexpr const char* kName = "CarPassed";
  CarPassed(engine::Handle<::Car> car, bool isScored) : Car(std::move(car)), IsScored(isScored) {}
  engine::Handle<::Car> Car;
  bool IsScored;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};

struct CarDespawned final : Ondrel::Event<CarDespawned> {
  static constexpr const char* kName = "CarDespawned";
  explicit CarDespawned(engine::Handle<::Car> car) : Car(std::move(car)) {}
  engine::Handle<::Car> Car;
  void VisitFields(Ondrel::FieldVisitor& v) const override;
};
