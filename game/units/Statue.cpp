/*
 * Runs an army's statue: Init finds or creates its parts, applies the campaign's health upgrade,
 * draws the art if it has none of its own and starts the income clock. After that the physics step
 * pays gold to the team when a period has passed, the frame step updates or hides the health bar,
 * and Kill takes the statue off its team's list. SetHealth has to come before Init, which scales
 * the maximum it finds.
 */
#include "game/units/Statue.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DecimalFactor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/units/AssetCache.h"
#include "game/units/HealthBar.h"
#include "game/units/TickText.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

using Group = SoundHooks::MIXER_GROUP;

void Statue::RegisterClass() {
  UnitClasses::Register<Statue>(
      "Statue", {Field("passiveIncomePerSecond", &Statue::passiveIncomePerSecond),
                 Field("passiveIncomeUpgradePerLevel", &Statue::passiveIncomeUpgradePerLevel),
                 Field("passiveIncomeAwardPeriod", &Statue::passiveIncomeAwardPeriod),
                 Field("statueHealthUpgradePercentagePerLevel", &Statue::statueHealthUpgradePercentagePerLevel),
                 Field("isPassiveIncomeEnabled", &Statue::isPassiveIncomeEnabled)});
}

void Statue::SetHealth(int newHealth) { maxHealth = health = static_cast<float>(newHealth); }

// Each search runs only while its pointer is null, so parts assigned beforehand or found by an
// earlier Init are kept.
void Statue::FindParts() {
  if (!collider2d) collider2d = GetComponentInChildren<engine::BoxCollider>(true);
  boxCollider2d = collider2d;
  if (!rigidbody2d) rigidbody2d = GetComponentInChildren<engine::Body>(true);
  if (!skeletonAnimation) {
    skeletonAnimation = GetComponentInChildren<UnitSkeleton>(true);
    skeletonRenderer = skeletonAnimation;
  }
  if (!renderer) renderer = GetComponentInChildren<engine::RendererComponent>(true);
  // ownArt_ records that the renderer is a ShapeRenderer made here; Init's static_cast depends on
  // that.
  if (!renderer) {
    engine::SceneObject& art = world().CreateObject("Renderer", &object());
    auto& shapes = art.AddComponent<engine::ShapeRenderer>();
    shapes.SetSortingLayer("Stage");
    renderer = &shapes;
    ownArt_ = true;
  }
}

void Statue::Init(Team* newTeam) {
  FindParts();
  ai = std::make_unique<StatueAi>(this);
  team = newTeam;
  JoinSideGroup();
  SetEnabled(true);
  const int healthLevel = CampaignData::GetUpgradeLevel(CampaignData::U_STATUE_HEALTH);
  // The percentage is a fraction per level: a base of 1000 with 0.1 per level at level 3 becomes
  // 1300.
  maxHealth = maxHealth * (1 + statueHealthUpgradePercentagePerLevel * static_cast<float>(healthLevel));
  health = maxHealth;
  type = STATUE;
  if (ownArt_) {
    auto* shapes = static_cast<engine::ShapeRenderer*>(renderer);
    shapes->shapes.Clear();
    const bool friendlySide = !newTeam || newTeam->direction == 1;
    art::DrawStatue(shapes->shapes, friendlySide ? art::SideColors::Friendly() : art::SideColors::Enemy(), IsMain());
  }
  if (renderer) {
    renderer->SetEnabled(true);
    renderer->object().SetActive(true);
    engine::Vec3 p = renderer->object().position();
    renderer->object().SetPosition({p.x, p.y, y()});
  }
  // Comes after the drawing above because CreateHealthBar measures the renderer's bounds.
  // hasInited keeps a later Init from adding a second bar.
  if (!hasInited) CreateHealthBar();
  if (healthBar) {
    engine::Vec3 p = healthBar->object().position();
    healthBar->object().SetPosition({p.x, p.y, y() - 1});  // in front of the statue
  }
  hasInited = true;
  lastPassiveIncomeTime = Now();
  // Backdated by the whole display time, so the bar does not treat the start of the battle as a
  // recent health change.
  lastHealthChange = Now() - healthBarShowTimeAfterChange;
  if (healthBar) healthBar->SetColor(newTeam && newTeam->direction == 1 ? healthBar->goodColor : healthBar->badColor);
}

void Statue::CreateHealthBar() {
  engine::SceneObject* bar = world().Instantiate("HealthBarCanvas", &object());
  if (!bar) return;
  const float cx = collider2d ? collider2d->bounds().center.x : x();
  // Fallback height for a statue whose renderer is missing or has no valid bounds.
  float top = y() + 4.3f;
  if (renderer) {
    engine::RenderBounds b = renderer->Bounds();
    if (b.valid) top = b.Top();
  }
  bar->SetPosition({cx, top + 0.65f, 0});
  healthBar = bar->GetComponentInChildren<HealthBar>(true);
  if (healthBar) healthBar->Hide();
}

// With the default fields, income level 2 gives (1 + 1 * 2) * 5 = 15 gold per payment.
int Statue::IncomePerPayment() const {
  const int incomeLevel = CampaignData::GetUpgradeLevel(CampaignData::U_STATUE_INCOME);
  return engine::FloorProduct(
      static_cast<double>(passiveIncomePerSecond) + static_cast<double>(passiveIncomeUpgradePerLevel) * incomeLevel,
      passiveIncomeAwardPeriod);
}

// Display only: the gold is already paid, so a missing effect costs nothing but the popup. It
// appears at the top centre of the collider, or at the statue's position without one.
void Statue::ShowIncome(int pay) {
  engine::SceneObject* income = AssetCache::GetEffect("GoldIncome");
  if (!income) return;
  Game* game = Game::instance;
  if (game && game->screenSpaceCanvas) income->SetParent(game->screenSpaceCanvas, true);
  engine::Bounds b = collider2d ? collider2d->bounds() : engine::Bounds{position(), {}};
  income->SetPosition({b.center.x, b.center.y + b.extents.y, b.center.z});
  if (auto* text = income->GetComponentInChildren<TickText>()) text->SetText("+" + std::to_string(pay));
}

// The statue's whole physics-step work: no walls, bounds, healing or poison.
void Statue::OnPhysicsStep() {
  if (!team || !isPassiveIncomeEnabled) return;
  const float now = Now();
  // The wait is counted from the step that last paid, so overshoot is not made up: with a 5 s
  // period, a payment at 5.02 puts the next one after 10.02.
  if (now - lastPassiveIncomeTime <= passiveIncomeAwardPeriod) return;
  const int pay = IncomePerPayment();
  team->gold += pay;
  lastPassiveIncomeTime = now;
  if (team->IsFriendly()) ShowIncome(pay);
}

void Statue::OnFrame() {
  if (IsDead()) {
    if (healthBar) healthBar->Hide();
    return;
  }
  UpdateHealthBar();
}

void Statue::Kill(bool, int, bool) {
  // Out of the unit list without touching the population: a statue counts for none.
  if (team) {
    auto& units = team->units;
    units.erase(std::remove(units.begin(), units.end(), static_cast<Unit*>(this)), units.end());
    // Cleared so that the team does not keep pointing at a fallen statue as its front unit.
    if (team->mostForwardUnit == this) team->mostForwardUnit = nullptr;
  }
  // A statue killed with health left ends at 0, while one already at -20 stays there.
  health = std::min(health, 0.0f);
  SetEnabled(false);
  if (healthBar) healthBar->Hide();
  SoundHooks::PlayRandomSound("StatueDestroy", position(), 1, false, 128, Group::DEFAULT);
}

}  // namespace veloria
