/*
 * Sets up the screen for the tests and then drives it by hand. UseCars writes the bundle and
 * creates the cars, BuildScreen wires the components and fills the pointers kept below, and Begin
 * wakes the scene; Open and Tick come after that. The cars are owned by `templates`, while the
 * screen's objects belong to the scene, so the raw pointers last no longer than those owners.
 * Every featuring event is copied to featuredLog, which lets a test check the sequence as well as
 * the final state.
 */
#pragma once
// A collection screen as content builds it, over a bundle whose collection
// lists the cars a test names: three sections of three slots (shop, reward
// and free cars) with their tabs, the featured card with its score, the
// random unlock with its blocker and overlay, and the unlock toast. The
// scene runs through a frame loop, so routines and tweens move with it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "button_probe.hpp"
#include "cars/car.hpp"
#include "economy/car_collection.hpp"
#include "economy/collection/collectible_unlocked_toast.hpp"
#include "economy/collection/collection_element.hpp"
#include "economy/collection/collection_element_score_display.hpp"
#include "economy/collection/collection_panel.hpp"
#include "economy/collection/collection_section.hpp"
#include "economy/collection/collection_tab.hpp"
#include "economy/collection/unlock_random_collectible_button.hpp"
#include "economy/preview_image.hpp"
#include "economy_fixture.hpp"
#include "engine/loop.hpp"
#include "engine/resources.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/toggle_group.hpp"
#include "save/collection_savable.hpp"
#include "scoring/car_scoring.hpp"

struct CarSpec {
  // Doubles as the entry in the JSON list and the object's name, and the tests expect it back as
  // the car's unique id.
  const char* name;
  CollectibleType type;
  int score = 50;
};

class CollectionTest : public EconomyTest {
 protected:
  static constexpr int kSlots = 3;
  static constexpr engine::Color kLocked{0.3f, 0.3f, 0.4f, 1};

  // The process id in the folder name keeps test processes that run side by side apart.
  CollectionTest()
      : bundle(std::filesystem::temp_directory_path() / ("lanecode-collection-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(bundle);
    // The resource root is global, and UseCars points it at the bundle, so the old value is kept
    // for the destructor.
    previousRoot = engine::Resources::Root();
    loop.AddSystem(runner);
  }
  ~CollectionTest() override {
    // The root is put back before the folder goes, so it does not name a deleted folder.
    engine::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(bundle);
  }

  // A bundle whose collection lists these cars, in this order; without
  // `withAsset` the bundle has no collection at all.
  void UseCars(const std::vector<CarSpec>& cars, bool withAsset = true) {
    std::string names;
    // Racer and Taxi become "Racer", "Taxi" with the quotes. Nothing is escaped, so a name must
    // not contain quotes or backslashes.
    for (const CarSpec& c : cars) names += std::string(names.empty() ? "" : ", ") + "\"" + c.name + "\"";
    // Removed first, so that a call without the asset does not find the file of an earlier call.
    std::filesystem::remove(bundle / "collection.json");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the root switches to the bundle.
    if (withAsset) std::ofstream(bundle / "collection.json") << R"({"type": "CarCollection", "Templates": [)" << names << "]}";
    engine::Resources::SetRoot(bundle.string());
    // Null when there is no collection or it is of another type; the cars are then still created,
    // but listed nowhere.
    auto* collection = dynamic_cast<CarCollection*>(Collection::Instance());
    for (const CarSpec& c : cars) {
      auto templ = std::make_unique<engine::GameObject>(c.name);
      ::Car& car = templ->AddComponent<::Car>();
      templ->AddComponent<CarScoring>().score = c.score;
      // Every car gets the same sprite, so tests tell authored pictures apart by name, such as
      // RacerPreview.
      templ->AddComponent<Collectible>(
          c.type, std::make_shared<Picture>(std::string(c.name) + "Preview", engine::Sprite{"icons", "car"}));
      if (collection) collection->Templates.push_back(&car);
      // Moving the unique_ptr leaves the object where it is, so the address given to the
      // collection stays valid.
      templates.push_back(std::move(templ));
    }
  }

  void BuildScreen() {
    panel = &MakePanel<CollectionPanel>("CollectionPanel");
    engine::GameObject& content = panel->Content()->gameObject();
    featured = &Element(content, "Featured");
    engine::GameObject& scoreObject = content.AddChild("Score");
    scoreLabel = &AddLabel(scoreObject.AddChild("Value"), "{0} points");
    scoreObject.AddComponent<CollectionElementScoreDisplay>();
    engine::GameObject& tabRow = content.AddChild("Tabs");
    auto& group = tabRow.AddComponent<engine::ToggleGroup>();
    // This order fixes the indexes the tests use: 0 is Currency, 1 RewardProgress and 2 None, in
    // `tabs`, `sections` and `sectionSlots` alike.
    for (CollectibleType type : {CollectibleType::Currency, CollectibleType::RewardProgress, CollectibleType::None}) {
      engine::GameObject& tab = tabRow.AddChild(std::string("Tab") + std::string(ToString(type)));
      engine::Toggle& toggle = tab.AddComponent<engine::Toggle>();
      toggle.SetGroup(&group);
      tab.AddComponent<CollectionTab>().SetType(type);
      tabs.push_back(&toggle);
      engine::GameObject& object = content.AddChild(std::string("Section") + std::string(ToString(type)));
      std::vector<CollectionElement*> slots;
      for (int i = 0; i < kSlots; ++i) slots.push_back(&Element(object, "Slot" + std::to_string(i), true));
      auto& section = object.AddComponent<CollectionSection>();
      section.SetType(type);
      section.SetTitleText(&AddLabel(object.AddChild("Title"), ""));
      section.SetElements(slots);
      sections.push_back(&section);
      sectionSlots.push_back(slots);
    }
    panel->SetSections(sections);
    panel->SetFeaturedElement(featured);

    engine::GameObject& buy = content.AddChild("UnlockButton");
    unlockButton = &buy.AddComponent<engine::Button>();
    priceLabel = &AddLabel(buy.AddChild("Price"), "{0} coins");
    overlay = &buy.AddChild("Inactive");
    unlock = &buy.AddComponent<UnlockRandomCollectibleButton>();
    unlock->SetCurrencyCostLabel(priceLabel);
    unlock->SetInactiveOverlay(overlay);
    blocker = &content.AddChild("InputBlocker").AddComponent<engine::Image>();
    // Starts off, so a test that finds it enabled knows the purchase did it.
    blocker->SetEnabled(false);
    unlock->SetInputBlocker(blocker);

    toast = &MakePanel<CollectibleUnlockedToast>("Toast");
    toastPicture = &PictureOn(toast->Content()->gameObject().AddChild("Picture"));
    toast->SetPreviewImage(toastPicture);
  }

  // Wakes the scene and runs its first frame: the panels hide themselves.
  void Begin() {
    Wake();
    Tick(1.0f / 60);
    // Drops what waking recorded, so a test starts with an empty event record.
    events.Take();
  }
  void Open() {
    CollectionPanelRequested().Invoke();
    Tick(0.4f);
  }
  // Frames of the game loop, on the headless frame time.
  void Tick(float seconds) {
    // A span is rounded up to whole frames: 0.25 s runs 15 frames, 0.01 s runs one. The small
    // margin keeps rounding in the sum from adding an extra frame to a short span.
    for (float t = 0; t < seconds - 1e-6f; t += 1.0f / 60) loop.Tick(1.0 / 60);
  }

  // Looks through the templates and not the scene, so it finds a car even when no slot shows it;
  // an unknown name gives null.
  Collectible* CarNamed(const char* name) const {
    for (const auto& t : templates)
      if (t->Name() == name) return t->GetComponent<Collectible>();
    return nullptr;
  }
  static bool Owned(const char* id) { return GameState::Default().Get<CollectionSavable>().IsUnlocked(id); }
  static void Own(const char* id) { GameState::Default().Get<CollectionSavable>().Unlock(id); }
  // Counts the parents too: a slot in a hidden section is not shown. LockShown reads only the
  // icon's own flag.
  static bool Shown(const CollectionElement& e) { return e.gameObject().ActiveInHierarchy(); }
  static bool LockShown(const CollectionElement& e) { return e.gameObject().FindChild("Lock")->ActiveSelf(); }
  static engine::Color Tint(const CollectionElement& e) {
    return e.gameObject().FindChild("Picture")->GetComponent<engine::Image>()->GetColor();
  }
  static bool Bordered(const CollectionElement& e) {
    return e.gameObject().FindChild("Border")->GetComponent<engine::Image>()->Enabled();
  }
  // The cars the slots of a section show, in slot order.
  std::vector<std::string> SlotCars(size_t section) const {
    std::vector<std::string> out;
    for (CollectionElement* e : sectionSlots[section])
      if (Shown(*e) && e->GetCollectible()) out.push_back(e->GetCollectible()->UniqueId());
    return out;
  }
  std::string FeaturedCar() const {
    const Collectible* c = featured->GetCollectible();
    // A hidden card gives an empty string even if it still holds a car.
    return Shown(*featured) && c ? c->UniqueId() : "";
  }

  engine::Loop loop{scene};
  std::filesystem::path bundle;
  std::string previousRoot;
  std::vector<std::unique_ptr<engine::GameObject>> templates;
  CollectionPanel* panel = nullptr;
  CollectionElement* featured = nullptr;
  engine::Text* scoreLabel = nullptr;
  std::vector<engine::Toggle*> tabs;
  std::vector<CollectionSection*> sections;
  std::vector<std::vector<CollectionElement*>> sectionSlots;
  engine::Button* unlockButton = nullptr;
  engine::Text* priceLabel = nullptr;
  engine::GameObject* overlay = nullptr;
  UnlockRandomCollectibleButton* unlock = nullptr;
  engine::Image* blocker = nullptr;
  CollectibleUnlockedToast* toast = nullptr;
  PreviewImage* toastPicture = nullptr;
  // Every featuring, by car id; "" when nothing is featured.
  std::vector<std::string> featuredLog;
  // Declared last and so destroyed first among the members: the callback writes to featuredLog,
  // which must outlive it.
  Ondrel::Subscription featuring = CollectionElementFeatured::Subscribe([this](const CollectionElementFeatured& e) {
    featuredLog.push_back(e.Collectible ? e.Collectible->UniqueId() : "");
  });

 private:
  static PreviewImage& PictureOn(engine::GameObject& object) {
    object.AddComponent<engine::Image>();
    return object.AddComponent<PreviewImage>();
  }
  CollectionElement& Element(engine::GameObject& parent, const std::string& name, bool withBorder = false) {
    engine::GameObject& object = parent.AddChild(name);
    auto& element = object.AddComponent<CollectionElement>();
    element.SetPreviewImage(&PictureOn(object.AddChild("Picture")));
    element.SetLockIcon(&object.AddChild("Lock"));
    element.SetLockedColor(kLocked);
    // Without a border the element gets no border object, so Bordered may be asked of the section
    // slots but not of the featured card.
    if (withBorder) element.SetFeaturedBorder(&object.AddChild("Border").AddComponent<engine::Image>());
    return element;
  }
};
