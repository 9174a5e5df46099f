/*
 * Covers the screens around the game: the rating prompt with the links it opens, the settings
 * switches, the policy and terms buttons and the tutorial hand. Two helpers replace the system's
 * link opener. One simply records addresses, the other runs the desktop opener with a launcher
 * that starts nothing. The link builders are also tested alone, with bad templates and addresses
 * that must give an empty string. The prompt and the tutorial are driven by level events, followed
 * by enough time for the panel animations.
 */
#include <gtest/gtest.h>

#include "engine/app_info.hpp"
#include "engine/resources.hpp"
#include "platform/desktop/spawn_url.hpp"
#include "services/keys/device_platform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/mask.hpp"
#include "save/settings_savables.hpp"
#include "ui/screens/game_links.hpp"
#include "ui/screens/link_button.hpp"
#include "ui/screens/rate_panel.hpp"
#include "ui/screens/settings_button.hpp"
#include "ui/screens/settings_panel.hpp"
#include "ui/screens/tutorial_overlay.hpp"
#include "ui/ui_save_fixture.hpp"

using Log = std::vector<std::string>;

// Records the addresses the game asks the system to open.
class OpenedUrls {
 public:
  // The opener is a global hook that captures this object. Returning true tells the caller that
  // the address was opened.
  OpenedUrls() {
    engine::Application::SetUrlOpener([this](const std::string& url) {
      urls.push_back(url);
      return true;
    });
  }
  // Removes the hook before the object it points to is gone.
  ~OpenedUrls() { engine::Application::SetUrlOpener(nullptr); }
  std::vector<std::string> urls;
};

// The desktop's opener over the shipped links and keys, with a launcher
// that records what passed the address policy instead of starting a
// program. `opens` is what the launcher reports.
class SystemOpener {
 public:
  // The old root is saved before it is replaced. The links are reloaded after the change, since
  // those already loaded came from the earlier root.
  SystemOpener() : previousRoot(engine::Resources::Root()) {
    engine::Resources::SetRoot(LANECODE_ASSETS);
    GameLinks::Reload();
    engine::Application::SetUrlOpener([this](const std::string& url) { return opener.Open(url); });
  }
  // Undoes every global change. The root is restored before the reload, so later tests get the
  // links that belong to it. The platform override is cleared here too, for a test that ended
  // before clearing its own.
  ~SystemOpener() {
    engine::Application::SetUrlOpener(nullptr);
    KeyManagement::Internal::OverrideDevicePlatform(std::nullopt);
    engine::Resources::SetRoot(previousRoot);
    GameLinks::Reload();
  }
  // Holds only addresses that reached the launcher; one refused earlier leaves it empty.
  std::vector<std::string> launched;
  bool opens = true;

 private:
  std::string previousRoot;
  // Stands in for starting a process: -1 reports that nothing could be started and records
  // nothing, while 0 reports success. It reads opens at each call, so a test can switch it
  // halfway.
  platform::UrlOpener opener{[this](const std::string& address) -> pid_t {
    if (!opens) return -1;
    launched.push_back(address);
    return 0;
  }};
};

class RatePanelTest : public UiSaveTest {
 protected:
  RatePanelTest() {
    rate = &MakePanel<RatePanel>("Rate");
    engine::GameObject& content = rate->Content()->gameObject();
    submit = &content.AddChild("Submit").AddComponent<engine::Button>();
    decline = &content.AddChild("Decline").AddComponent<engine::Button>();
    rate->SetButtons(submit, decline);
    // The order of AddStar sets the rating: the button at index 0 stands for one star and index 4
    // for five.
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& star = content.AddChild("Star" + std::to_string(i));
      // The mask's graphic is what shows a star as lit, and LitStars reads it back.
      star.AddComponent<engine::Mask>();
      stars.push_back(&star.AddComponent<engine::Button>());
      rate->AddStar(stars.back());
    }
    Wake();
    Frame();
  }
  // Takes the level number as the player sees it, while the event counts from zero: Complete(4)
  // publishes index 3. The summary event has to follow, because the prompt is only scheduled by
  // the first event and shown by the second.
  void Complete(int displayIndex, LevelResult result = LevelResult::Completed) {
    LevelFinished(displayIndex - 1, result, 100).Invoke();
    LevelSummaryFinished().Invoke();
    Run(0.3f);
  }
  void Dismiss() {
    decline->Press();
    // Lets the hide finish, so the next level finds the prompt closed.
    Run(0.3f);
  }
  // Counts from the masks and not from the panel's rating, so the tests can check that the picture
  // agrees with the number.
  int LitStars() const {
    int lit = 0;
    for (engine::Button* star : stars) lit += star->GetComponent<engine::Mask>()->ShowMaskGraphic() ? 1 : 0;
    return lit;
  }

  RatePanel* rate = nullptr;
  engine::Button* submit = nullptr;
  engine::Button* decline = nullptr;
  // Rates with this many stars (0: none lit) from a fresh prompt.
  void RateAndSubmit(int starCount) {
    // A stored rating would suppress the prompt, so it is cleared first. This lets one test rate
    // several times.
    Prefs::SetInt(RatePanel::RatedKey, 0);
    Complete(4);
    // The assertion returns from this helper only, not from the test that calls it.
    ASSERT_TRUE(rate->IsShown());
    if (starCount > 0) stars[static_cast<size_t>(starCount - 1)]->Press();
    // Leaves only what the submit press publishes for the caller to compare.
    TakeLog();
    submit->Press();
    Run(0.3f);
  }

  std::vector<engine::Button*> stars;
  SystemOpener opened;
};

TEST_F(RatePanelTest, ThePromptComesUpOnDisplayedLevelsFourEightAndSixteenOnly) {
  std::vector<int> prompted;
  // Runs one level past 16 and declines each prompt, so that every level is finished with the
  // panel closed. Since declining stores nothing, the later prompts can still come.
  for (int displayIndex = 1; displayIndex <= 17; ++displayIndex) {
    Complete(displayIndex);
    if (rate->IsShown()) {
      prompted.push_back(displayIndex);
      Dismiss();
    }
  }
  EXPECT_EQ(prompted, (std::vector<int>{4, 8, 16})) << "2 is a power of two but below the initial level";
  EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey, 0), 0) << "declining stores nothing";
}

TEST_F(RatePanelTest, FailedOrExitedLevelsAndAStoredRatingNeverSchedule) {
  // 4 and 8 would bring up the prompt if completed, so only the result can be what stops it. For
  // 16 it is the stored rating.
  Complete(4, LevelResult::Failed);
  Complete(8, LevelResult::Exited);
  EXPECT_FALSE(rate->WasShown());
  Prefs::SetInt(RatePanel::RatedKey, 1);
  Complete(16);
  EXPECT_FALSE(rate->WasShown());
}

TEST_F(RatePanelTest, ThePromptWaitsForTheSummaryAndStartsWithNoStarLit) {
  // Index 3 is displayed level 4, a rating level. Finishing it only schedules the prompt.
  LevelFinished(3, LevelResult::Completed, 100).Invoke();
  Run(0.3f);
  EXPECT_FALSE(rate->WasShown());
  EXPECT_TRUE(rate->ShowScheduled());
  // A rating left from before must not carry over: showing the prompt sets both the number and the
  // lit stars back to 0.
  rate->SetRating(3);
  LevelSummaryFinished().Invoke();
  EXPECT_EQ(rate->CurrentRating(), 0);
  EXPECT_EQ(LitStars(), 0);
  Run(0.3f);
  // The star at index 2 is the third, and pressing it lights the two before it as well.
  stars[2]->Press();
  EXPECT_EQ(LitStars(), 3);
  EXPECT_EQ(rate->CurrentRating(), 3);
}

TEST_F(RatePanelTest, FewerThanFourStarsOpenTheSupportMailMoreTheStorePage) {
  const std::string mail = "mailto:support@lanecode.example?subject=Lanecode%20Feedback&body=Send%20us%20some%20feedback.";
  const std::string storePage = "https://play.google.com/store/apps/details?id=app.lanecode.game";
  struct Case {
    int stars;
    std::string url;
  };
  // 3 and 4 sit on either side of the limit, and 0 shows that submitting without touching a star
  // also leads to the mail.
  const Case cases[] = {{0, mail}, {3, mail}, {4, storePage}, {5, storePage}};
  for (const Case& c : cases) {
    // The fixture's opener is shared by the cases, so the address of the previous one is dropped
    // first.
    opened.launched.clear();
    RateAndSubmit(c.stars);
    EXPECT_EQ(opened.launched, std::vector<std::string>{c.url}) << c.stars;
    EXPECT_EQ(TakeLog(), Log{"RatingSubmitted(" + std::to_string(c.stars) + ")"});
    EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey, 0), 1) << c.stars;
    EXPECT_FALSE(ContentActive(*rate));
  }
}

TEST_F(RatePanelTest, ARatingThatOpenedNothingIsAskedForAgain) {
  // On an iPhone the store page needs the store's app id, which the shipped
  // keys leave unset: no address, so the rating is not stored.
  KeyManagement::Internal::OverrideDevicePlatform(KeyManagement::Internal::DevicePlatform::IOS);
  // The rating event is published and the prompt closes as usual, although no page could be
  // opened.
  RateAndSubmit(5);
  EXPECT_TRUE(opened.launched.empty());
  EXPECT_EQ(TakeLog(), Log{"RatingSubmitted(5)"});
  EXPECT_FALSE(ContentActive(*rate));
  EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey, 0), 0);
  // Back to the real platform, so that the next part fails only because of the launcher.
  KeyManagement::Internal::OverrideDevicePlatform(std::nullopt);

  opened.opens = false;  // the system could not start its opener
  RateAndSubmit(2);
  EXPECT_EQ(Prefs::GetInt(RatePanel::RatedKey, 0), 0);
  // No rating was stored, so the next rating level asks again.
  Complete(8);
  EXPECT_TRUE(rate->IsShown()) << "the prompt returns at the next rating level";
}

TEST(StorePageUrl, FillsEveryNameWithItsEncodedValueOrBuildsNothing) {
  // "unset" is present but empty, which the cases below treat just like a name that is absent.
  const std::map<std::string, std::string, std::less<>> values = {{"id", "app.x"}, {"store", "12 3"}, {"unset", ""}};
  // A name in braces is replaced by its encoded value, so the space in "12 3" becomes %20. An
  // empty value, an unknown name or a brace without its partner gives an empty string for the
  // whole address, never a half-filled link.
  const std::pair<const char*, const char*> cases[] = {
      {"https://s.example/details?id={id}", "https://s.example/details?id=app.x"},
      {"https://s.example/app/id{store}?from={id}", "https://s.example/app/id12%203?from=app.x"},
      {"https://s.example/plain", "https://s.example/plain"},
      {"https://s.example/{unset}", ""},
      {"https://s.example/{missing}", ""},
      {"https://s.example/{id", ""},
      {"https://s.example/id}", ""},
      {"", ""},
  };
  for (const auto& [urlTemplate, expected] : cases) EXPECT_EQ(BuildStorePageUrl(urlTemplate, values), expected) << urlTemplate;
}

TEST(SupportMailto, EncodesSubjectAndBodyAndRefusesAddressesThatWouldChangeTheLink) {
  EXPECT_EQ(BuildSupportMailto("help@x.example", "Lane Code"),
            "mailto:help@x.example?subject=Lane%20Code%20Feedback&body=Send%20us%20some%20feedback.");
  // The letter Ü is two bytes in UTF-8, encoded as %C3%9C. The & has to become %26, or it would
  // end the subject and begin a new field.
  EXPECT_EQ(BuildSupportMailto("a@b", "Über&Co"),
            "mailto:a@b?subject=%C3%9Cber%26Co%20Feedback&body=Send%20us%20some%20feedback.");
  // Each entry would break the link or add to it: a part missing around the @, a second @, a space
  // or line break, the marks ?, & and # that begin other parts of a link, and a colon that makes
  // the address look like another scheme.
  for (const char* bad : {"", "nobody", "@x", "x@", "a@b@c", "a b@c", "a@b?cc=evil@x", "a@b&body=x", "a@b#x",
                          "a@b\nBcc: x", "javascript:a@b"})
    EXPECT_EQ(BuildSupportMailto(bad, "Lanecode"), "") << bad;
}

TEST(PercentEncoding, KeepsOnlyUnreservedCharacters) {
  EXPECT_EQ(PercentEncode("aZ09-._~"), "aZ09-._~");
  // Characters with a meaning in a link, such as + and /, are encoded too, so a value can never
  // alter the structure around it.
  EXPECT_EQ(PercentEncode("a b+c/?"), "a%20b%2Bc%2F%3F");
  // Encoding works on bytes, so one accented letter gives two escapes.
  EXPECT_EQ(PercentEncode("é"), "%C3%A9");
}

TEST(GameLinksFile, OverridesGivenStringsAndKeepsTheRest) {
  GameLinks links;
  // A value of the wrong type does not fail the file: Parse still returns true and the other
  // string is taken.
  EXPECT_TRUE(GameLinks::Parse(R"({"supportEmail": "team@example.org", "privacyPolicyUrl": 5})", links));
  EXPECT_EQ(links.supportEmail, "team@example.org");
  EXPECT_EQ(links.privacyPolicyUrl, GameLinks().privacyPolicyUrl) << "a value that is no string is skipped";
  GameLinks untouched;
  // A document that cannot be read and one that is no object both return false and leave the links
  // as they were.
  EXPECT_FALSE(GameLinks::Parse("{not json", untouched));
  EXPECT_FALSE(GameLinks::Parse("[1, 2]", untouched));
  EXPECT_EQ(untouched.termsOfServiceUrl, GameLinks().termsOfServiceUrl);
}

using SettingsTest = UiSaveTest;

TEST_F(SettingsTest, SwitchesStartAtTheSavedValuesAndWriteEveryChangeThrough) {
  // Saved before the panel wakes, so the switch has a value other than the default to pick up. The
  // other two keep their default, on.
  GameSettings::Default().Get<MusicSettingSavable>().SetValue(false);
  SettingsPanel& settings = MakePanel<SettingsPanel>("Settings");
  engine::GameObject& content = settings.Content()->gameObject();
  auto& music = content.AddChild("Music").AddComponent<engine::Toggle>();
  auto& sound = content.AddChild("Sound").AddComponent<engine::Toggle>();
  auto& vibration = content.AddChild("Vibration").AddComponent<engine::Toggle>();
  settings.SetToggles(&music, &sound, &vibration);
  auto& opener = scene.CreateObject("SettingsButton", root);
  opener.AddComponent<engine::Button>();
  opener.AddComponent<SettingsButton>();
  Wake();
  Frame();
  EXPECT_FALSE(music.IsOn());
  EXPECT_TRUE(sound.IsOn());
  EXPECT_TRUE(vibration.IsOn());

  // The button and the panel do not know each other: the press publishes an event, and the panel
  // opens in answer to it.
  opener.GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(Logged("SettingsPanelRequested"));
  Run(0.3f);
  EXPECT_TRUE(settings.IsShown());
  // No save is called here. The change has to reach both the setting and the stored text by
  // itself.
  vibration.SetIsOn(false);
  EXPECT_FALSE(GameSettings::Default().Get<VibrationsSettingSavable>().Value());
  EXPECT_NE(store.GetString(GameSettings::kKey, "").find("VibrationsSettingSavable"), std::string::npos);
  // The panel closes on the same event its back button publishes.
  BackToHomeRequested().Invoke();
  Run(0.3f);
  EXPECT_FALSE(ContentActive(settings));
}

TEST_F(SettingsTest, PolicyAndTermsButtonsOpenTheirPages) {
  // Declared before the buttons are pressed and alive to the end of the test, so no real page can
  // open.
  OpenedUrls opened;
  auto& policy = scene.CreateObject("Policy", root);
  policy.AddComponent<engine::Button>();
  policy.AddComponent<PolicyButton>();
  auto& terms = scene.CreateObject("Terms", root);
  terms.AddComponent<engine::Button>();
  terms.AddComponent<TermsButton>();
  Wake();
  policy.GetComponent<engine::Button>()->Press();
  terms.GetComponent<engine::Button>()->Press();
  // The list keeps the order of the presses, so swapped links would fail as well.
  EXPECT_EQ(opened.urls, (std::vector<std::string>{GameLinks::Current().privacyPolicyUrl,
                                                   GameLinks::Current().termsOfServiceUrl}));
}

class TutorialTest : public UiSaveTest {
 protected:
  TutorialTest() {
    overlay = &MakePanel<TutorialOverlay>("Tutorial");
    hand = &overlay->Content()->gameObject().AddChild("Hand").AddComponent<engine::Image>();
    // The place is set before Wake, because the hand takes its start from it: x -120 on the left,
    // so the slide ends on the right.
    hand->transform().SetLocalPosition({-120, 40, 0});
    overlay->SetHandImage(hand);
    Wake();
    Frame();
  }
  TutorialOverlay* overlay = nullptr;
  engine::Image* hand = nullptr;
};

TEST_F(TutorialTest, ShowsOnTheFirstLevelAndAfterItsReviveNeverLater) {
  LevelStarted(0, 3, 0).Invoke();
  Run(0.3f);
  EXPECT_TRUE(overlay->IsShown());
  // A failed level hides the hint but does not end it: the revive below continues the same level
  // and shows it again.
  LevelFinished(0, LevelResult::Failed, 0).Invoke();
  Run(0.3f);
  EXPECT_FALSE(ContentActive(*overlay));
  ReviveUsed().Invoke();
  Run(0.3f);
  EXPECT_TRUE(overlay->IsShown());
  LevelFinished(0, LevelResult::Completed, 0).Invoke();
  Run(0.3f);
  // The saved index moves on before the next level starts. From there neither the start nor a
  // revive may show the hint.
  SetLevelIndex(1);
  LevelStarted(1, 3, 0).Invoke();
  ReviveUsed().Invoke();
  Run(0.3f);
  EXPECT_FALSE(ContentActive(*overlay));
}

// The hint has done its job once the player has changed a lane; a later
// lane change leaves the hidden overlay alone.
TEST_F(TutorialTest, GoesOnceACarChangesLanes) {
  LevelStarted(0, 3, 0).Invoke();
  Run(0.3f);
  ASSERT_TRUE(overlay->IsShown());
  // The event carries null for both objects, so the overlay has to react to the event alone and
  // not look at the car.
  CarSteerStarted(nullptr, nullptr, SteerType::Normal).Invoke();
  Run(0.3f);
  EXPECT_FALSE(ContentActive(*overlay));
  CarSteerStarted(nullptr, nullptr, SteerType::Normal).Invoke();
  Run(0.3f);
  EXPECT_FALSE(ContentActive(*overlay));
  // The lane change hides the hint for now but does not switch it off for good.
  ReviveUsed().Invoke();
  Run(0.3f);
  EXPECT_TRUE(overlay->IsShown()) << "a revive on level 1 shows it again";
}

TEST_F(TutorialTest, TheHandSlidesToTheMirroredSideFadesAndLoopsFromItsStart) {
  LevelStarted(0, 3, 0).Invoke();
  // The hand begins only once the overlay has finished showing, so this waits for the show and one
  // frame more.
  Run(0.25f + 1.0f / 60.0f);
  ASSERT_TRUE(overlay->HandIsAnimating());
  // Some way into the slide the hand has left its start and has begun to fade.
  Run(0.7f);
  const engine::Vec3 midway = hand->transform().LocalPosition();
  EXPECT_GT(midway.x, -120);
  EXPECT_LT(hand->GetColor().a, 1);
  // Long enough to pass the end of the first slide, so a smaller x can only mean that the hand has
  // started again.
  Run(0.8f);
  EXPECT_LT(hand->transform().LocalPosition().x, midway.x) << "a new loop starts from the left again";
  EXPECT_NEAR(hand->transform().LocalPosition().y, 40, 1e-4f);

  // Hides and shows the overlay once more, to check that the hand still moves after the
  // interruption.
  LevelFinished(0, LevelResult::Exited, 0).Invoke();
  Run(0.3f);
  LevelStarted(0, 3, 0).Invoke();
  Run(0.3f);
  EXPECT_TRUE(overlay->HandIsAnimating()) << "the one hand sequence keeps looping";
}
