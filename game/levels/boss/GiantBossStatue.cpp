/*
 * Builds the breakable enemy statue in code and registers it as a template. The root gets a Statue
 * unit, a collider and the intact drawing; three children, made inactive, hold the cracked stone
 * with its chunks, a particle blast and the giant's figure. They stay hidden until activated, so a
 * new statue shows only intact stone. The break is a single clip, started by a trigger, in which
 * the cracked drawing shakes and then gives way to flying chunks.
 */
#include "game/levels/boss/GiantBossStatue.h"

#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonLoader.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Animator.h"
#include "game/battle/art/BattleArt.h"
#include "game/units/Statue.h"

namespace veloria {

namespace {

using engine::Color;
using engine::Vec2;

const Color STONE{0.55f, 0.53f, 0.52f};
const Color STONE_DARK{0.36f, 0.34f, 0.34f};
const Color CRACK{0.95f, 0.45f, 0.15f};
const Color OUTLINE{0.16f, 0.15f, 0.14f};
// How long the stone shakes before it bursts, and how long the pieces fly.
constexpr float SHAKE_SECONDS = 5.3f;
// Together with the shake this makes a clip of 6.3 s. The marks at 5.3 s and 6.3 s equal
// EXPLOSION_DELAY and RELEASE_DELAY in GiantBossLevel, so a change on one side must be made on the
// other too.
constexpr float BURST_SECONDS = 1.0f;
constexpr int CHUNKS = 7;

// Adds a child with an empty drawing for the caller to fill. The order decides what covers what on
// the stage: intact stone 0, cracked stone 1, chunks 2, and the blast, built apart, 5.
engine::ShapeRenderer& Art(engine::SceneObject& parent, const char* name, int order) {
  engine::SceneObject& o = parent.world().CreateObject(name, &parent);
  auto& r = o.AddComponent<engine::ShapeRenderer>();
  r.SetSortingLayer("Stage");
  r.sortingOrder = order;
  return r;
}

// The statue with glowing cracks that widen as the giant pushes from inside.
void DrawCrackedStatue(engine::ShapeList& s) {
  art::DrawStatue(s, art::SideColors::Enemy(), false);
  const Vec2 cracks[][4] = {{{-0.1f, 3.6f}, {0.15f, 3.0f}, {-0.2f, 2.4f}, {0.1f, 1.7f}},
                            {{0.5f, 2.8f}, {0.2f, 2.2f}, {0.45f, 1.5f}, {0.2f, 0.7f}},
                            {{-0.6f, 2.5f}, {-0.3f, 1.9f}, {-0.55f, 1.2f}, {-0.2f, 0.4f}},
                            {{-0.9f, -0.1f}, {-0.3f, 0.1f}, {0.3f, -0.2f}, {0.9f, 0.05f}}};
  for (const auto& c : cracks)
    for (int i = 0; i < 3; ++i) s.Line(c[i], c[i + 1], 0.07f, CRACK);
}

// One stone chunk, a rough pentagon about `r` across.
void DrawChunk(engine::ShapeList& s, float r, int seed) {
  // The seed gives fixed variety instead of chance: chunk 4 has 4 % 3 = 1, so k is 0.85, and its
  // even seed takes the dark stone.
  const float k = 0.75f + 0.1f * static_cast<float>(seed % 3);
  const Vec2 points[] = {{-r, -0.6f * r}, {0.2f * r, -r}, {r, -0.3f * r}, {0.7f * r, k * r}, {-0.5f * r, r}};
  s.Polygon(points, 5, seed % 2 ? STONE : STONE_DARK, 0.04f, OUTLINE);
}

void AddActiveTrack(engine::AnimationClip& clip, const std::string& path, std::vector<std::pair<float, bool>> keys) {
  engine::AnimationTrack t{path, engine::AnimProperty::ACTIVE, {}};
  for (auto [time, on] : keys) t.keys.push_back({time, {on ? 1.0f : 0.0f, 0, 0, 0}});
  clip.tracks.push_back(std::move(t));
}

// The clip addresses the pieces by name, so the names given to Art and to the tracks must stay the
// same.
void BuildBreakApart(engine::SceneObject& root) {
  engine::SceneObject& breakApart = root.world().CreateObject("BreakApart", &root);
  DrawCrackedStatue(Art(breakApart, "Cracked", 1).shapes);
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "BreakApart";
  clip->length = SHAKE_SECONDS + BURST_SECONDS;
  // The stone trembles harder and harder, then is gone in the burst.
  std::vector<std::pair<float, Vec2>> shake{{0, {0, 0}}};
  for (int i = 1; i * 0.1f < SHAKE_SECONDS; ++i) {
    // A key every 0.1 s swaps the side in x and cycles y through three heights. At i = 26, 2.6 s
    // in, strength is 0.02 + 0.1 * 0.49 = 0.069, giving x = -0.069 and y = 0.021.
    const float strength = 0.02f + 0.1f * (i * 0.1f / SHAKE_SECONDS);
    shake.push_back({i * 0.1f, {i % 2 ? strength : -strength, (i % 3 - 1) * strength * 0.3f}});
  }
  clip->Position(shake, "Cracked");
  AddActiveTrack(*clip, "Cracked", {{0, true}, {SHAKE_SECONDS, false}});
  for (int i = 0; i < CHUNKS; ++i) {
    const std::string name = "Chunk" + std::to_string(i);
    engine::ShapeRenderer& chunk = Art(breakApart, name.c_str(), 2);
    DrawChunk(chunk.shapes, 0.25f + 0.06f * static_cast<float>(i % 3), i);
    // Spreads the chunks from left to right: 0 gives -1, 3 gives 0 and 6 gives 1. CHUNKS must stay
    // above 1, or this divides by zero.
    const float side = static_cast<float>(i) / (CHUNKS - 1) * 2 - 1;  // -1 .. 1
    const Vec2 rest{side * 0.7f, 0.4f + 0.5f * static_cast<float>(i)};
    const Vec2 flung{side * 3.2f + 0.4f, -0.7f + 0.15f * static_cast<float>(i % 3)};
    // High point of the flight, halfway across and 1.5 above the start. Chunk 6 goes from (0.7,
    // 3.4) over (2.15, 4.9) to (3.6, -0.7), at 5.3, 5.7 and 6.3 s.
    const Vec2 top{(rest.x + flung.x) / 2, rest.y + 1.5f};
    chunk.object().SetLocalPosition({rest.x, rest.y, 0});
    clip->Position({{SHAKE_SECONDS, rest}, {SHAKE_SECONDS + BURST_SECONDS * 0.4f, top}, {SHAKE_SECONDS + BURST_SECONDS, flung}},
                   name);
    clip->Rotation({{SHAKE_SECONDS, 0}, {SHAKE_SECONDS + BURST_SECONDS, side * 240 + 60}}, name);
    // Switches on at the very time the cracked stone switches off, so the swap shows no gap.
    AddActiveTrack(*clip, name, {{0, false}, {SHAKE_SECONDS, true}});
  }
  auto& animator = breakApart.AddComponent<engine::Animator>();
  animator.AddState("Intact");
  animator.AddState("BreakApart", clip);
  animator.defaultState = "Intact";
  animator.AddTriggerTransition("BreakApart", "BreakApart");
  breakApart.SetActive(false);
}

void BuildExplosion(engine::SceneObject& root) {
  engine::SceneObject& blast = root.world().CreateObject("Explosion", &root);
  blast.SetLocalPosition({0, 1.8f, 0});
  auto& ps = blast.AddComponent<engine::ParticleSystem>();
  ps.SetSortingLayer("Stage");
  ps.sortingOrder = 5;
  engine::ParticleSettings& p = ps.settings;
  p.maxParticles = 160;
  p.lifetime = {0.8f, 1.8f};
  p.speed = {2.5f, 7.5f};
  p.direction = 90;
  p.spread = 300;
  p.emitExtents = {0.9f, 1.8f};
  p.gravity = 5;
  p.drag = 0.8f;
  p.startSize = {0.12f, 0.32f};
  p.endSize = 0.4f;
  p.startColor = {1.0f, 0.7f, 0.3f, 1};
  p.endColor = {0.35f, 0.32f, 0.3f, 0};
  blast.SetActive(false);
}

// The giant inside: a figure only (the boss itself is built when it steps out).
void BuildInnerGiant(engine::SceneObject& root) {
  std::string error;
  auto& library = engine::SkeletonLibrary::Global();
  auto data = library.Get("humanoid", &error);
  // Without the skeleton the statue is still built, but it has no "Giant" child, so code that
  // looks for the child must allow for its absence.
  if (!data) {
    engine::Log::Error("giant boss statue: " + error);
    return;
  }
  engine::SceneObject& inside = root.world().CreateObject("Giant", &root);
  inside.SetLocalScale(2.6f);
  auto& figure = engine::SkeletonAnimation::AddTo(inside, data, library.FindPalette("enemy"));
  figure.skeleton().SetSkin("GiantEnemy");
  figure.skeleton().SetToSetupPose();
  // The attack plays once; the stomp queued behind it then loops.
  figure.state().SetAnimation(0, "Giant-Attack2", false);
  figure.state().AddAnimation(0, "Giant-Stomp", true);
  if (auto* r = inside.GetComponent<engine::SkeletonRenderer>()) r->SetSortingLayer("Stage");
  inside.SetActive(false);
}

}  // namespace

void RegisterGiantBossStatue(engine::TemplateRegistry& registry) {
  registry.Register("Statues/GiantBossStatue", [](engine::SceneObject& root) {
    Statue& unit = root.AddComponent<Statue>();
    unit.type = unit.prefabType = Unit::STATUE;
    unit.population = 0;
    unit.maxHealth = unit.health = 1000;
    unit.formationGroup = Formation::MINERS;
    root.AddComponent<engine::BoxCollider>(Vec2{2.2f, 4.4f}, Vec2{0, 1.5f});
    // The intact stone comes first: the statue takes its first renderer as its look.
    engine::ShapeRenderer& mesh = Art(root, "Renderer", 0);
    art::DrawStatue(mesh.shapes, art::SideColors::Enemy(), false);
    unit.renderer = &mesh;
    BuildBreakApart(root);
    BuildExplosion(root);
    BuildInnerGiant(root);
  });
}

}  // namespace veloria
