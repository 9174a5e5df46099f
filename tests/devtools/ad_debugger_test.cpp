/*
 * Follows a press of the developer's ad button through the ad service to the diagnostics screen
 * and back to closed. The fixture builds the whole chain; the tests vary the configured keys and
 * whether the screen still exists when the answer is due. Keys have to be written before Build,
 * because Build creates the service.
 */
#include <gtest/gtest.h>

#include <string>

#include "devtools/ad_debugger_button.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "services/ads/ad_diagnostics_view.hpp"
#include "services/ads/ads_fixture.hpp"

namespace {

// The developer's button, the ad service over a sandbox, and the screen the
// game draws for the sandbox's diagnostics.
class AdDebuggerTest : public AdsTest {
 protected:
  // Wires the view completely before activating its holder, then attaches the service. The closing
  // frame lets the new components start before a test presses anything.
  void Build() {
    RewardedAdService& service = CreateService();
    engine::GameObject& holder = scene.CreateObject("AdDiagnostics");
    holder.SetActive(false);  // wired before its creation hooks, as content is
    content = &holder.AddChild("Content");
    closeButton = &content->AddChild("Dim").AddComponent<engine::Button>();
    report = &content->AddChild("Report").AddComponent<engine::Text>();
    view = &holder.AddComponent<AdDiagnosticsView>();
    view->SetContent(content);
    view->SetReportLabel(report);
    view->SetCloseButton(closeButton);
    holder.SetActive(true);
    view->Attach(&service);
    engine::GameObject& buttonObject = scene.CreateObject("AdDebuggerButton");
    button = &buttonObject.AddComponent<engine::Button>();
    buttonObject.AddComponent<AdDebuggerButton>();
    RunFrames(1);
  }
  bool Contains(const std::string& part) const { return report->GetText().find(part) != std::string::npos; }

  engine::GameObject* content = nullptr;
  engine::Button* closeButton = nullptr;
  engine::Text* report = nullptr;
  AdDiagnosticsView* view = nullptr;
  engine::Button* button = nullptr;
};

}  // namespace

TEST_F(AdDebuggerTest, OpensTheNetworksDiagnosticsAndATapClosesThem) {
  bundle.WriteAdKeys("sandbox:init=0,load=0.2,fail=0", "u");
  Build();
  EXPECT_FALSE(view->IsOpen()) << "closed before the first frame";
  // Half a second outlasts the configured load=0.2, so the report below can show a ready unit and
  // one load.
  RunSeconds(0.5);

  button->Press();
  EXPECT_TRUE(network->Stats().shown) << "the network was asked";
  // The press only asks the network; the screen opens when the answer arrives in the next frame.
  RunFrames(1);
  ASSERT_TRUE(view->IsOpen());
  for (const char* part : {"Ad network: Sandbox", "Initialised: yes", "Unit u: Ready", "Loads: 1", "Failures: 0",
                           "Shows: 0", "Rewards: 0", "User consent: yes", "Age restricted: no", "Do not sell: no"})
    EXPECT_TRUE(Contains(part)) << part << " in\n" << report->GetText();

  closeButton->Press();
  EXPECT_FALSE(view->IsOpen());
  EXPECT_EQ(TakeLog(), Lines{}) << "no ad event on the way";
}

TEST_F(AdDebuggerTest, WithoutANetworkTheScreenSaysSoAtOnce) {
  bundle.WriteAdKeys("", "");
  Build();
  // With empty keys there is no network to wait for, so the screen must open within the press
  // itself.
  ASSERT_EQ(network, nullptr);
  button->Press();
  EXPECT_TRUE(view->IsOpen());
  EXPECT_TRUE(Contains("not configured"));
}

TEST_F(AdDebuggerTest, AScreenDestroyedBeforeTheServiceIsNoLongerCalled) {
  bundle.WriteAdKeys("sandbox:init=0,load=0.2,fail=0", "u");
  Build();
  // Only the view goes; the service it was attached to lives on and still gets the request.
  scene.DestroyImmediate(view->gameObject());
  button->Press();
  RunFrames(2);  // the network would hand its report over here
  SUCCEED();
}
