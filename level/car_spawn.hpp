#pragma once
// One entry of a spawn plan: which car, in which lane, when, how long it
// takes to clear its spawn point, and whether spawning waits for a pass
// after it.
class Car;
class Lane;

struct CarSpawn {
  const Car* CarTemplate = nullptr;
  ::Lane* Lane = nullptr;
  float Time = 0;           // seconds after the plan clock starts
  float SpawnDuration = 0;  // seconds the car needs to clear its spawn point
  bool ClearBeforeNextSpawn = false;
};
