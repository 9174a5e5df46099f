/*
 * Cuts clone markers out of names; the copying form works on its by-value parameter through the
 * in-place one.
 */
#include "core/collectible_identity.hpp"

std::string StripCloneSuffix(std::string name) {
  EraseCloneSuffixes(name);
  return name;
}

void EraseCloneSuffixes(std::string& name) {
  static constexpr std::string_view kClone = "(Clone)";
  // The search resumes at the cut, so "Car(Clone)(Clone)" ends as "Car".
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone, at)) name.erase(at, kClone.size());
}
