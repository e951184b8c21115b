// The templates of the battlefield's own objects, built from the procedural art.
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "game/battle/art/BattleArt.h"
#include "game/items/TurretPower.h"
#include "game/units/MainStatue.h"
#include "game/units/Statue.h"

namespace veloria::art {

namespace {

// Draw orders within "Stage": the sky behind the hills behind the ground behind everything
// that stands on it (order 0, sorted by depth).
constexpr int BACKGROUND_ORDER = -300;
constexpr int MIDDLEGROUND_ORDER = -200;
constexpr int FOREGROUND_ORDER = -100;

engine::ShapeRenderer& AddArt(engine::SceneObject& parent, const char* name, int order, const char* layer = "Stage") {
  engine::SceneObject& o = parent.world().CreateObject(name, &parent);
  auto& r = o.AddComponent<engine::ShapeRenderer>();
  r.SetSortingLayer(layer);
  r.sortingOrder = order;
  return r;
}

void RegisterTheme(engine::TemplateRegistry& registry, Theme theme) {
  const std::string base = std::string("LevelBackgrounds/") + ThemeName(theme) + "/";
  registry.Register(base + "Background", [theme](engine::SceneObject& root) {
    DrawBackground(AddArt(root, "Sky", BACKGROUND_ORDER).shapes, theme);
  });
  // The same sky for a level whose sun moves (it brings "LevelBackgrounds/Sun" itself).
  registry.Register(base + "BackgroundWithoutSun", [theme](engine::SceneObject& root) {
    DrawBackground(AddArt(root, "Sky", BACKGROUND_ORDER).shapes, theme, false);
  });
  registry.Register(base + "Middleground", [theme](engine::SceneObject& root) {
    DrawMiddleground(AddArt(root, "Hills", MIDDLEGROUND_ORDER).shapes, theme, FOREGROUND_MIN_X,
                     FOREGROUND_MIN_X + MIDDLEGROUND_WIDTH);
  });
  registry.Register(base + "Foreground", [theme](engine::SceneObject& root) {
    DrawForeground(AddArt(root, "Ground", FOREGROUND_ORDER).shapes, theme, FOREGROUND_MIN_X, FOREGROUND_MAX_X);
  });
}

}  // namespace

void BuildStatue(engine::SceneObject& root, bool friendly, const SideColors& colors) {
  // The statue is a unit of type STATUE that never moves; its own behaviour (income, upgrades,
  // health bar) comes with the statue class.
  Statue& unit = friendly ? root.AddComponent<MainStatue>() : root.AddComponent<Statue>();
  unit.type = Unit::STATUE;
  unit.prefabType = Unit::STATUE;
  unit.population = 0;
  unit.maxHealth = unit.health = 1000;
  unit.formationGroup = Formation::MINERS;
  root.AddComponent<engine::BoxCollider>(engine::Vec2{2.2f, 4.4f}, engine::Vec2{0, 1.5f});
  auto& art = AddArt(root, "Renderer", 0);
  DrawStatue(art.shapes, colors, friendly);
  unit.renderer = &art;
  // The turret the statue-turret item raises on the statue's head; the muzzle flares as it fires.
  engine::SceneObject& tower = root.world().CreateObject("TowerPower", &root);
  tower.SetLocalPosition({0, 3.9f, 0});
  auto& turret = AddArt(tower, "Turret", 5);
  const engine::Color stone{0.55f, 0.55f, 0.6f}, dark{0.25f, 0.25f, 0.3f};
  const engine::Vec2 base[] = {{-0.45f, -0.35f}, {0.45f, -0.35f}, {0.3f, 0.15f}, {-0.3f, 0.15f}};
  turret.shapes.Polygon(base, 4, stone, 0.04f, dark);
  turret.shapes.Circle({0, 0.25f}, 0.28f, {0.85f, 0.3f, 0.15f}, 0.04f, dark);
  turret.shapes.Circle({0, 0.25f}, 0.12f, {1.0f, 0.8f, 0.4f});
  engine::SceneObject& muzzle = root.world().CreateObject("Muzzle", &tower);
  auto& flare = AddArt(muzzle, "Flare", 6);
  flare.shapes.Circle({0, 0.25f}, 0.55f, {1.0f, 0.6f, 0.25f, 0.45f});
  flare.shapes.Circle({0, 0.25f}, 0.3f, {1.0f, 0.9f, 0.6f, 0.8f});
  muzzle.SetActive(false);
  tower.AddComponent<TurretDisplay>();
  tower.SetActive(false);
  unit.towerPowerAnimator = &tower;
}

void RegisterArtTemplates(engine::TemplateRegistry& registry) {
  registry.Register("Statues/MainStatue", [](engine::SceneObject& root) { BuildStatue(root, true, SideColors::Friendly()); });
  registry.Register("Statues/Statue", [](engine::SceneObject& root) { BuildStatue(root, false, SideColors::Enemy()); });
  registry.Register("Wall", [](engine::SceneObject& root) {
    DrawWall(AddArt(root, "Palisade", 0).shapes);
    // The gold drop-off read-out sits on the wall; no rule shows it.
    root.world().CreateObject("DropOffGoldCanvas", &root).SetActive(false);
  });
  registry.Register("Star", [](engine::SceneObject& root) {
    DrawStar(AddArt(root, "Marker", 10).shapes, {1.0f, 0.9f, 0.25f});
    root.SetActive(false);
  });
  registry.Register("EnemyStar", [](engine::SceneObject& root) {
    DrawStar(AddArt(root, "Marker", 10).shapes, {1.0f, 0.35f, 0.3f});
    root.SetActive(false);
  });
  registry.Register("LevelBackgrounds/Sun", [](engine::SceneObject& root) {
    auto& r = AddArt(root, "Disc", BACKGROUND_ORDER + 1);
    r.shapes.Circle({0, 0}, 0.8f, {1.0f, 0.85f, 0.45f});
    r.shapes.Circle({0, 0}, 1.1f, {1.0f, 0.85f, 0.45f, 0.25f});
  });
  registry.Register("LevelBackgrounds/Moon", [](engine::SceneObject& root) {
    AddArt(root, "Disc", BACKGROUND_ORDER + 1).shapes.Circle({0, 0}, 0.7f, {0.92f, 0.94f, 0.85f});
  });
  for (Theme theme : {Theme::DAY, Theme::DUSK, Theme::NIGHT}) RegisterTheme(registry, theme);
}

}  // namespace veloria::art
