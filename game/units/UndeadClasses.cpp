#include "game/units/UndeadClasses.h"

#include "engine/core/Clock.h"
#include "engine/core/ContentFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Lightning.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "game/units/EffectTemplates.h"
#include "game/units/Zombie.h"

namespace veloria {

using engine::Color;
using engine::ContentReader;

namespace {

Color ReadColor(ContentReader& r, const std::string& field, Color c) { return EffectTemplates::ReadColor(r, field, c); }

// A pooled effect that plays once and goes back to its pool after `lifetime` seconds. The pool
// places it after activating it, so the burst waits for the next frame to start where it is.
class OneShotEffect : public engine::Component {
 public:
  float lifetime = 1.5f;
  int particles = 30;
  engine::ParticleSystem* burst = nullptr;
  engine::ShapeRenderer* mound = nullptr;
  float age = 0;

  void OnEnable() override {
    CancelTimers();
    age = 0;
    // A spare instance made by the pool is enabled once at creation and put away at once; what it
    // emitted then (at the template's place) must not show up on its first real use.
    if (burst) burst->Clear();
    Invoke(0, [this] {
      if (burst) burst->Emit(particles, object().position());
    });
    Invoke(lifetime, [this] { object().SetActive(false); });
  }
  // Timers run whether or not the object is active: the burst belongs to one use only.
  void OnDisable() override { CancelTimers(); }
  void OnFrame() override {
    age += engine::Clock::Delta();
    // The broken earth sinks back as the dust settles.
    if (mound) {
      const float f = lifetime > 0 ? engine::Clamp01(age / lifetime) : 1;
      mound->color = {1, 1, 1, 1 - f};
    }
  }
};

void BuildDirtRise(engine::SceneObject& o, ContentReader& r) {
  auto& dirt = o.AddComponent<engine::ParticleSystem>();
  dirt.SetSortingLayer("Stage");
  dirt.settings.direction = 90;
  dirt.settings.spread = r.Float("spread", 70);
  dirt.settings.speed = {1.0f, r.Float("speed", 3.2f)};
  dirt.settings.gravity = r.Float("gravity", 7);
  dirt.settings.lifetime = {0.4f, r.Float("lifetime", 1.0f)};
  dirt.settings.emitExtents = {r.Float("width", 0.5f), 0.04f};
  dirt.settings.startSize = {0.05f, r.Float("size", 0.14f)};
  dirt.settings.endSize = 0.6f;
  dirt.settings.startColor = ReadColor(r, "color", {0.36f, 0.27f, 0.17f, 1});
  dirt.settings.endColor = {dirt.settings.startColor.r, dirt.settings.startColor.g, dirt.settings.startColor.b, 0};
  engine::SceneObject& hole = o.world().CreateObject("Mound", &o);
  auto& mound = hole.AddComponent<engine::ShapeRenderer>();
  mound.SetSortingLayer("Stage");
  const Color soil = ReadColor(r, "moundColor", {0.25f, 0.18f, 0.11f, 1});
  engine::Vec2 heap[8] = {{-0.55f, 0}, {-0.4f, 0.08f}, {-0.15f, 0.13f}, {0.15f, 0.12f}, {0.42f, 0.07f}, {0.55f, 0}, {0.3f, -0.06f}, {-0.3f, -0.06f}};
  mound.shapes.Polygon(heap, 8, soil);
  mound.shapes.Circle({-0.35f, 0.05f}, 0.09f, soil);
  mound.shapes.Circle({0.3f, 0.06f}, 0.11f, soil);
  auto& effect = o.AddComponent<OneShotEffect>();
  effect.burst = &dirt;
  effect.mound = &mound;
  effect.particles = r.Int("count", effect.particles);
  effect.lifetime = r.Float("lifetime", 1.0f) + 0.6f;
  if (effect.particles < 1) r.Fail("count", "must be at least 1");
}

void BuildLightning(engine::SceneObject& o, ContentReader& r) {
  auto& bolt = o.AddComponent<engine::Lightning>();
  bolt.SetSortingLayer("Stage");
  bolt.sortingOrder = r.Int("sortingOrder", -250);  // in front of the sky, behind the hills
  bolt.segments = r.Int("segments", bolt.segments);
  bolt.jitter = r.Float("jitter", bolt.jitter);
  bolt.fadeSeconds = r.Float("fadeSeconds", bolt.fadeSeconds);
  bolt.coreColor = ReadColor(r, "coreColor", bolt.coreColor);
  bolt.glowColor = ReadColor(r, "glowColor", bolt.glowColor);
  if (bolt.segments < 2) r.Fail("segments", "must be at least 2");
  if (bolt.fadeSeconds <= 0) r.Fail("fadeSeconds", "must be positive");
  auto& effect = o.AddComponent<OneShotEffect>();
  effect.particles = 0;
  effect.lifetime = bolt.fadeSeconds + 0.2f;
}

}  // namespace

void RegisterUndeadClasses() {
  Zombie::RegisterClass();
  EffectTemplates::RegisterClass("DirtRise", BuildDirtRise);
  EffectTemplates::RegisterClass("Lightning", BuildLightning);
}

// Content files name these classes: a program that links this file has them before its first load.
[[maybe_unused]] const bool undeadClassesAtStartUp = [] {
  RegisterUndeadClasses();
  return true;
}();

}  // namespace veloria
