/*
 * Builds the objects of a battle in code and offers them as the scene "Game". BuildBattleScene
 * makes the camera rig, the two screen edges with their castles, the HUD with its start scroll and
 * some helper objects. The Game object comes last, because its component is given pointers to the
 * others. BuildBattleScene registers no templates itself: RegisterBattleScenes fills the global
 * registry, and a caller with registries of its own has to fill those first.
 */
#include "game/battle/BattleScenes.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/battle/BattleCamera.h"
#include "game/battle/Game.h"
#include "game/battle/LevelData.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/units/display/StoneParticleSystem.h"
#include "game/battle/TutorialMessage.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/units/AssetCache.h"
#include "game/units/MinerClasses.h"
#include "game/units/UnitContent.h"
#include "engine/audio/MusicPlayer.h"

namespace veloria {

namespace {

// The middle of the strip's depth, where both edge boxes are centred.
constexpr float MID = (Game::BATTLEFIELD_TOP + Game::BATTLEFIELD_BOTTOM) / 2;
// Half the width of a screen edge's box: the left castle stands at x = -12, the right at 40.
constexpr float EDGE_HALF_WIDTH = 2.6f;

engine::SceneObject& MakeEdge(engine::World& world, const char* name, float x, bool friendly) {
  engine::SceneObject& edge = world.CreateObject(name);
  edge.SetPosition({x, MID, 0});
  // The box takes its full size, so the half width is doubled: 5.2 wide and 12 high, centred on
  // the edge object.
  edge.AddComponent<engine::BoxCollider>(engine::Vec2{2 * EDGE_HALF_WIDTH, 12}, engine::Vec2{0, 0});
  engine::SceneObject& castle = world.CreateObject("Castle", &edge);
  // The tower's gate faces the field from the inner side of the edge box.
  castle.SetLocalPosition({EDGE_HALF_WIDTH, 0, 0});
  // The castle is drawn once for the left side; a scale of -1 in x mirrors it for the enemy, and
  // its offset has to change sign too, so that it still stands on the side facing the field.
  if (!friendly) castle.SetLocalScale({-1, 1, 1});
  if (!friendly) castle.SetLocalPosition({-EDGE_HALF_WIDTH, 0, 0});
  auto& art = castle.AddComponent<engine::ShapeRenderer>();
  art.SetSortingLayer("Stage");
  art.sortingOrder = -50;
  art::DrawCastle(art.shapes, friendly ? art::SideColors::Friendly() : art::SideColors::Enemy());
  return edge;
}

engine::TextRenderer& AddScreenText(engine::SceneObject& parent, const char* name, engine::Vec2 pixels, float size,
                                    engine::Color color, float wrap) {
  // The position is relative to the parent, in pixels. Order 11 puts the text over the scroll's
  // paper at 10; with one order for both, the text could end up behind it.
  engine::SceneObject& o = parent.world().CreateObject(name, &parent);
  o.SetLocalPosition({pixels.x, pixels.y, 0});
  auto& text = o.AddComponent<engine::TextRenderer>();
  text.space = engine::DrawSpace::SCREEN;
  text.SetSortingLayer("UI");
  text.sortingOrder = 11;
  text.style.size = size;
  text.style.color = color;
  text.style.align = engine::TextAlign::CENTRE;
  text.style.anchor = engine::TextAnchor::TOP;
  text.style.wrapWidth = wrap;
  text.style.outline = 0;
  return text;
}

// The scroll: a parchment in the middle of the screen (pixels of a 1280 x 720 view).
StartOfGameScroll& MakeScroll(engine::SceneObject& hud) {
  engine::World& world = hud.world();
  engine::SceneObject& scroll = world.CreateObject("StartOfGameScroll", &hud);
  // The shapes and texts below are offsets from this point, with y growing downwards. The paper,
  // 780 by 400, therefore covers x 250 to 1030 and y 130 to 530.
  scroll.SetLocalPosition({640, 330, 0});
  auto& paper = scroll.AddComponent<engine::ShapeRenderer>();
  paper.space = engine::DrawSpace::SCREEN;
  paper.SetSortingLayer("UI");
  paper.sortingOrder = 10;
  const engine::Color parchment{0.95f, 0.88f, 0.70f};
  const engine::Color rod{0.45f, 0.30f, 0.16f};
  paper.shapes.Gradient({-390, -200}, {390, 200}, {0.90f, 0.82f, 0.62f}, parchment);
  engine::Vec2 border[] = {{-390, -200}, {390, -200}, {390, 200}, {-390, 200}};
  paper.shapes.Polyline(border, 4, 4, {0.55f, 0.40f, 0.22f}, true);
  // The rods are added after the border, so they cover its top and bottom lines, and they stick
  // out 30 pixels on either side of the paper.
  paper.shapes.Line({-420, -205}, {420, -205}, 22, rod);
  paper.shapes.Line({-420, 205}, {420, 205}, 22, rod);
  paper.shapes.Line({-300, -120}, {300, -120}, 2, {0.55f, 0.40f, 0.22f, 0.6f});
  // The button that closes the scroll.
  engine::Vec2 button[] = {{-90, 135}, {90, 135}, {90, 180}, {-90, 180}};
  paper.shapes.Polygon(button, 4, {0.30f, 0.55f, 0.25f}, 3, {0.15f, 0.30f, 0.12f});
  const engine::Color ink{0.25f, 0.15f, 0.08f};
  // Title, Description and Objective are created without text; only the button gets its label
  // here.
  AddScreenText(scroll, "Title", {0, -180}, 44, ink, 700);
  AddScreenText(scroll, "Description", {0, -100}, 24, ink, 680);
  AddScreenText(scroll, "Objective", {0, 70}, 26, {0.55f, 0.12f, 0.08f}, 680);
  AddScreenText(scroll, "Button", {0, 141}, 26, {1, 1, 1}, 0).text = "Fight!";
  auto& component = scroll.AddComponent<StartOfGameScroll>();
  // Shown by the battle's start-up: its start hook then holds the clock.
  scroll.SetActive(false);
  return component;
}

}  // namespace

void BuildBattleScene(engine::World& world) {
  // The camera rig; the camera itself is a child (it pulls back for the overview).
  engine::SceneObject& rig = world.CreateObject("CameraRig");
  // The rig carries the view's height and depth, so the battle has only its x to move. The camera
  // child keeps a local offset, which BattleCamera rewrites every frame.
  rig.SetPosition({0, BattleCamera::CENTRE_Y, -10});
  auto& battleCamera = rig.AddComponent<BattleCamera>();
  engine::SceneObject& cameraObject = world.CreateObject("MainCamera", &rig);
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.orthographicSize = BattleCamera::ORTHOGRAPHIC_SIZE;
  // Until this is set, BattleCamera::Apply returns without doing anything and PlayScreenWidth
  // falls back to a 1280 x 720 view.
  battleCamera.camera = &camera;

  // The half width pushes each box outwards, so the inner faces stand at x -9.4 and 37.4 and leave
  // 46.8 units of field between them. The centres come out at -12 and 40.
  engine::SceneObject& left = MakeEdge(world, "ScreenEdgeLeft", -9.4f - EDGE_HALF_WIDTH, true);
  engine::SceneObject& right = MakeEdge(world, "ScreenEdgeRight", 37.4f + EDGE_HALF_WIDTH, false);

  world.CreateObject("AssetCache").AddComponent<AssetCache>();
  // Struck statues and barricades throw their chips here.
  StoneParticleSystem::AddTo(world.CreateObject("StoneParticleSystem"));

  engine::SceneObject& hudObject = world.CreateObject("Hud");
  auto& hud = hudObject.AddComponent<BattleHud>();
  // MakeScroll returns the scroll inactive, so the HUD keeps this pointer to switch it on or off
  // later.
  hud.startOfGameScroll = &MakeScroll(hudObject);

  engine::SceneObject& message = world.CreateObject("TutorialMessage");
  message.AddComponent<TutorialMessage>();
  // These three are bare objects without components; they exist so that Game can be given them
  // below.
  engine::SceneObject& canvas = world.CreateObject("ScreenSpaceCanvas");
  engine::SceneObject& day = world.CreateObject("EndlessRotlingsDay");
  engine::SceneObject& cannotSave = world.CreateObject("EndlessRotlingsCanNotSaveAndQuit");

  engine::SceneObject& gameObject = world.CreateObject("Game");
  // The battle music plays from the Game object's own music player.
  gameObject.AddComponent<engine::MusicPlayer>();
  auto& game = gameObject.AddComponent<Game>();
  // Plain pointers to objects of the same world. A new object that Game needs has to be created
  // above and handed over here.
  game.hud = &hud;
  game.screenEdgeLeft = &left;
  game.screenEdgeRight = &right;
  game.tutorialMessage = &message;
  game.screenSpaceCanvas = &canvas;
  game.endlessRotlingsDay = &day;
  game.endlessRotlingsCanNotSaveAndQuit = &cannotSave;
  game.camera = &battleCamera;
}

void RegisterBattleScenes() {
  // The global registry serves the program's ordinary battles; RunAutoplayBattle fills a local one
  // with the same four calls.
  engine::TemplateRegistry& templates = engine::TemplateRegistry::Global();
  // The unit side's classes first: the unit and effect files name them.
  RegisterSkirmishTemplates(templates);
  LoadUnitContent(templates);
  art::RegisterArtTemplates(templates);
  RegisterLevelTemplates(templates);
  // Registering builds nothing yet: the function runs when the scene is asked for, with the world
  // to fill.
  engine::SceneRegistry::Global().Register("Game", [](engine::World& world) { BuildBattleScene(world); });
}

}  // namespace veloria
