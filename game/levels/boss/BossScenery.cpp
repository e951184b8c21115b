/*
 * Builds the boss fight's extra scenery in code, with no prefab behind it. Each effect is a child
 * object kept inactive under a holder, and the holder's animator switches it on when its trigger
 * is set. The tap prompt has no animator: it is returned inactive, and the caller shows and hides
 * it.
 */
#include "game/levels/boss/BossScenery.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

namespace {

// An animator whose `trigger` switches its one child on for good.
void AddSwitch(engine::SceneObject& holder, engine::SceneObject& child, const std::string& trigger) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = trigger;
  // The track finds its target by the child's name, so the child must be named before this call
  // and keep that name.
  engine::AnimationTrack on{child.name(), engine::AnimProperty::ACTIVE, {}};
  // A single key at time 0 sets the active flag to 1. No transition leads back to "Calm", so the
  // child stays on.
  on.keys.push_back({0, {1, 0, 0, 0}});
  clip->tracks.push_back(std::move(on));
  auto& animator = holder.AddComponent<engine::Animator>();
  animator.AddState("Calm");
  animator.AddState(trigger, clip);
  animator.defaultState = "Calm";
  animator.AddTriggerTransition(trigger, trigger);
  // Hidden until the trigger fires. For a particle system with emitOnEnable this also holds back
  // the emission until then.
  child.SetActive(false);
}

}  // namespace

void AddEndBossEffects(engine::SceneObject* middleground, engine::SceneObject* background) {
  if (middleground) {
    engine::SceneObject& holder = middleground->world().CreateObject("EndBossParticles", middleground);
    engine::SceneObject& embers = holder.world().CreateObject("Embers", &holder);
    // Along the whole strip of hills, rising slowly.
    embers.SetLocalPosition({14, -2.0f, 0});
    auto& ps = embers.AddComponent<engine::ParticleSystem>();
    ps.SetSortingLayer("Stage");
    ps.sortingOrder = -150;
    engine::ParticleSettings& p = ps.settings;
    // At 60 a second and lives of 2.5 to 4.5 seconds, about 60 * 3.5 = 210 embers are alive at
    // once, which stays under this cap.
    p.maxParticles = 260;
    p.emissionRate = 60;
    p.emitOnEnable = true;
    p.lifetime = {2.5f, 4.5f};
    p.speed = {0.4f, 1.1f};
    p.direction = 90;
    p.spread = 50;
    p.emitExtents = {26, 0.6f};
    p.startSize = {0.06f, 0.14f};
    p.endSize = 0.3f;
    p.startColor = {1.0f, 0.55f, 0.2f, 0.95f};
    p.endColor = {0.9f, 0.2f, 0.1f, 0};
    AddSwitch(holder, embers, "EndBossParticles");
  }
  if (background) {
    engine::SceneObject& holder = background->world().CreateObject("EndBossParticles2", background);
    engine::SceneObject& glow = holder.world().CreateObject("Glow", &holder);
    auto& r = glow.AddComponent<engine::ShapeRenderer>();
    r.SetSortingLayer("Stage");
    r.sortingOrder = -250;  // over the sky, behind the hills
    r.shapes.Gradient({-20, -6}, {20, 2.5f}, {0.55f, 0.08f, 0.05f, 0}, {0.85f, 0.22f, 0.08f, 0.55f});
    AddSwitch(holder, glow, "EndBossParticles2");
  }
}

engine::SceneObject& MakeTapPrompt(engine::World& world) {
  using namespace screens;
  SceneObject& root = ScreenRoot(world, "BossTapPrompt", 40, false);
  SceneObject& plate = Panel(root, "Plate", {760, 110}, {0, -380});
  TermLabel(plate, "Text", "boss_tap_prompt", fonts::HEADING, colors::GOLD_TEXT);
  root.SetActive(false);
  return root;
}

}  // namespace veloria
