/*
 * Makes one start-up call on the SDK, chosen by its current state.
 */
#include "services/social/social_manager.hpp"

#include "engine/app_info.hpp"

void SocialManager::Awake() {
  if (!sdk || engine::Application::Info().isEditor) return;
  if (sdk->IsInitialized())
    sdk->ActivateApp();
  else
    sdk->Initialize();
}
