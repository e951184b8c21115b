/*
 * Assembles the arrow, its flame and its landing sparks as scene objects, and connects the
 * direct-control panel's bow commands to Archer. Each builder starts from defaults in code, lets
 * the content file override some of them, and rejects bad values through the reader's Fail. The
 * builders are handed to EffectTemplates by class name, and the commands are stored as callbacks
 * in UnitCommands. A constant at the end of the file runs all of this during static
 * initialisation.
 */
#include "game/units/ArcherClasses.h"

#include "engine/core/ContentFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "game/controls/UnitCommands.h"
#include "game/units/Archer.h"
#include "game/units/Arrow.h"
#include "game/units/ArrowImpact.h"
#include "game/units/EffectTemplates.h"

namespace veloria {

namespace {

using engine::Color;
using engine::ContentReader;
using engine::Vec2;

// A missing field keeps the caller's colour, alpha included, but a three-number colour sets alpha
// to 1. The flame's endColor defaults to alpha 0, so content that writes [1, 0, 0] there makes it
// end opaque; a fade needs the fourth number.
Color ReadColor(ContentReader& r, const std::string& field, Color c) {
  if (!r.Has(field)) return c;
  auto items = r.Array(field);
  if (items.size() != 3 && items.size() != 4) r.Fail(field, "must be [r, g, b] or [r, g, b, a]");
  return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(), items.size() == 4 ? items[3].AsFloat() : 1.0f};
}

// An arrow (or spear) drawn along +x, its tip at the object's origin plus half its length.
void DrawShaft(engine::ShapeList& shapes, float length, float thickness, Color shaft, Color head, Color fletch) {
  // With length 0.55, h is 0.275: the shaft runs from -0.275 to 0.22 and the head from 0.198 to
  // 0.275, so the two overlap and leave no gap.
  const float h = length / 2;
  shapes.Line({-h, 0}, {h * 0.8f, 0}, thickness, shaft);
  const Vec2 tip[3] = {{h, 0}, {h * 0.72f, thickness * 2.2f}, {h * 0.72f, -thickness * 2.2f}};
  shapes.Polygon(tip, 3, head);
  // The two feathers mirror each other about the shaft and sweep back to 1.05 h, slightly behind
  // the tail.
  const Vec2 upper[4] = {{-h, 0}, {-h * 0.7f, 0}, {-h * 0.82f, thickness * 2.6f}, {-h * 1.05f, thickness * 2.6f}};
  const Vec2 lower[4] = {{-h, 0}, {-h * 0.7f, 0}, {-h * 0.82f, -thickness * 2.6f}, {-h * 1.05f, -thickness * 2.6f}};
  shapes.Polygon(upper, 4, fletch);
  shapes.Polygon(lower, 4, fletch);
}

void BuildArrow(engine::SceneObject& o, ContentReader& r) {
  const float length = r.Float("length", 0.55f);
  const float thickness = r.Float("thickness", 0.025f);
  if (length <= 0) r.Fail("length", "must be positive");
  if (thickness <= 0) r.Fail("thickness", "must be positive");
  engine::BodyDef def;
  def.mass = 0.1f;
  def.gravityScale = 1;  // the only things that fall
  def.bullet = true;
  o.AddComponent<engine::Body>(def);
  // The box sits a quarter of the length towards the tip, 0.1375 for an arrow of 0.55. Its hits
  // reach Arrow::OnTriggerContact. The side's collision group is not set here because the team is
  // unknown until Arrow::Init.
  auto& box = o.AddComponent<engine::BoxCollider>(Vec2{length, thickness * 3}, Vec2{length * 0.25f, 0}, true);
  box.categoryBits = Arrow::PROJECTILE_CATEGORY;
  box.maskBits = Arrow::HITBOX_CATEGORY;
  auto& art = o.AddComponent<engine::ShapeRenderer>();
  art.SetSortingLayer("Stage");
  DrawShaft(art.shapes, length, thickness, ReadColor(r, "color", {0.45f, 0.3f, 0.16f, 1}),
            ReadColor(r, "headColor", {0.62f, 0.64f, 0.68f, 1}), ReadColor(r, "fletchColor", {0.92f, 0.9f, 0.85f, 1}));
  // Added after the body and the collider, which Arrow::FindParts looks up on this same object.
  // The component's own field values serve as the defaults, so they are kept in Arrow.h alone.
  auto& arrow = o.AddComponent<Arrow>();
  arrow.projectileSpeed = r.Float("projectileSpeed", arrow.projectileSpeed);
  arrow.doesStickIn = r.Bool("doesStickIn", arrow.doesStickIn);
  arrow.causesHeadShotAnimation = r.Bool("causesHeadShotAnimation", arrow.causesHeadShotAnimation);
  arrow.poisonAmount = r.Int("poisonAmount", arrow.poisonAmount);
  // Init multiplies the launch direction by this speed: zero would leave the arrow without
  // velocity and a negative value would send it backwards.
  if (arrow.projectileSpeed <= 0) r.Fail("projectileSpeed", "must be positive");
  if (arrow.poisonAmount < 0) r.Fail("poisonAmount", "must not be negative");
}

// Content gives one size and one lifetime, the upper ends of their ranges; the lower ends become
// 70 % and 60 % of them. This happens even when the fields are absent, so the flame's default
// lifetime of 0.15 to 0.3 comes out as 0.18 to 0.3.
engine::ParticleSettings ReadParticles(ContentReader& r, engine::ParticleSettings p) {
  p.emissionRate = r.Float("rate", p.emissionRate);
  p.gravity = r.Float("gravity", p.gravity);
  p.startColor = ReadColor(r, "color", p.startColor);
  p.endColor = ReadColor(r, "endColor", p.endColor);
  const float size = r.Float("size", p.startSize.y);
  p.startSize = {size * 0.7f, size};
  const float life = r.Float("lifetime", p.lifetime.y);
  if (life <= 0) r.Fail("lifetime", "must be positive");
  p.lifetime = {life * 0.6f, life};
  return p;
}

void BuildFlame(engine::SceneObject& o, ContentReader& r) {
  engine::ParticleSettings flame;
  flame.emissionRate = 60;
  flame.lifetime = {0.15f, 0.3f};
  flame.speed = {0.3f, 0.8f};
  flame.direction = 90;
  flame.spread = 60;
  flame.startSize = {0.07f, 0.12f};
  flame.endSize = 0.2f;
  flame.startColor = {1.0f, 0.78f, 0.25f, 1};
  flame.endColor = {0.85f, 0.15f, 0.05f, 0};
  auto& p = o.AddComponent<engine::ParticleSystem>();
  p.settings = ReadParticles(r, flame);
  p.SetSortingLayer("Stage");
  // The glow: the flame's first child.
  engine::SceneObject& glow = o.world().CreateObject("Glow", &o);
  auto& g = glow.AddComponent<engine::ParticleSystem>();
  // Copied from the defaults, not from what the content file gave, so a recoloured or resized
  // flame keeps the same glow.
  g.settings = flame;
  g.settings.emissionRate = 15;
  g.settings.speed = {0, 0.1f};
  g.settings.startSize = {0.25f, 0.3f};
  g.settings.endSize = 1.2f;
  g.settings.startColor = {1.0f, 0.6f, 0.2f, 0.35f};
  g.settings.endColor = {1.0f, 0.4f, 0.1f, 0};
  g.SetSortingLayer("Stage");
  // Arrow finds this component on the flame's root object to switch emission on and off. Its
  // SetEmission reaches the glow as child 0, so no other child may be created before the glow.
  o.AddComponent<ArrowEffect>();
}

void BuildImpact(engine::SceneObject& o, ContentReader& r) {
  engine::ParticleSettings sparks;
  sparks.lifetime = {0.2f, 0.45f};
  sparks.speed = {1.0f, 2.6f};
  sparks.spread = 160;
  sparks.gravity = 6;
  sparks.startSize = {0.04f, 0.07f};
  sparks.startColor = {1.0f, 0.85f, 0.35f, 1};
  sparks.endColor = {0.9f, 0.2f, 0.05f, 0};
  sparks.shape = engine::ParticleShape::STREAK;
  auto& p = o.AddComponent<engine::ParticleSystem>();
  p.settings = ReadParticles(r, sparks);
  p.SetSortingLayer("Stage");
  auto& impact = o.AddComponent<ArrowImpact>();
  impact.count = r.Int("count", impact.count);
  if (impact.count < 1) r.Fail("count", "must be at least 1");
}

// The bow commands of the direct-control panel.
void RegisterBowCommands() {
  // Each command casts the unit to Archer first, so a call for another kind of unit changes
  // nothing.
  auto& c = UnitCommands::Get();
  c.drawBow = [](Unit& u, float power) {
    if (auto* a = dynamic_cast<Archer*>(&u)) a->DrawBow(power);
  };
  c.drawBowGradually = [](Unit& u, float power) {
    if (auto* a = dynamic_cast<Archer*>(&u)) a->DrawBowGradually(power);
  };
  // The panel gives the angle already turned for the facing, as the rule writes it.
  c.setTargetAim = [](Unit& u, float degrees) {
    if (auto* a = dynamic_cast<Archer*>(&u)) a->targetAim = degrees;
  };
  // False also for a unit that is not an Archer, so the answer alone does not prove that a bow is
  // being held.
  c.hasReleased = [](Unit& u) {
    auto* a = dynamic_cast<Archer*>(&u);
    return a && a->hasReleased;
  };
}

}  // namespace

void RegisterArcherClasses() {
  Archer::RegisterClass();
  RegisterBowCommands();
  EffectTemplates::RegisterClass("Arrow", BuildArrow);
  EffectTemplates::RegisterClass("ArrowFlame", BuildFlame);
  EffectTemplates::RegisterClass("ArrowImpact", BuildImpact);
}

// Content files name these classes: a program that links them has them before its first load.
[[maybe_unused]] const bool archerClassesAtStartUp = [] {
  // Runs before main, when the order of statics across source files is not fixed. Whatever
  // registry is used here must therefore be able to set itself up on first use.
  RegisterArcherClasses();
  return true;
}();

}  // namespace veloria
