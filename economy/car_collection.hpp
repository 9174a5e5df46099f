#pragma once
// The game's collection asset: car templates in display order. The car
// spawner reads its Templates directly as cars.
#include "cars/car.hpp"
#include "economy/collection.hpp"

class CarCollection : public TypedCollection<Car> {};
