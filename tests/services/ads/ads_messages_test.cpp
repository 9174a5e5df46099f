/*
 * Checks the toast that tells the player why a rewarded ad could not be shown. The fixture builds
 * the toast's small object tree by hand and creates no ad service, so AdFinished events published
 * by the tests are its whole input. One test checks the mapping from result to message and text
 * key; the other steps frames and watches which objects are active. Content visibility depends on
 * the frame loop, so the order of results and elapsed frames matters.
 */
#include "services/ads/ads_messages.hpp"

#include <gtest/gtest.h>

#include "ads_fixture.hpp"
#include "engine/ui/canvas_group.hpp"
#include "localization/text_keys.hpp"

namespace {

class AdsMessagesTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::GameObject& root = scene.CreateObject("AdsMessages");
    toast = &root.AddComponent<AdsMessages>();
    content = &scene.CreateObject("Content", &root);
    notReady = &scene.CreateObject("NotReady", content);
    noConnection = &scene.CreateObject("NoConnection", content);
    toast->SetContent(&content->AddComponent<engine::CanvasGroup>());
    toast->SetNotReadyMessage(notReady);
    toast->SetNoConnectionMessage(noConnection);
    // The toast test starts by expecting hidden content, so the toast gets a frame before any
    // result arrives.
    RunFrames(1);
  }
  static void Finish(AdResult result) { AdFinished(AdType::Rewarded, result, "Revive").Invoke(); }

  AdsMessages* toast = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* notReady = nullptr;
  engine::GameObject* noConnection = nullptr;
};

}  // namespace

TEST_F(AdsMessagesTest, EachResultHasItsMessage) {
  using Message = AdsMessages::Message;
  struct Case {
    AdResult result;
    Message message;
    std::string_view textKey;
  };
  for (const Case& c : {Case{AdResult::NotReady, Message::NotReady, TextKeys::AdsNotReadyMessage},
                        Case{AdResult::NoConnection, Message::NoConnection, TextKeys::AdsNoConnectionMessage},
                        Case{AdResult::Skipped, Message::None, {}}, Case{AdResult::Watched, Message::None, {}}}) {
    EXPECT_EQ(AdsMessages::MessageFor(AdType::Rewarded, c.result), c.message) << ToString(c.result);
    EXPECT_EQ(AdsMessages::TextKey(c.message), c.textKey) << ToString(c.result);
  }
  EXPECT_EQ(AdsMessages::MessageFor(static_cast<AdType>(2), AdResult::NotReady), Message::None)
      << "only rewarded ads are explained";
}

TEST_F(AdsMessagesTest, AToastPopsOneLabelInAndOutOnRealTime) {
  EXPECT_FALSE(content->ActiveSelf());
  Finish(AdResult::Watched);
  Finish(AdResult::Skipped);
  RunFrames(1);
  EXPECT_FALSE(content->ActiveSelf());
  EXPECT_EQ(toast->ToastCount(), 0);

  // The time scale is global state, so the test sets it back to 1 at its end.
  engine::Time::SetTimeScale(0);  // a paused game does not hold the toast
  Finish(AdResult::NotReady);
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_TRUE(notReady->ActiveSelf());
  EXPECT_FALSE(noConnection->ActiveSelf());
  RunSeconds(0.25);
  EXPECT_TRUE(content->ActiveSelf()) << "popping out as soon as it has popped in";
  // 15 frames and then 18 make 0.55 s in all, by which time the toast must be gone.
  RunSeconds(0.3);
  EXPECT_FALSE(content->ActiveSelf());

  Finish(AdResult::NotReady);
  RunSeconds(0.1);
  Finish(AdResult::NoConnection);  // a new toast, with the other label
  EXPECT_FALSE(notReady->ActiveSelf());
  EXPECT_TRUE(noConnection->ActiveSelf());
  // Counted from the second toast, 24 frames and then 9 again make 0.55 s, so the replacement gets
  // a full showing although it interrupted another toast.
  RunSeconds(0.4);
  EXPECT_TRUE(content->ActiveSelf());
  RunSeconds(0.15);
  EXPECT_FALSE(content->ActiveSelf());
  // Two NotReady results and one NoConnection make three; the Watched and Skipped results at the
  // start do not count. The current message stays readable after the content has been hidden.
  EXPECT_EQ(toast->ToastCount(), 3);
  EXPECT_EQ(toast->CurrentMessage(), AdsMessages::Message::NoConnection);
  engine::Time::SetTimeScale(1);
}
