/*
 * Creates the shared backend lazily, on the first call for it.
 */
#include "services/social/local_social.hpp"

std::shared_ptr<LocalSocial> LocalSocial::Shared() {
  static const std::shared_ptr<LocalSocial> social = std::make_shared<LocalSocial>();
  return social;
}
