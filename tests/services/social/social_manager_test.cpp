/*
 * Adds social managers to a scene one after another, all sharing one backend. The first has to
 * initialise it and the later ones only report an activation; in the editor the backend stays
 * untouched.
 */
#include "services/social/social_manager.hpp"

#include <gtest/gtest.h>

#include "engine/app_info.hpp"
#include "engine/scene.hpp"
#include "services/social/local_social.hpp"

namespace {

TEST(SocialManager, TheFirstRunInitialisesAndEveryLaterOneReportsAnActivation) {
  auto social = std::make_shared<LocalSocial>();
  engine::Scene scene;
  scene.CreateObject("Social").AddComponent<SocialManager>(social);
  EXPECT_TRUE(social->IsInitialized());
  EXPECT_EQ(social->Activations(), 0) << "initialising reports no activation";
  scene.Clear();
  // Clearing the scene ends a run, but the shared backend lives on and stays initialised, so two
  // more runs make two activations.
  for (int run = 1; run <= 2; ++run) {
    scene.CreateObject("Social").AddComponent<SocialManager>(social);
    scene.Clear();
  }
  EXPECT_EQ(social->Activations(), 2);

  auto editorSocial = std::make_shared<LocalSocial>();
  engine::Application::Info().isEditor = true;
  scene.CreateObject("Social").AddComponent<SocialManager>(editorSocial);
  // The flag is global and goes back at once; the manager has to have read it while it was being
  // added.
  engine::Application::Info().isEditor = false;
  EXPECT_FALSE(editorSocial->IsInitialized());
}

}  // namespace
