#include "core/events/car_events.hpp"

#include "core/collectible_identity.hpp"

void CarSpawned::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Object("Lane", Lane.IdOf());
  v.Object("LeftLane", LeftLane.IdOf());
  v.Object("RightLane", RightLane.IdOf());
}

void CarControlGained::VisitFields(Ondrel::FieldVisitor& v) const { v.Object("Car", Car.IdOf()); }

void CarSteerStarted::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Object("DestinationLane", DestinationLane.IdOf());
  v.Enum("SteerType", static_cast<int32_t>(SteerType), ToString(SteerType), false);
}

void CarSteerCompleted::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Object("DestinationLane", DestinationLane.IdOf());
  v.Enum("SteerType", static_cast<int32_t>(SteerType), ToString(SteerType), true);
}

void CarStopped::VisitFields(Ondrel::FieldVisitor& v) const { v.Object("Car", Car.IdOf()); }

void CarScoringTierChanged::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Int("TierIndex", TierIndex, false);
}

std::string CarTimedOut::CollectibleId() const {
  const engine::Tracked* car = engine::ObjectRegistry::Resolve(Car.IdOf());
  return car ? StripCloneSuffix(std::string(car->DisplayName())) : std::string();
}

void CarTimedOut::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Vector3("Position", Position);
  v.String("CollectibleId", CollectibleId(), true);
}

std::string CarCrashed::CollectibleId() const {
  const engine::Tracked* car = engine::ObjectRegistry::Resolve(Car.IdOf());
  return car ? StripCloneSuffix(std::string(car->DisplayName())) : std::string();
}

void CarCrashed::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Vector3("Position", Position);
  v.String("CollectibleId", CollectibleId(), true);
}

void CarPassed::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Bool("IsScored", IsScored, false);
}

void CarDespawned::VisitFields(Ondrel::FieldVisitor& v) const { v.Object("Car", Car.IdOf()); }
