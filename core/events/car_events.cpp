#include "core/events/car_events.hpp"

#include "core/collectible_identity.hpp"

namespace {
// A visit reads the id from here: made at start with room for any car's
// name, so that a first crash or time-out late in a run allocates nothing.
// The bus and its visitors run on one thread, one visit at a time.
std::string visitedCollectibleId(64, '\0');

std::string_view CollectibleIdOf(engine::ObjectId car) {
  const engine::Tracked* object = engine::ObjectRegistry::Resolve(car);
  if (!object) return {};
  visitedCollectibleId.assign(object->DisplayName());
  EraseCloneSuffixes(visitedCollectibleId);
  return visitedCollectibleId;
}
}  // namespace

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

std::string CarTimedOut::CollectibleId() const { return std::string(CollectibleIdOf(Car.IdOf())); }

void CarTimedOut::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Vector3("Position", Position);
  v.String("CollectibleId", CollectibleIdOf(Car.IdOf()), true);
}

std::string CarCrashed::CollectibleId() const { return std::string(CollectibleIdOf(Car.IdOf())); }

void CarCrashed::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Vector3("Position", Position);
  v.String("CollectibleId", CollectibleIdOf(Car.IdOf()), true);
}

void CarPassed::VisitFields(Ondrel::FieldVisitor& v) const {
  v.Object("Car", Car.IdOf());
  v.Bool("IsScored", IsScored, false);
}

void CarDespawned::VisitFields(Ondrel::FieldVisitor& v) const { v.Object("Car", Car.IdOf()); }
