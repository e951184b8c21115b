/*
 * Registers the special unit classes and the builders that turn an effect's content fields into
 * components. Each builder gets a scene object and a reader, attaches renderers, bodies or
 * particles with partly fixed, partly content-driven settings, and adds the behaviour component
 * that uses them. SpellFlash is the one behaviour defined here: it redraws itself from its age and
 * then deactivates its object. Registration runs during static initialisation and can also be
 * requested by an explicit call.
 */
#include "game/units/SoldierClasses.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Clock.h"
#include "engine/core/ContentFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "game/units/ConversionChannel.h"
#include "game/units/EffectTemplates.h"
#include "game/units/Giant.h"
#include "game/units/GiantBoss.h"
#include "game/units/GroundSlam.h"
#include "game/units/Hexmar.h"
#include "game/units/Hoplan.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "game/units/Arrow.h"
#include "game/units/LazerBeam.h"
#include "game/units/Minion.h"
#include "game/units/Salvel.h"
#include "game/units/SpearUpgradePicker.h"

namespace veloria {

using engine::Color;
using engine::ContentReader;
using engine::Vec2;

namespace {

// An absent field keeps the caller's default whole, alpha included. A three-number array gets
// alpha 1 rather than the default's, so [1, 0, 0] over a default with alpha 0.9 comes out fully
// opaque.
Color ReadColor(ContentReader& r, const std::string& field, Color c) {
  if (!r.Has(field)) return c;
  auto items = r.Array(field);
  if (items.size() != 3 && items.size() != 4) r.Fail(field, "must be [r, g, b] or [r, g, b, a]");
  return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items.size() == 4 ? items[3].AsFloat() : 1.0f};
}

// A short drawn flash of a spell: a ring that opens, rays, a glow, a cross of light or a
// scorch mark on the ground; it fades out and returns to its pool.
class SpellFlash : public engine::Component {
 public:
  enum Style { RING, RAYS, GLOW, CROSS, SCORCH, SWIRL };
  Style style = RING;
  Color color{1, 1, 1, 1};
  float radius = 1;
  float lifetime = 0.6f;
  // Set by the builder to the ShapeRenderer on the same object; Draw does nothing while it is
  // null.
  engine::ShapeRenderer* renderer = nullptr;
  float age = 0;

  // Restarts the flash at each activation, which lets a pooled object be reused, and draws at once
  // so that shapes from its previous use do not linger until the next OnFrame.
  void OnEnable() override {
    age = 0;
    Draw();
  }
  void OnFrame() override {
    age += engine::Clock::Delta();
    if (age >= lifetime) {
      object().SetActive(false);
      return;
    }
    Draw();
  }

 private:
  void Draw() {
    if (!renderer) return;
    auto& s = renderer->shapes;
    s.Clear();
    // Progress from 0 to 1, which drives both growth and fade. A lifetime of zero or less counts
    // as finished, which avoids dividing by zero.
    const float f = lifetime > 0 ? std::fmin(age / lifetime, 1.0f) : 1;
    Color c = color;
    c.a *= 1 - f;
    const float pi = 3.14159265f;
    switch (style) {
      case RING:
        // The outline opens from 30% to 100% of the radius: with radius 2 it starts at 0.6 and
        // reaches 1.3 halfway. The fainter disc inside keeps half that size.
        s.Circle({0, 0.5f}, radius * (0.3f + 0.7f * f), {0, 0, 0, 0}, 0.08f * radius, c);
        s.Circle({0, 0.5f}, radius * 0.5f * (0.3f + 0.7f * f), {c.r, c.g, c.b, c.a * 0.35f});
        break;
      case RAYS:
        for (int i = 0; i < 10; ++i) {
          // Ten rays, 36 degrees apart, all turned by 0.2 radians. Their inner ends stay at 0.2 of
          // the radius while the outer ends run from 0.4 of it to the full radius.
          const float a = i * 2 * pi / 10 + 0.2f;
          const Vec2 from{std::cos(a) * radius * 0.2f, 0.5f + std::sin(a) * radius * 0.2f};
          const Vec2 to{std::cos(a) * radius * (0.4f + 0.6f * f), 0.5f + std::sin(a) * radius * (0.4f + 0.6f * f)};
          s.Line(from, to, 0.06f * radius, c);
        }
        s.Circle({0, 0.5f}, radius * 0.35f, {c.r, c.g, c.b, c.a * 0.5f});
        break;
      case GLOW:
        s.Circle({0, 0.4f}, radius * (0.6f + 0.4f * f), {c.r, c.g, c.b, c.a * 0.4f});
        s.Circle({0, 0.4f}, radius * (0.3f + 0.2f * f), c);
        break;
      case CROSS: {
        // Half the length of each arm, growing from half the radius to all of it.
        const float h = radius * (0.5f + 0.5f * f);
        s.Line({0, 0.5f - h}, {0, 0.5f + h}, 0.18f * radius, c);
        s.Line({-h, 0.5f}, {h, 0.5f}, 0.18f * radius, c);
        s.Circle({0, 0.5f}, radius * 0.8f, {0, 0, 0, 0}, 0.05f * radius, c);
        break;
      }
      case SCORCH: {
        Vec2 pts[16];
        for (int i = 0; i < 16; ++i) {
          const float a = i * 2 * pi / 16;
          pts[i] = {std::cos(a) * radius, std::sin(a) * radius * 0.22f};
        }
        // Takes color.a with a squared fade instead of the linear one already in c, so the mark
        // lingers: halfway through it keeps 75% of its alpha where c has 50%.
        s.Polygon(pts, 16, {c.r, c.g, c.b, color.a * (1 - f * f)});
        break;
      }
      case SWIRL:
        for (int i = 0; i < 3; ++i) {
          // Three dots, 120 degrees apart, make two full turns over the lifetime while their orbit
          // shrinks to 40% of the radius.
          const float a = f * 4 * pi + i * 2 * pi / 3;
          const float r = radius * (1 - 0.6f * f);
          s.Circle({std::cos(a) * r, 0.5f + std::sin(a) * r * 0.6f}, 0.12f * radius, c);
        }
        s.Circle({0, 0.5f}, radius * 0.4f * f, {c.r, c.g, c.b, c.a * 0.5f});
        break;
    }
  }
};

// A missing style means a ring. An unknown one is reported through Fail with the accepted names,
// so a new style needs a line here, an entry in that message and a case in Draw.
SpellFlash::Style ReadStyle(ContentReader& r) {
  const std::string s = r.String("style", "ring");
  if (s == "ring") return SpellFlash::RING;
  if (s == "rays") return SpellFlash::RAYS;
  if (s == "glow") return SpellFlash::GLOW;
  if (s == "cross") return SpellFlash::CROSS;
  if (s == "scorch") return SpellFlash::SCORCH;
  if (s == "swirl") return SpellFlash::SWIRL;
  r.Fail("style", "is not a flash style (ring, rays, glow, cross, scorch, swirl): \"" + s + "\"");
  return SpellFlash::RING;
}

// The spear in flight, drawn along +x: shaft, head and, for the better spears, a gilded head.
void DrawSpear(engine::ShapeList& s, bool gilded) {
  const Color wood{0.6f, 0.4f, 0.2f, 1}, outline{0.11f, 0.13f, 0.19f, 1};
  const Color metal = gilded ? Color{0.95f, 0.76f, 0.19f, 1} : Color{0.76f, 0.79f, 0.84f, 1};
  // The wider dark line goes first so that it shows along both edges of the wood drawn over it.
  s.Line({-0.75f, 0}, {0.55f, 0}, 0.07f, outline);
  s.Line({-0.75f, 0}, {0.55f, 0}, 0.045f, wood);
  const Vec2 head[3] = {{0.5f, -0.07f}, {0.8f, 0}, {0.5f, 0.07f}};
  s.Polygon(head, 3, metal, 0.02f, outline);
}

// Optional fields fall back to the component's own initial value or to a literal given here, so
// content needs to name only what differs.
void RegisterEffectClasses() {
  EffectTemplates::RegisterClass("SpellFlash", [](engine::SceneObject& o, ContentReader& r) {
    auto& art = o.AddComponent<engine::ShapeRenderer>();
    art.SetSortingLayer("Stage");
    art.sortingOrder = r.Int("sortingOrder", 5);
    auto& flash = o.AddComponent<SpellFlash>();
    flash.renderer = &art;
    flash.style = ReadStyle(r);
    flash.color = ReadColor(r, "color", flash.color);
    flash.radius = r.Float("radius", flash.radius);
    flash.lifetime = r.Float("lifetime", flash.lifetime);
    if (flash.lifetime <= 0) r.Fail("lifetime", "must be positive");
  });
  EffectTemplates::RegisterClass("Spear", [](engine::SceneObject& o, ContentReader& r) {
    // The projectile's parts as every arrow has them: a falling body and a trigger that meets
    // hit-boxes only.
    engine::BodyDef def;
    def.mass = 0.3f;
    def.gravityScale = 1;
    def.bullet = true;
    o.AddComponent<engine::Body>(def);
    auto& box = o.AddComponent<engine::BoxCollider>(Vec2{1.4f, 0.1f}, Vec2{0.2f, 0}, true);
    box.categoryBits = Arrow::PROJECTILE_CATEGORY;
    box.maskBits = Arrow::HITBOX_CATEGORY;
    auto& picker = o.AddComponent<SpearUpgradePicker>();
    const int models = r.Int("models", 4);
    if (models < 1) r.Fail("models", "must be at least 1");
    for (int i = 0; i < models; ++i) {
      engine::SceneObject& model = o.world().CreateObject("Spear" + std::to_string(i), &o);
      auto& art = model.AddComponent<engine::ShapeRenderer>();
      art.SetSortingLayer("Stage");
      // Models from index 2 up are gilded: with the default four, Spear0 and Spear1 have plain
      // heads, Spear2 and Spear3 gilded ones.
      DrawSpear(art.shapes, i >= 2);
      model.SetActive(i == 0);
      // The position in this list is the upgrade level that SetSpear compares against, so the
      // models must be added in level order. Until it is called, only the first is active.
      picker.spears.push_back(&model);
    }
    auto& arrow = o.AddComponent<Arrow>();
    arrow.projectileSpeed = r.Float("projectileSpeed", arrow.projectileSpeed);
    arrow.doesStickIn = r.Bool("doesStickIn", true);
    arrow.causesHeadShotAnimation = r.Bool("causesHeadShotAnimation", true);
    if (arrow.projectileSpeed <= 0) r.Fail("projectileSpeed", "must be positive");
  });
  EffectTemplates::RegisterClass("GroundSlam", [](engine::SceneObject& o, ContentReader& r) {
    auto& dust = o.AddComponent<engine::ParticleSystem>();
    dust.SetSortingLayer("Stage");
    dust.settings.direction = 90;
    dust.settings.spread = r.Float("spread", 150);
    // Content sets just the upper end of the speed, lifetime and size ranges. The lower ends are
    // fixed, so values should not go below 1.5, 0.4 and 0.12 respectively.
    dust.settings.speed = {1.5f, r.Float("speed", 4)};
    dust.settings.gravity = r.Float("gravity", 6);
    dust.settings.drag = 2;
    dust.settings.lifetime = {0.4f, r.Float("lifetime", 0.9f)};
    dust.settings.emitExtents = {r.Float("width", 0.8f), 0.05f};
    dust.settings.startSize = {0.12f, r.Float("size", 0.3f)};
    dust.settings.endSize = 1.8f;
    dust.settings.startColor = ReadColor(r, "color", {0.55f, 0.45f, 0.33f, 0.9f});
    // The same colour with zero alpha, so the dust fades out without changing hue.
    dust.settings.endColor = {dust.settings.startColor.r, dust.settings.startColor.g, dust.settings.startColor.b, 0};
    auto& slam = o.AddComponent<GroundSlam>();
    slam.particleSystem = &dust;
    slam.particles = r.Int("count", slam.particles);
  });
  EffectTemplates::RegisterClass("LazerBeam", [](engine::SceneObject& o, ContentReader& r) {
    const float width = r.Float("width", 0.09f);
    const Color color = ReadColor(r, "color", {1.0f, 0.35f, 0.2f, 0.95f});
    // Makes a child object with its own LineRenderer. The two strands share colour and sorting
    // order and differ in name and width, 0.09 and 0.054 by default.
    auto line = [&](const char* name, float w) -> engine::LineRenderer& {
      engine::SceneObject& child = o.world().CreateObject(name, &o);
      auto& l = child.AddComponent<engine::LineRenderer>();
      l.width = w;
      l.lineColor = color;
      l.sortingOrder = 20;
      return l;
    };
    engine::LineRenderer& first = line("Beam1", width);
    engine::LineRenderer& second = line("Beam2", width * 0.6f);
    engine::SceneObject& smokeObject = o.world().CreateObject("GroundSmoke", &o);
    auto& smoke = smokeObject.AddComponent<engine::ParticleSystem>();
    smoke.SetSortingLayer("Stage");
    smoke.settings.emissionRate = 40;
    smoke.settings.emitOnEnable = true;
    smoke.settings.speed = {0.3f, 1.2f};
    smoke.settings.spread = 80;
    smoke.settings.startSize = {0.1f, 0.25f};
    smoke.settings.endSize = 2;
    smoke.settings.startColor = {0.35f, 0.33f, 0.32f, 0.7f};
    smoke.settings.endColor = {0.35f, 0.33f, 0.32f, 0};
    auto& beam = o.AddComponent<LazerBeam>();
    beam.lazerRenderer = &first;
    beam.lazerRenderer2 = &second;
    beam.groundSmoke = &smoke;
    beam.lazerLifeTime = r.Float("lazerLifeTime", beam.lazerLifeTime);
    beam.damageFrequency = r.Float("damageFrequency", beam.damageFrequency);
    beam.loopSound = r.String("loopSound", "");
    beam.endSound = r.String("endSound", "");
    // Three sources as the beam's sound rig: the hum, a spare, and the crackle at its end.
    for (const char* name : {"LoopSound", "SpareSound", "EndSound"}) {
      auto& source = o.world().CreateObject(name, &o).AddComponent<engine::AudioSource>();
      // The name decides the wiring: a renamed source would leave its pointer on the beam unset.
      // SpareSound is created as a child, but the beam gets no pointer to it here.
      if (std::string(name) == "LoopSound") beam.loopSource = &source;
      if (std::string(name) == "EndSound") beam.endSource = &source;
    }
    if (beam.lazerLifeTime <= 0) r.Fail("lazerLifeTime", "must be positive");
    if (beam.damageFrequency <= 0) r.Fail("damageFrequency", "must be positive");
    first.SetSortingLayer("Stage");
    second.SetSortingLayer("Stage");
  });
  EffectTemplates::RegisterClass("ConversionChannel", [](engine::SceneObject& o, ContentReader& r) {
    auto& art = o.AddComponent<engine::ShapeRenderer>();
    art.SetSortingLayer("Stage");
    art.sortingOrder = 30;
    const Color c = ReadColor(r, "color", {0.55f, 0.95f, 0.6f, 0.85f});
    // A hooded wisp with a trailing tail, facing +x.
    art.shapes.Circle({0, 0}, 0.22f, {c.r, c.g, c.b, c.a * 0.35f});
    art.shapes.Circle({0.02f, 0}, 0.12f, c);
    const Vec2 tail[3] = {{-0.05f, 0.09f}, {-0.5f, 0.02f}, {-0.05f, -0.09f}};
    art.shapes.Polygon(tail, 3, {c.r, c.g, c.b, c.a * 0.6f});
    auto& channel = o.AddComponent<ConversionChannel>();
    channel.sprite = &art;
    channel.repeatMoveRate = r.Float("repeatMoveRate", channel.repeatMoveRate);
    channel.convertTimeLimit = r.Float("convertTimeLimit", channel.convertTimeLimit);
  });
}

}  // namespace

// The start-up initialiser below calls this and set-up code may call it again, so registering the
// same class twice has to be harmless.
void RegisterSpecialUnitClasses() {
  Hoplan::RegisterClass();
  Hexmar::RegisterClass();
  Minion::RegisterClass();
  Salvel::RegisterClass();
  Giant::RegisterClass();
  GiantBoss::RegisterClass();
  RegisterEffectClasses();
}

// Content files name these classes: a program that links this file has them before its first
// load, whether or not its set-up calls RegisterSpecialUnitClasses itself.
[[maybe_unused]] const bool registeredAtStartUp = [] {
  // C++ does not fix the order of static initialisation between translation units, so the
  // registries reached from here must not rely on another file's globals having been constructed.
  RegisterSpecialUnitClasses();
  return true;
}();

}  // namespace veloria
