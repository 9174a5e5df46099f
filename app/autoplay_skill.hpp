#pragma once
// How well the built-in player plays: the skill profiles behind --skill.
// A profile is a person at the screen: how long they take from seeing to
// swiping, how long they sit on the home screen before tapping Play, how
// well they judge where the cars are and how fast they go, the room they
// leave when they merge, and whether they chase close calls.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct SkillProfile {
  std::string_view name;
  float reactionSeconds;      // from a decision to the swipe landing, on average
  float reactionDeviation;    // the spread of it: the aim in time
  float lookSeconds;          // between two looks at the road
  float homeWaitSeconds;      // on the home screen before tapping Play, on average
  float homeWaitDeviation;
  float positionNoise;        // error of a judged position along the road, units per 10 units away
  float speedNoise;           // relative error of a judged speed
  float safetyGap;            // the least room, in units, the player leaves to another car
  float closeCallAppetite;    // chance of taking a close call while the car still rolls
  int desperateTier;          // from this waiting tier on the player accepts half the room
};

// The profiles, from the least to the most skilled; the first named
// DefaultSkillName is what plain --autoplay plays with.
const std::vector<SkillProfile>& SkillProfiles();
inline constexpr std::string_view DefaultSkillName = "casual";
// Null when no profile has this name.
const SkillProfile* FindSkill(std::string_view name);
// "novice, casual, expert", for messages and help.
std::string SkillNameList();

}  // namespace app
