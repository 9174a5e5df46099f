#include "app/autoplay_skill.hpp"

namespace app {

// Reaction times are those of a person reacting to a moving target on a
// phone (0.2 s for a practised player, nearer half a second for a first
// timer); judged positions drift with distance as a person's do.
const std::vector<SkillProfile>& SkillProfiles() {
  static const std::vector<SkillProfile> profiles = {
      {"novice", 0.50f, 0.12f, 0.25f, 4.0f, 2.0f, 0.60f, 0.12f, 2.0f, 0.0f, 2},
      {"casual", 0.32f, 0.07f, 0.15f, 1.5f, 0.8f, 0.30f, 0.06f, 1.3f, 0.35f, 2},
      {"expert", 0.20f, 0.03f, 0.05f, 0.6f, 0.2f, 0.10f, 0.02f, 0.8f, 1.0f, 2},
  };
  return profiles;
}

const SkillProfile* FindSkill(std::string_view name) {
  for (const SkillProfile& p : SkillProfiles())
    if (p.name == name) return &p;
  return nullptr;
}

std::string SkillNameList() {
  std::string out;
  for (const SkillProfile& p : SkillProfiles()) out += (out.empty() ? "" : ", ") + std::string(p.name);
  return out;
}

}  // namespace app
