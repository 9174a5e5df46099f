/*
 * Builds the short pop-ups shown over the road: two with emotes and three with messages. The
 * templates stack up: Pop makes the object and sets the timings, and Message and Emote add a label
 * or an icon to it. All five hang under one "Feedback" object and read their settings from the
 * "feedback" layout.
 */
#include "effects/feedback/feedback_messages.hpp"
#include "ui/layout/interface_builder.hpp"
#include "ui/layout/layout_parts.hpp"

namespace F = UiFactory;

namespace {
std::vector<engine::Sprite> Sprites(const std::vector<std::string>& names) {
  std::vector<engine::Sprite> sprites;
  // An empty name still yields an empty sprite, so positions are kept: "a", "", "b" gives three
  // sprites with the second one blank, not two.
  for (const std::string& name : names)
    sprites.push_back(name.empty() ? engine::Sprite{} : engine::Sprite{"icons", name});
  return sprites;
}

template <class P>
P& Pop(engine::GameObject& parent, const UiLayout& layout) {
  // The object takes the name of its layout entry, so renaming the entry renames the object.
  engine::GameObject& holder = F::Fill(parent, layout.Name());
  P& pop = holder.AddComponent<P>();
  // The second arguments apply when the entry does not give a value.
  pop.SetShowDuration(layout.Number("showDuration", 0.25f));
  pop.SetHideDuration(layout.Number("hideDuration", 0.75f));
  pop.SetReducedDrift(layout.Number("reducedMotionDrift", 0.25f));
  return pop;
}

template <class P>
void Message(engine::GameObject& parent, const UiLayout& layout) {
  P& pop = Pop<P>(parent, layout);
  F::LabelRect(pop.gameObject(), layout["Text"], "", false);
}

template <class P>
P& Emote(engine::GameObject& parent, const UiLayout& layout) {
  // The icon drawn here is only a starting picture; the returned pop-up lets the caller set the
  // sprites of its own type.
  P& pop = Pop<P>(parent, layout);
  F::IconRect(pop.gameObject(), layout["Emote"], "smile");
  return pop;
}
}  // namespace

void LayoutParts::BuildFeedback(engine::GameObject& canvas, const UiLook& look) {
  const UiLayout layout = look.Screen("feedback");
  engine::GameObject& root = F::Fill(canvas, "Feedback");
  Emote<ScoringEmotes>(root, layout["ScoringEmotes"])
      .SetScoringTierSprites(Sprites(layout["ScoringEmotes"].Words("sprites")));
  Emote<SteeringEmotes>(root, layout["SteeringEmotes"])
      .SetSprites(Sprites(layout["SteeringEmotes"].Words("normal")),
                  Sprites(layout["SteeringEmotes"].Words("closeCall")));
  Message<ScoreFeedbackMessage>(root, layout["ScoreMessage"]);
  Message<PassFeedbackMessage>(root, layout["PassMessage"]);
  Message<CloseCallFeedbackMessage>(root, layout["CloseCallMessage"]);
}
