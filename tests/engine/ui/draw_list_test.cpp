/*
 * Builds draw lists from small scenes and checks which graphics get an item, in what order, and
 * with what colour, clip and pixel geometry. The list tests arrange elements, call Build and look
 * the items up by graphic, building again after a change before they read the list. Group state is
 * also resolved directly, without a list, to check alpha and the flags on their own.
 */
#include "engine/ui/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using namespace engine;

namespace {

class DrawListTest : public UiFixture {
 protected:
  // Compares addresses, so it finds the item of this very graphic. Null means that the graphic
  // produced no item, which is how the tests show that something is not drawn. The result points
  // into the list's items, so look it up again after each Build.
  const UiDrawItem* Find(const Graphic& g) {
    for (const UiDrawItem& item : list.Items())
      if (item.graphic == &g) return &item;
    return nullptr;
  }
  UiDrawList list;
};

TEST_F(DrawListTest, GroupAlphaMultipliesThroughNestingUntilAGroupIgnoresItsParents) {
  GameObject& panel = Element("Panel", {0, 0, 1000, 2000});
  panel.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  GameObject& card = Element("Card", {0, 0, 500, 500}, &panel);
  auto& cardGroup = card.AddComponent<CanvasGroup>();
  cardGroup.SetAlpha(0.5f);
  Image& icon = ImageElement("Icon", {0, 0, 50, 50}, &card);
  icon.SetColor({1, 0, 0, 0.8f});

  list.Build(scene);
  // The icon's own alpha is multiplied by both groups: 0.8 * 0.5 * 0.5 = 0.2. Resolve returns the
  // groups' share alone, 0.25.
  EXPECT_NEAR(Find(icon)->color.a, 0.8f * 0.25f, 1e-6f);
  EXPECT_EQ(Find(icon)->color.r, 1);
  EXPECT_NEAR(CanvasGroup::Resolve(icon.gameObject()).alpha, 0.25f, 1e-6f);

  cardGroup.SetIgnoreParentGroups(true);
  list.Build(scene);
  EXPECT_NEAR(Find(icon)->color.a, 0.8f * 0.5f, 1e-6f);
  EXPECT_NEAR(CanvasGroup::Resolve(icon.gameObject()).alpha, 0.5f, 1e-6f);

  // The alpha stays at 0.4 for a different reason: the card's 0.5 drops out and the panel's 0.5
  // counts again. If the ignore flag still worked, the icon would have its full 0.8.
  cardGroup.SetEnabled(false);  // a disabled group counts for nothing, its ignore flag included
  list.Build(scene);
  EXPECT_NEAR(Find(icon)->color.a, 0.8f * 0.5f, 1e-6f);

  // This reaches the icon only because the card's group, which ignores its parents, is still
  // disabled.
  panel.GetComponent<CanvasGroup>()->SetAlpha(0);  // invisible: not drawn at all
  list.Build(scene);
  EXPECT_EQ(Find(icon), nullptr);
}

TEST_F(DrawListTest, FlagsCombineThroughNestedGroups) {
  GameObject& outer = Element("Outer", {0, 0, 100, 100});
  auto& outerGroup = outer.AddComponent<CanvasGroup>();
  GameObject& inner = Element("Inner", {0, 0, 100, 100}, &outer);
  auto& innerGroup = inner.AddComponent<CanvasGroup>();
  outerGroup.SetInteractable(false);
  innerGroup.SetBlocksRaycasts(false);
  GroupState s = CanvasGroup::Resolve(inner);
  EXPECT_FALSE(s.interactable);
  EXPECT_FALSE(s.blocksRaycasts);
  // Ignoring the parents lifts the outer group's lock, but the group's own refusal to block stays.
  innerGroup.SetIgnoreParentGroups(true);
  s = CanvasGroup::Resolve(inner);
  EXPECT_TRUE(s.interactable);
  EXPECT_FALSE(s.blocksRaycasts);
}

TEST_F(DrawListTest, OrderIsCanvasSortThenDepthFirstAndMasksClipTheirDescendants) {
  Image& back = ImageElement("Back", {0, 0, 1000, 2000});
  GameObject& window = Element("Window", {100, 100, 200, 200});
  auto& mask = window.AddComponent<Mask>();
  Image& windowFace = window.AddComponent<Image>();
  Image& child = ImageElement("Child", {150, 150, 300, 300}, &window);
  Image& front = ImageElement("Front", {0, 0, 10, 10});
  GameObject& overlayObject = scene.CreateObject("Overlay");
  auto& overlay = overlayObject.AddComponent<Canvas>();
  overlay.SetSortOrder(1);
  auto& top = overlayObject.AddComponent<Image>();
  canvas->SetSortOrder(0);
  GameObject& hidden = Element("Hidden", {0, 0, 10, 10});
  hidden.AddComponent<Image>();
  hidden.SetActive(false);

  list.Build(scene);
  std::vector<const Graphic*> order;
  for (const UiDrawItem& item : list.Items()) order.push_back(item.graphic);
  EXPECT_EQ(order, (std::vector<const Graphic*>{&back, &windowFace, &child, &front, &top}));
  ASSERT_TRUE(Find(child)->clipped);
  // The clip is the mask's whole rectangle, not its smaller overlap with the child.
  ExpectRectNear(Find(child)->clip, {100, 100, 200, 200});
  // A mask does not clip the graphic on its own object, only those below it.
  EXPECT_FALSE(Find(windowFace)->clipped);

  mask.SetShowMaskGraphic(false);  // a star's outline hidden, the fill still clipped
  overlay.SetSortOrder(-1);
  list.Build(scene);
  EXPECT_EQ(Find(windowFace), nullptr);
  EXPECT_EQ(list.Items().front().graphic, &top);
  EXPECT_TRUE(Find(child)->clipped);
}

TEST_F(DrawListTest, ItemsCarryPixelGeometry) {
  canvas->SetManualScaleFactor(1.5f);
  Image& box = ImageElement("Box", {10.2f, 20.2f, 30, 40});
  list.Build(scene);
  const UiDrawItem* item = Find(box);
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->axisAligned);
  EXPECT_FLOAT_EQ(item->pixelScale, 1.5f);
  // The edges scale to 15.3, 30.3, 60.3 and 90.3 and round to 15, 30, 60 and 90, which leaves 45 x
  // 60 pixels.
  ExpectRectNear(item->screenRect, {15, 30, 45, 60});  // 15.3, 30.3 .. rounded to whole pixels
  EXPECT_EQ(item->kind, GraphicKind::Image);
}

}  // namespace
