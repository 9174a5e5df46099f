/*
 * Checks how a slider limits its value, reports changes, sizes its fill and follows the pointer.
 * The fixture builds a track 400 units wide with a fill stretched over it and records each value
 * that the change event reports. Values arrive through SetValue or from an event system local to
 * the test, and the fill's anchors show the result.
 */
#include "engine/ui/slider.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ui_event_system.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class SliderTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    Image& track = ImageElement("Track", {100, 100, 400, 40});
    GameObject& fill = scene.CreateObject("Fill", &track.gameObject());
    fillRect = &fill.AddComponent<UiRect>();
    fillRect->Stretch();
    // The fill is no raycast target, so presses hit the track itself.
    fill.AddComponent<Image>().SetRaycastTarget(false);
    slider = &track.gameObject().AddComponent<Slider>();
    slider->SetFillRect(fillRect);
    connection = slider->OnValueChanged().AddListener([this](float v) { heard.push_back(v); });
  }

  Slider* slider = nullptr;
  UiRect* fillRect = nullptr;
  UiConnection connection;
  std::vector<float> heard;
};

TEST_F(SliderTest, ValueIsClampedAndRoundedToWholeNumbers) {
  slider->SetRange(1, 20);
  slider->SetWholeNumbers(true);
  // The new range lifts the starting value from 0 to 1; whatever that reported is dropped here.
  heard.clear();
  struct Case {
    float set, expected;
  };
  // The cases share one slider, so order matters: NAN leaves the 20 set before it, and 19.5 rounds
  // to that same 20, so neither is reported.
  const Case cases[] = {{3.4f, 3}, {3.6f, 4}, {-5, 1}, {25, 20}, {NAN, 20}, {19.5f, 20}, {1.49f, 1}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_EQ(slider->Value(), c.expected) << c.set;
  }
  EXPECT_EQ(heard, (std::vector<float>{3, 4, 1, 20, 1}));  // only real changes are heard

  slider->SetRange(30, 10);  // upside down: taken as 10..30, value pulled in
  EXPECT_EQ(slider->MinValue(), 10);
  EXPECT_EQ(slider->Value(), 10);
  // Rounding 0.7 to 1 would leave the range.
  slider->SetRange(0.2f, 0.7f);  // no whole number inside: clamped only
  EXPECT_FLOAT_EQ(slider->Value(), 0.7f);
}

TEST_F(SliderTest, FillFollowsTheValueAndPressingSetsIt) {
  slider->SetRange(0, 10);
  slider->SetValue(2.5f);
  EXPECT_FLOAT_EQ(fillRect->AnchorMax().x, 0.25f);
  ExpectRectNear(fillRect->CanvasRect(), {100, 100, 100, 40});

  UiEventSystem system(&scene);
  // The track runs from 100 to 500, so 300 gives (300 - 100) / 400 * 10 = 5.
  system.PointerDown({300, 120});  // the middle of the track
  EXPECT_FLOAT_EQ(slider->Value(), 5);
  system.PointerMove({600, 120});  // dragged past the end
  EXPECT_FLOAT_EQ(slider->Value(), 10);
  system.PointerUp({600, 120});
  system.PointerMove({100, 120});  // released: moves do nothing
  EXPECT_FLOAT_EQ(slider->Value(), 10);

  slider->SetDirection(SliderDirection::RightToLeft);
  EXPECT_FLOAT_EQ(fillRect->AnchorMin().x, 0);
  // A quarter from the left is three quarters from the right, hence 7.5, and the fill covers 0.25
  // to 1.
  system.PointerDown({200, 120});
  EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
  EXPECT_FLOAT_EQ(fillRect->AnchorMin().x, 0.25f);
  EXPECT_FLOAT_EQ(fillRect->AnchorMax().x, 1);
}

TEST_F(SliderTest, NotUsableSliderIgnoresThePointer) {
  slider->SetInteractable(false);
  UiEventSystem system(&scene);
  system.PointerDown({300, 120});
  system.PointerMove({400, 120});
  EXPECT_EQ(slider->Value(), 0);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
