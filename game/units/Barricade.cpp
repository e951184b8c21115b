/*
 * Runs a barricade's life as a unit, from placement to its collapse into stones. Init gathers the
 * parts, restores full health and hides the health bar, and may run again on the same object.
 * OnFrame then brings the bar up once health has dropped, and Kill takes the barricade out of the
 * game's list and switches its object off.
 */
#include "game/units/Barricade.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/Game.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/units/HealthBar.h"
#include "game/units/UnitTemplates.h"
#include "game/units/display/StoneParticleSystem.h"

namespace veloria {

using Group = SoundHooks::MIXER_GROUP;

namespace {

// Sharpened stakes on a log, about 2.2 wide and 1.8 tall, origin at the foot.
void DrawBarricade(engine::ShapeList& s) {
  const engine::Color wood{0.50f, 0.33f, 0.18f}, dark{0.32f, 0.20f, 0.10f}, tip{0.72f, 0.58f, 0.40f};
  for (int i = 0; i < 5; ++i) {
    // Five stakes stand 0.45 apart from -0.9 to 0.9. Their shoulders alternate between 1.4 and
    // 1.65 and the points add 0.3, so the tallest reach 1.95.
    const float x = -0.9f + 0.45f * static_cast<float>(i);
    const float h = 1.4f + 0.25f * static_cast<float>(i % 2);
    const engine::Vec2 stake[] = {{x - 0.16f, 0}, {x + 0.16f, 0}, {x + 0.16f, h}, {x, h + 0.3f}, {x - 0.16f, h}};
    s.Polygon(stake, 5, wood, 0.04f, dark);
    s.Circle({x, h + 0.12f}, 0.05f, tip);
  }
  s.Line({-1.15f, 0.45f}, {1.15f, 0.55f}, 0.22f, dark);
  s.Line({-1.15f, 1.0f}, {1.15f, 0.9f}, 0.18f, dark);
}

}  // namespace

void Barricade::RegisterClass() { UnitClasses::Register<Barricade>("Barricade"); }

// Each part is searched for only while its pointer is unset, so a repeated Init keeps what the
// first one found.
void Barricade::FindParts() {
  if (!collider2d) collider2d = GetComponentInChildren<engine::BoxCollider>(true);
  boxCollider2d = collider2d;
  if (!rigidbody2d) rigidbody2d = GetComponentInChildren<engine::Body>(true);
  if (!skeletonAnimation) {
    skeletonAnimation = GetComponentInChildren<UnitSkeleton>(true);
    skeletonRenderer = skeletonAnimation;
  }
  if (!renderer) renderer = GetComponentInChildren<engine::RendererComponent>(true);
  // A template without art gets the drawn stakes. The pointer is then set, so a later Init does
  // not add a second drawing.
  if (!renderer) {
    engine::SceneObject& art = world().CreateObject("Renderer", &object());
    auto& shapes = art.AddComponent<engine::ShapeRenderer>();
    DrawBarricade(shapes.shapes);
    renderer = &shapes;
  }
}

void Barricade::Init(Team* newTeam) {
  FindParts();
  ai = std::make_unique<BarricadeAi>(this);
  team = newTeam;  // none when placed by the battle: the team only orients it
  SetEnabled(true);
  // Arrow::OnTriggerContact tests for this type: it lets arrows of both sides strike the
  // barricade, in any lane and even with no team.
  type = BARRICADE;
  health = maxHealth;
  if (rigidbody2d) rigidbody2d->SetVelocity({0, 0});
  if (renderer) {
    renderer->SetEnabled(true);
    renderer->object().SetActive(true);
    renderer->SetSortingLayer("Stage");
    engine::Vec3 p = renderer->object().position();
    // The depth follows the unit's y, which orders it by its place on the field. The health bar
    // below gets y() - 1, in front of the art.
    renderer->object().SetPosition({p.x, p.y, y()});
  }
  // The bar is built on the first Init and reused afterwards. If its template could not be
  // instantiated, healthBar stays null, which the other methods check for.
  if (!hasInited) CreateHealthBar();
  hasInited = true;
  if (healthBar) {
    engine::Vec3 p = healthBar->object().position();
    healthBar->object().SetPosition({p.x, p.y, y() - 1});
    healthBar->SetColor(healthBar->badColor);
    healthBar->Hide();
  }
}

// Needs FindParts to have run, since it centres the bar on the collider and places it 2.5 above
// the art. Without valid bounds the top counts as 1.8 above the foot, which puts the bar at 4.3.
void Barricade::CreateHealthBar() {
  engine::SceneObject* bar = world().Instantiate("HealthBarCanvas", &object());
  if (!bar) return;
  const float cx = collider2d ? collider2d->bounds().center.x : x();
  float top = y() + 1.8f;
  if (renderer) {
    engine::RenderBounds b = renderer->Bounds();
    if (b.valid) top = b.Top();
  }
  bar->SetPosition({cx, top + 2.5f, 0});
  bar->SetLocalScale(bar->localScale() * 0.6f);
  healthBar = bar->GetComponentInChildren<HealthBar>(true);
  if (healthBar) healthBar->Hide();
}

void Barricade::OnFrame() {
  if (!healthBar) return;
  if (IsDead()) {
    healthBar->Hide();
    return;
  }
  // After the first blow the bar stays up.
  if (health == maxHealth || healthBar->IsShown()) {
    // With maxHealth 200 and a first blow of 50, one frame shows the bar and the next sets it to
    // 0.75. At full health a hidden bar is kept filled but not shown.
    healthBar->SetBarAmount(maxHealth > 0 ? health / maxHealth : 0, 0.1f);
  } else {
    healthBar->Show();
  }
}

void Barricade::Kill(bool, int, bool) {
  // Keeps an overkill value such as -15 and brings a positive one down to 0.
  health = std::min(health, 0.0f);
  if (Game* game = Game::instance) {
    auto& list = game->barricades;
    // Erasing after std::remove does nothing when the barricade is not in the list, so it need not
    // have been entered there.
    list.erase(std::remove(list.begin(), list.end(), static_cast<Unit*>(this)), list.end());
  }
  if (healthBar) healthBar->Hide();
  const engine::Vec3 at = position();
  object().SetActive(false);
  SoundHooks::PlayRandomSound("BarricadeDestroy", at, 1, false, 128, Group::DEFAULT);
  // The stones fly only where the scene has its stone particle system.
  StoneParticleSystem* stones = StoneParticleSystem::instance;
  if (!stones) return;
  auto& random = engine::Random::Engine();
  const float midY = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
  for (int i = 0; i < 50; ++i) {
    // Spreads fifty bursts over one unit of width and six of depth, all at the middle height of
    // the battlefield. For a barricade at x 10, r1 = 0.25 and r2 = 0.5 give x 9.75 and depth -3.5.
    const float r1 = random.Value(), r2 = random.Value();
    stones->Emit(random.Range(1, 3), {at.x - 0.5f + r1, midY, -0.5f - 6 * r2});
  }
}

}  // namespace veloria
