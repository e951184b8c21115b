/*
 * Builds the mine object: a root with one child for the rocks and one for the gold, and a Mine
 * component that is handed both. The gold is a child of its own so that Mine::ExtractGold can
 * scale it without touching the rocks.
 */
#include "game/units/MineTemplate.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "game/units/Mine.h"
#include "game/units/MinePlacement.h"

namespace veloria {

namespace {

void DrawRocks(engine::ShapeList& s) {
  const engine::Color dark{0.33f, 0.31f, 0.30f}, mid{0.47f, 0.45f, 0.42f}, light{0.62f, 0.60f, 0.56f};
  const engine::Vec2 back[] = {{-1.1f, 0}, {-0.9f, 0.7f}, {-0.4f, 1.15f}, {0.25f, 1.05f}, {0.8f, 0.75f}, {1.1f, 0}};
  // The count given to Polygon has to match the array before it.
  s.Polygon(back, 6, mid, 0.05f, dark);
  const engine::Vec2 left[] = {{-1.2f, 0}, {-1.0f, 0.45f}, {-0.55f, 0.55f}, {-0.35f, 0}};
  s.Polygon(left, 4, dark);
  const engine::Vec2 facet[] = {{-0.4f, 1.1f}, {0.2f, 1.0f}, {-0.1f, 0.7f}};
  s.Polygon(facet, 3, light);
}

void DrawGoldHeap(engine::ShapeList& s) {
  const engine::Color deep{0.80f, 0.58f, 0.10f}, gold{0.98f, 0.80f, 0.22f}, shine{1.0f, 0.95f, 0.65f};
  // The heap's base lies at y = 0, so scaling shrinks it down towards the ground and not towards
  // its middle.
  const engine::Vec2 heap[] = {{-0.75f, 0}, {-0.45f, 0.38f}, {0.0f, 0.55f}, {0.45f, 0.4f}, {0.8f, 0}};
  s.Polygon(heap, 5, deep, 0.04f, {0.55f, 0.38f, 0.05f});
  s.Circle({-0.3f, 0.22f}, 0.16f, gold);
  s.Circle({0.1f, 0.3f}, 0.18f, gold);
  s.Circle({0.45f, 0.16f}, 0.14f, gold);
  s.Circle({0.05f, 0.38f}, 0.05f, shine);
  s.Circle({-0.35f, 0.28f}, 0.04f, shine);
}

}  // namespace

void RegisterMineTemplate(engine::TemplateRegistry& registry) {
  // The name is the constant that MinePlacement::InitMine looks up, so both sides change together.
  registry.Register(MinePlacement::MINE_TEMPLATE, [](engine::SceneObject& root) {
    engine::World& world = root.world();
    engine::SceneObject& rocks = world.CreateObject("Rocks", &root);
    auto& rocksArt = rocks.AddComponent<engine::ShapeRenderer>();
    DrawRocks(rocksArt.shapes);
    engine::SceneObject& heap = world.CreateObject("GoldToScale", &root);
    heap.SetLocalPosition({0, -0.05f, -0.01f});
    auto& heapArt = heap.AddComponent<engine::ShapeRenderer>();
    // The higher order and the slightly smaller z put the gold in front of the rocks.
    heapArt.sortingOrder = 1;
    DrawGoldHeap(heapArt.shapes);
    Mine& mine = root.AddComponent<Mine>();
    // These pointers must be set before Mine::OnStart, which uses them for the sorting layers and
    // the heap's starting scale.
    mine.rocksSprite = &rocksArt;
    mine.goldSprite = &heapArt;
    mine.goldToScale = &heap;
  });
}

}  // namespace veloria
