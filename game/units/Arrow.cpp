#include "game/units/Arrow.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/Ai.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/units/AssetCache.h"
#include "game/units/Unit.h"

namespace veloria {

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float DEGREES = 57.29578f;

std::vector<Arrow*>& Registry() {
  static std::vector<Arrow*> arrows;
  return arrows;
}

// How many arrows stick in each unit that has any: every attack and block asks to remove a
// unit's arrows, and most units have none to remove, so the registry is walked only for those
// that do. Few units carry arrows at once (each goes after 0.3 s): a short list.
std::vector<std::pair<const Unit*, int>>& StuckCounts() {
  static std::vector<std::pair<const Unit*, int>> counts = [] {
    std::vector<std::pair<const Unit*, int>> v;
    v.reserve(64);
    return v;
  }();
  return counts;
}

int StuckCount(const Unit& unit) {
  for (const auto& [u, n] : StuckCounts())
    if (u == &unit) return n;
  return 0;
}

// Every change of what an arrow sticks in goes through here, so the counts stay true.
void StickIn(Arrow& arrow, Unit* unit) {
  if (arrow.stuckIn == unit) return;
  auto& counts = StuckCounts();
  if (arrow.stuckIn)
    for (size_t i = 0; i < counts.size(); ++i)
      if (counts[i].first == arrow.stuckIn) {
        if (--counts[i].second == 0) {
          counts[i] = counts.back();
          counts.pop_back();
        }
        break;
      }
  arrow.stuckIn = unit;
  if (!unit) return;
  for (auto& [u, n] : counts)
    if (u == unit) {
      ++n;
      return;
    }
  counts.emplace_back(unit, 1);
}

}  // namespace

// ---- The flame ----

void ArrowEffect::SetEmission(bool on) {
  // The flame itself and its first child (the glow).
  if (auto* p = GetComponent<engine::ParticleSystem>()) p->SetEmission(on);
  if (object().childCount() > 0)
    if (auto* p = object().child(0)->GetComponent<engine::ParticleSystem>()) p->SetEmission(on);
}

void ArrowEffect::DeactivateAfter(float seconds) {
  CancelTimers();
  Invoke(seconds, [this] { object().SetActive(false); });
}

// ---- Registry ----

const std::vector<Arrow*>& Arrow::All() { return Registry(); }

int16_t Arrow::SideGroup(const Team* side) {
  if (!side) return 0;
  return side->IsFriendly() ? -1 : -2;
}

void Arrow::OnCreate() {
  Registry().push_back(this);
  FindParts();
}

void Arrow::OnDestroy() {
  StickIn(*this, nullptr);
  auto& r = Registry();
  r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Arrow::FindParts() {
  if (!rigidbody2d) rigidbody2d = GetComponent<engine::Body>();
  if (!collider) collider = GetComponent<engine::BoxCollider>();
}

float Arrow::Now() const { return static_cast<float>(engine::Clock::Now()); }

void Arrow::RemoveAllArrowsFrom(Unit& unit) {
  // By index, not by iterator: SetInActive changes nothing in the list, but a removal may
  // build effects (a new arrow joins the list and may move it). Called on every blow, so no
  // copy of the list is made.
  if (StuckCount(unit) == 0) return;
  const auto& arrows = Registry();
  for (size_t i = 0; i < arrows.size(); ++i)
    if (arrows[i]->stuckIn == &unit && arrows[i]->object().activeSelf()) arrows[i]->SetInActive();
}

// ---- Launch ----

bool Arrow::Ignite() {
  engine::SceneObject* flame = AssetCache::GetEffect("ArrowFlame");
  if (!flame) return false;
  hasEffect = true;
  if (auto* e = flame->GetComponent<ArrowEffect>()) {
    e->CancelTimers();
    e->SetEmission(true);
  }
  flame->SetParent(&object(), false);
  flame->SetLocalPosition({0, 0, 0});
  flame->SetLocalScale(1);
  flame->SetLocalRotation(0);
  arrowEffect = flame;
  return true;
}

void Arrow::Init(Vec2 arrowVector, float drawPower, Unit* shooter) {
  FindParts();
  CancelTimers();
  hasStopped = false;
  StickIn(*this, nullptr);
  // A pooled arrow may still hang in a unit that left the battle: it flies free again.
  object().SetParent(nullptr, true);
  if (rigidbody2d) {
    rigidbody2d->SetEnabled(true);
    rigidbody2d->SetKinematic(false);
    rigidbody2d->SetFixedRotation(false);
  }
  if (collider) {
    collider->groupIndex = SideGroup(team);
    collider->SetEnabled(true);
  }

  Vec2 velocity = arrowVector.Normalized() * (drawPower * projectileSpeed);
  inflictor = shooter;
  SetEnabled(true);

  if (originalScale == Vec3{0, 0, 0}) originalScale = object().localScale();
  object().SetLocalScale(originalScale * Game::BattlefieldScale(launchY));
  Game::SetRenderLayer(object(), shooter ? shooter->y() : launchY);
  float angle = std::atan2(velocity.y, velocity.x) * DEGREES;
  object().SetRotation(angle);
  if (rigidbody2d) {
    rigidbody2d->SetPosition(object().position().xy());
    rigidbody2d->SetRotation(angle);
    rigidbody2d->SetVelocity(velocity);
    rigidbody2d->SetAngularVelocity(0);
  }
}

// ---- Flight ----

void Arrow::OnFrame() {
  if (hasStopped) return;
  if (object().position().y < launchY) {
    StopProjectile(nullptr, nullptr, true);
    return;
  }
  if (rigidbody2d) {
    Vec2 v = rigidbody2d->velocity();
    // Along its flight; the physics body turns only where the arrow might strike something.
    if (v.LengthSquared() > 0) rigidbody2d->SetRotationWhenItMatters(std::atan2(v.y, v.x) * DEGREES);
  }
}

// ---- Hit ----

void Arrow::OnTriggerContact(engine::BoxCollider& other) {
  if (hasStopped) return;
  engine::SceneObject* holder = other.object().parent();
  if (!holder) return;
  Unit* unit = holder->GetComponent<Unit>();
  if (!unit) return;

  const float tolerance = inflictor && inflictor->ai && inflictor->ai->target == unit ? TARGET_LANE : LANE;
  if (unit->IsDead()) return;
  const bool barricade = unit->type == Unit::BARRICADE;
  if (!barricade && (!unit->team || unit->team == team)) return;

  bool headShot = false;
  if (std::fabs(unit->y() - launchY) < tolerance) {
    if (!barricade && unit->team && unit->team->wall) {
      const float d = static_cast<float>(unit->team->direction);
      if (unit->x() * d <= unit->team->wall->position().x * d) return;  // safe behind its own wall
    }
    if (unit->type != Unit::STATUE && !barricade) {
      engine::Bounds b = other.bounds();
      float height = b.extents.y * 2;
      headShot = height > 0 && (b.top() - object().position().y) / height < HEAD_SHOT_TOP_FRACTION;
    }
  } else if (!barricade) {
    return;  // another lane: only a barricade stands in every lane
  }

  float amount = damage + (headShot && inflictor ? inflictor->headShotBonusDamage : 0.0f);
  float direction = rigidbody2d ? engine::Sign(rigidbody2d->velocity().x) : 1.0f;
  unit->Damage(amount, direction, inflictor, headShot && causesHeadShotAnimation, true);
  if (poisonAmount > 0) unit->Poison(poisonAmount);
  // The head-shot death carries the arrow off in its own animation.
  const bool shouldStick = !(headShot && unit->IsDead());
  StopProjectile(holder, unit, shouldStick);
}

void Arrow::StopProjectile(engine::SceneObject* stuckInto, Unit* unit, bool shouldStick) {
  if (hasStopped) return;
  hasStopped = true;
  FindParts();
  // A stuck arrow only rides along with what it struck: out of the physics altogether, so the
  // hundred arrows lying on a busy field cost the physics step nothing.
  if (rigidbody2d) {
    rigidbody2d->SetVelocity({0, 0});
    rigidbody2d->SetAngularVelocity(0);
    rigidbody2d->SetKinematic(true);
    rigidbody2d->SetFixedRotation(true);
    rigidbody2d->SetEnabled(false);
  }
  if (collider) collider->SetEnabled(false);

  if (stuckInto) {
    object().SetParent(stuckInto, true);
    StickIn(*this, unit);
    // Just behind the figure it struck, so the shaft disappears into it.
    if (unit && unit->skeletonRenderer) {
      Vec3 p = object().position();
      p.z = unit->skeletonRenderer->object().position().z + 0.1f;
      object().SetPosition(p);
    }
    if (stuckInto->lossyScale().x < 0) {
      object().SetLocalRotation(-object().localRotation());
      if (rigidbody2d) rigidbody2d->SetRotation(object().rotation());
    }
  } else {
    SoundHooks::PlayRandomSound("ArrowImpact", object().position(), 1, true, 200, SoundHooks::MIXER_GROUP::DUCK2);
  }

  if (hasEffect && arrowEffect && arrowEffect->activeInHierarchy()) {
    float a = object().rotation() / DEGREES;
    Vec3 p = object().position();
    if (engine::SceneObject* impact = AssetCache::GetEffect("ArrowImpact"))
      impact->SetPosition({p.x + 0.3f * std::cos(a), p.y + 0.3f * std::sin(a), p.z});
    if (auto* flame = arrowEffect->GetComponent<ArrowEffect>()) {
      flame->SetEmission(false);
      arrowEffect->SetParent(nullptr, true);
      flame->DeactivateAfter(ArrowEffect::EMBER_SECONDS);
    } else {
      arrowEffect->SetParent(nullptr, true);
      arrowEffect->SetActive(false);
    }
  }
  hasEffect = false;
  arrowEffect = nullptr;

  if (shouldStick && doesStickIn) {
    const bool long_ = !stuckInto || (unit && unit->type == Unit::STATUE);
    removal_ = Invoke(long_ ? STUCK_SECONDS_ON_GROUND : STUCK_SECONDS_ON_UNIT, [this] { SetInActive(); });
  } else {
    SetInActive();
  }
  SetEnabled(false);
}

void Arrow::SetInActive() {
  CancelTimers();
  StickIn(*this, nullptr);
  object().SetParent(nullptr, true);
  object().SetActive(false);
}

}  // namespace veloria
