// The archers as they are drawn: the real templates on the humanoid rig, one drawing its bow
// at full pull with its upper body turned to the aim, one holding, one on the enemy side, and
// arrows in the air — rendered offscreen to archers_look.png and checked on the figure.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/Store.h"
#include "game/battle/Game.h"
#include "game/battle/LevelRecords.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/CampaignData.h"
#include "game/units/Archer.h"
#include "game/units/ArcherClasses.h"
#include "game/units/Arrow.h"
#include "game/units/AssetCache.h"
#include "game/units/EffectTemplates.h"
#include "game/units/RigSkeleton.h"
#include "game/units/UnitServices.h"
#include "game/units/UnitTemplates.h"

namespace veloria::testing {
namespace {

// Builds a small battle by hand, steps it, renders one frame and checks both the animation state
// and the pixels. Templates are loaded first, then the pools, then a Game holding two opposing
// teams, so that units and arrows can be taken from the pools. The world is stepped with RunFor
// between commands, because the draw, the turn to the aim and the shot take simulated time. The
// pose checks come before the release, which ends the draw, and the pixel counts come last, from
// the frame read back after rendering.
constexpr float LANE = -3.5f;

TEST(ArcherLookTest, ArchersOnTheRigDrawAimAndLoose) {
  engine::RenderDevice::SetHeadlessDefaults();
  engine::RenderDeviceDef def;
  def.headless = true;
  def.width = 960;
  def.height = 540;
  engine::RenderDevice device;
  std::string error;
  if (!device.Open(def, &error)) GTEST_SKIP() << "no offscreen renderer: " << error;
  engine::Renderer renderer(device.renderer());

  engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
  CampaignData::ResetStaticState();
  UnitServices::Reset();
  SoundHooks::SetSink(nullptr);
  engine::Random::Engine().Seed(3);
  // The registries are declared outside the block so that they outlive the world that uses them.
  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  {
    engine::World world;
    world.UseRegistries(scenes, templates);
    auto& system = world.AddSystem<engine::RenderSystem>(world, renderer, &device);
    RegisterArcherClasses();
    const auto units = engine::ContentRoot() / "units";
    UnitTemplates::LoadFiles(templates, {engine::ContentFile::Load(units / "_Soldier.json"),
                                         engine::ContentFile::Load(units / "Archer.json"),
                                         engine::ContentFile::Load(units / "ArcherElite.json")});
    std::vector<engine::ContentFile> effects;
    for (const char* name : {"Arrow", "ArrowFlame", "ArrowImpact", "HealthTick", "Blood"})
      effects.push_back(engine::ContentFile::Load(engine::ContentRoot() / "effects" / (std::string(name) + ".json")));
    EffectTemplates::LoadFiles(templates, effects);
    EffectTemplates::RegisterHealthBar(templates);
    // Init follows the loading of the template files because the pools are filled from those
    // templates; the arrows taken by name further down depend on both steps.
    AssetCache::Init();

    engine::SceneObject& gameObject = world.CreateObject("Game");
    Game& game = gameObject.AddComponent<Game>();
    // The Game component is switched off and instance is set by hand: here it serves to carry the
    // two teams.
    game.SetEnabled(false);
    Game::instance = &game;
    engine::SceneObject& leftCastle = world.CreateObject("Left");
    leftCastle.SetPosition({-30, LANE, 0});
    engine::SceneObject& rightCastle = world.CreateObject("Right");
    rightCastle.SetPosition({30, LANE, 0});
    engine::SceneObject& leftWall = world.CreateObject("LeftWall");
    leftWall.SetPosition({-26, LANE, 0});
    engine::SceneObject& rightWall = world.CreateObject("RightWall");
    rightWall.SetPosition({26, LANE, 0});
    TeamVariables fv, ev;
    game.friendlyTeam = std::make_unique<Team>(&leftCastle, &leftWall, 1, nullptr, &fv);
    game.enemyTeam = std::make_unique<Team>(&rightCastle, &rightWall, -1, nullptr, &ev);
    game.friendlyTeam->SetEnemy(game.enemyTeam.get());
    game.enemyTeam->SetEnemy(game.friendlyTeam.get());

    // Skin and facing both follow the team's direction: 1 gives skin and a figure facing right, −1
    // gives enemySkin and the mirrored figure. The cast at the end holds only for types whose
    // class is Archer.
    auto spawn = [&](Team* team, Unit::Type type, float x) {
      Unit* u = Unit::CreateUnit(type);
      EXPECT_NE(u, nullptr);
      u->SetPosition({x, LANE, 0});
      u->Init(team);
      u->SetSkin(team->direction == 1 ? u->skin : u->enemySkin);
      u->FaceDirection(static_cast<float>(team->direction));
      return static_cast<Archer*>(u);
    };
    Archer* drawing = spawn(game.friendlyTeam.get(), Unit::ARCHER, -1.6f);
    Archer* holding = spawn(game.friendlyTeam.get(), Unit::ARCHER_ELITE, -3.2f);
    Archer* foe = spawn(game.enemyTeam.get(), Unit::ARCHER, 2.2f);

    engine::SceneObject& cameraObject = world.CreateObject("Camera");
    cameraObject.SetLocalPosition({0, LANE + 1.2f, 0});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.orthographicSize = 2.0f;
    camera.background = {0.55f, 0.68f, 0.5f, 1};

    world.RunFor(0.2);
    drawing->Aim(25);
    foe->Aim(15);
    // The first DrawBow only starts the draw; each later one closes a fifth of the gap to full
    // pull: 0.2, 0.36, 0.488. Forty calls leave drawPower just under 1, and the 40/60 s of
    // stepping gives the upper body time to reach its aim.
    for (int i = 0; i < 40; ++i) {
      drawing->DrawBow(1);
      foe->DrawBow(1);
      world.RunFor(1.0 / 60);
    }
    ASSERT_TRUE(drawing->IsBowDrawn());
    EXPECT_TRUE(drawing->IsAimed());
    auto* rig = dynamic_cast<RigSkeleton*>(drawing->skeletonAnimation);
    ASSERT_NE(rig, nullptr);
    ASSERT_NE(rig->runtime, nullptr);
    EXPECT_EQ(rig->AnimationName(Archer::BOW), "Fletchan-Attack");
    // The draw is posed, not played: the animation time is set from drawPower. Comparing with
    // drawPower itself keeps the check valid though the pull stays slightly short of 1.
    EXPECT_NEAR(rig->AnimationTime(Archer::BOW), drawing->drawPower * Archer::DRAW_POSE_SECONDS, 1e-3f);
    const engine::Bone* torso = rig->runtime->skeleton().FindBone(Archer::AIM_BONE);
    ASSERT_NE(torso, nullptr);
    EXPECT_NEAR(torso->pose.rotation, drawing->currentAim, 1e-3f);
    EXPECT_EQ(dynamic_cast<RigSkeleton*>(holding->skeletonAnimation)->AnimationName(Archer::BOW), Archer::HOLD_ANIMATION);
    // The arrow leaves from the bow hand: in front of the chest.
    engine::Vec3 hand = drawing->BowHandPosition();
    EXPECT_GT(hand.x, drawing->x() - 0.1f);
    EXPECT_LT(hand.x, drawing->x() + 0.7f);
    EXPECT_GT(hand.y, drawing->y() + 0.5f);
    EXPECT_LT(hand.y, drawing->y() + 1.4f);
    engine::Vec3 foeHand = foe->BowHandPosition();
    EXPECT_LT(foeHand.x, foe->x() + 0.1f);  // the mirrored figure's hand is on its left

    // Both let go (the first as a castle archer: a burning arrow); a volley is in the air when
    // the picture is taken.
    foe->ReleaseAttack();
    drawing->isCastleArcher = true;
    drawing->ReleaseAttack();
    // The release starts 0.575 s into the shot and the strike comes at 0.6 s, so the arrows leave
    // about 0.025 s into this run and have flown for nearly 0.1 s at its end.
    world.RunFor(0.12);
    bool burning = false;
    // Filtering by activity and inflictor keeps idle arrows and the foe's shot from answering for
    // this archer.
    for (Arrow* a : Arrow::All())
      if (a->object().activeInHierarchy() && a->inflictor == drawing) burning = a->hasEffect && a->arrowEffect;
    EXPECT_TRUE(burning);
    // The arrows start at x −0.8, −0.3 and 0.2, each 0.25 higher and aimed flatter than the one
    // before, so they stay apart in the picture.
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject* o = AssetCache::GetEffect("Arrow");
      auto* a = o->GetComponent<Arrow>();
      a->launchY = LANE;
      a->team = game.friendlyTeam.get();
      o->SetPosition({-0.8f + 0.5f * i, LANE + 1.3f + 0.25f * i, 0});
      a->Init({1, 0.35f - 0.1f * i}, 0.7f, nullptr);
    }
    world.RunFor(1.0 / 60);
    system.RenderFrame();
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(device.ReadPixels(pixels, w, h));
    EXPECT_TRUE(device.SaveScreenshot("archers_look.png", &error)) << error;
    // Something other than the background is drawn around each archer.
    auto painted = [&](float worldX) {
      engine::Vec2 s = system.view().WorldToScreen({worldX, LANE + 0.8f});
      int n = 0;
      // The window is 60 by 120 pixels, 7200 in all, around a point 0.8 above the lane; the checks
      // below ask for more than 300 painted ones, about 4 %.
      for (int y = static_cast<int>(s.y) - 60; y < static_cast<int>(s.y) + 60; ++y)
        for (int x = static_cast<int>(s.x) - 30; x < static_cast<int>(s.x) + 30; ++x) {
          if (x < 0 || y < 0 || x >= w || y >= h) continue;
          const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 3];
          // 140, 173 and 128 are the camera's background 0.55, 0.68 and 0.5 scaled to 255, so the
          // two must change together. The summed difference has to pass 40: (150, 180, 140) gives
          // 29 and counts as background, (160, 190, 140) gives 49 and counts as drawn.
          n += std::abs(p[0] - 140) + std::abs(p[1] - 173) + std::abs(p[2] - 128) > 40;
        }
      return n;
    };
    EXPECT_GT(painted(drawing->x()), 300);
    EXPECT_GT(painted(holding->x()), 300);
    EXPECT_GT(painted(foe->x()), 300);
    // The Game and the pooled objects belong to the world, which is destroyed at the end of this
    // block, so the static references to them are dropped first.
    Game::instance = nullptr;
    AssetCache::Clear();
  }
  device.Close();
  UnitServices::Reset();
  CampaignData::ResetStaticState();
  engine::Store::SetInstance(nullptr);
}

}  // namespace
}  // namespace veloria::testing
