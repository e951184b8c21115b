/*
 * Assembles a ladder card from child nodes and gives it an animator whose states are built here in
 * code. The clips find their targets by the child names "Glow", "Profile" and "Cross", so those
 * names tie Build, the clips and Clear together. A caller builds the card once, then for each fill
 * calls Clear, sets the picture and name, and fires triggers. Some states leave their last pose
 * standing on purpose, which is why Clear has to restore it.
 */
#include "game/screens/tournament/TournamentCard.h"

#include <cmath>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

namespace {

const Color CARD{0.16f, 0.13f, 0.10f, 0.95f};
const Color CROSS{0.85f, 0.12f, 0.10f, 0.95f};
const Color GLOW{1.0f, 0.86f, 0.35f, 1};

engine::SpriteRef Cross() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  s->shapes.Line({15, 15}, {85, 85}, 12, CROSS);
  s->shapes.Line({85, 15}, {15, 85}, 12, CROSS);
  return s;
}

// Ten corners 36 degrees apart, starting straight up, alternate between radius 1 and 0.42. Corner
// 0 lies at about (0, 1) and corner 1, at 126 degrees, at about (-0.25, 0.34), which makes a
// five-pointed star.
engine::SpriteRef Star() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {-1, -1, 2, 2};
  Vec2 pts[10];
  for (int i = 0; i < 10; ++i) {
    const float a = 1.5708f + 3.14159f * static_cast<float>(i) / 5;
    const float r = i % 2 ? 0.42f : 1.0f;
    pts[i] = {r * std::cos(a), r * std::sin(a)};
  }
  s->shapes.Polygon(pts, 10, GLOW, 0.08f, {0.55f, 0.35f, 0.05f, 1});
  return s;
}

using Clip = std::shared_ptr<engine::AnimationClip>;

Clip MakeClip(const char* name, float length, bool loop = false) {
  auto c = std::make_shared<engine::AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  return c;
}

}  // namespace

TournamentCard& TournamentCard::Build(SceneObject& parent, const std::string& name, Vec2 position) {
  SceneObject& o = Node(parent, name, {0.5f, 0.5f}, position, SIZE);
  auto& card = o.AddComponent<TournamentCard>();
  // The -10 here goes with the 20 added to the plate's width and height below, a rim of 10 on each
  // side; change them together.
  SceneObject& glow = Stretched(o, "Glow", -10);
  Picture(glow, Plate({SIZE.x + 20, SIZE.y + 20}, {1, 0.85f, 0.3f, 0.35f}, GLOW, 5)).raycastTarget = false;
  // Hidden from the start, since "Idle" has no clip that would do it.
  glow.GetComponent<engine::RectTransform>()->alpha = 0;
  Picture(o, Plate(SIZE, CARD, colors::PANEL_EDGE, 3)).raycastTarget = false;
  SceneObject& profile = Node(o, "Profile", {0.5f, 1}, {0, -62}, {112, 112});
  // No picture yet; the ladder sets the sprite when it fills the card.
  card.profileImage = &Picture(profile, nullptr);
  card.profileImage->raycastTarget = false;
  card.profileImage->preserveAspect = true;
  card.nameText = &Label(Node(o, "Name", {0.5f, 0}, {0, 26}, {144, 44}), 22);
  card.nameText->outline = 2;
  SceneObject& cross = Node(o, "Cross", {0.5f, 0.5f}, {0, 14}, {120, 120});
  Picture(cross, Cross()).raycastTarget = false;
  cross.GetComponent<engine::RectTransform>()->alpha = 0;
  card.star = &Node(o, "Star", {1, 1}, {-8, -8}, {44, 44});
  Picture(*card.star, Star()).raycastTarget = false;

  auto& animator = o.AddComponent<engine::Animator>();
  // The animations run on unscaled time, so a stopped or slowed game clock does not hold them up.
  animator.unscaledTime = true;
  animator.AddState("Idle");
  // The entrant of a round just reached comes out of the dark.
  Clip reveal = MakeClip("ToBeRevealed", 0.7f);
  // A track that names a child moves that child; one without a name, as in "Highlight", moves the
  // whole card.
  reveal->Alpha({{0, 0}, {0.7f, 1}}, "Profile").Scale({{0, 0.4f}, {0.5f, 1.15f}, {0.7f, 1}}, "Profile");
  animator.AddState("ToBeRevealed", reveal).next = "Idle";
  // With length 0 this is a pose, not a movement: the cross is there at once and the portrait
  // dimmed.
  Clip out = MakeClip("AlreadyEliminated", 0);
  out->Alpha({{0, 0.85f}}, "Cross").Alpha({{0, 0.45f}}, "Profile");
  animator.AddState("AlreadyEliminated", out);
  Clip highlight = MakeClip("Highlight", 1.2f, true);
  highlight->Alpha({{0, 0.2f}, {0.6f, 1}, {1.2f, 0.2f}}, "Glow").Scale({{0, 1}, {0.6f, 1.06f}, {1.2f, 1}});
  animator.AddState("Highlight", highlight);
  Clip progress = MakeClip("Progress", 0.6f);
  // The glow ends at 0, so the return to "Idle" leaves no light behind.
  progress->Scale({{0, 1}, {0.3f, 1.25f}, {0.6f, 1}}).Alpha({{0, 1}, {0.3f, 1}, {0.6f, 0}}, "Glow");
  animator.AddState("Progress", progress).next = "Idle";
  Clip eliminated = MakeClip("Eliminated", 0.5f);
  eliminated->Alpha({{0, 0}, {0.5f, 0.85f}}, "Cross")
      .Scale({{0, 2.2f}, {0.5f, 1}}, "Cross")
      .Alpha({{0, 1}, {0.5f, 0.45f}}, "Profile");
  // No next state is given, so the card stays crossed out until Clear.
  animator.AddState("Eliminated", eliminated);
  // Each trigger leads to the state of the same name, so a new entry in TRIGGERS needs a state
  // added above.
  for (const char* t : TRIGGERS) animator.AddTriggerTransition(t, t);
  animator.defaultState = "Idle";
  card.animator = &animator;
  return card;
}

void TournamentCard::SetTrigger(const std::string& trigger) {
  // Recorded even when there is no animator.
  triggered.push_back(trigger);
  if (animator) animator->SetTrigger(trigger);
}

void TournamentCard::Clear() {
  triggered.clear();
  if (!animator) return;
  // Pending triggers are dropped first; one left over could otherwise pull the card out of "Idle"
  // again.
  for (const char* t : TRIGGERS) animator->ResetTrigger(t);
  animator->Play("Idle");
  // The states that leave their marks behind are undone by hand: "Idle" has no clip.
  if (SceneObject* cross = object().FindChild("Cross")) cross->GetComponent<engine::RectTransform>()->alpha = 0;
  if (SceneObject* glow = object().FindChild("Glow")) glow->GetComponent<engine::RectTransform>()->alpha = 0;
  if (SceneObject* profile = object().FindChild("Profile")) {
    profile->GetComponent<engine::RectTransform>()->alpha = 1;
    profile->SetLocalScale(1);
  }
  object().SetLocalScale(1);
}

}  // namespace veloria
