// The shared humanoid figure in content/skeletons: every animation, slot, bone and skin the
// unit code names exists, events sit where the rules need them, deaths end on the ground,
// and the two palettes differ in lightness as well as hue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonLoader.h"

namespace engine {
namespace {

const std::string FOLDER = std::string(VELORIA_CONTENT_DIR) + "/skeletons";

class Humanoid : public ::testing::Test {
 protected:
  // Runs once for the whole suite, so the figure is parsed a single time. The tests only read the
  // shared data, and those that pose a figure build their own Skeleton on it.
  static void SetUpTestSuite() {
    std::string error;
    data = SkeletonLoader::LoadFile(FOLDER + "/humanoid.json", error);
    ASSERT_TRUE(data) << error;
    ASSERT_TRUE(palettes.LoadFile(FOLDER + "/palettes.json", error)) << error;
  }
  static void TearDownTestSuite() { data.reset(); }

  // Counts the events called name. With text left empty the event's string is not compared; with
  // "Step", only events carrying exactly that string count.
  static int CountEvents(const Animation& a, const std::string& name, const std::string& text = "") {
    int n = 0;
    for (const Event& e : a.events()) n += e.name == name && (text.empty() || e.stringValue == text);
    return n;
  }

  static std::shared_ptr<SkeletonData> data;
  static PaletteSet palettes;
};
std::shared_ptr<SkeletonData> Humanoid::data;
PaletteSet Humanoid::palettes;

// Two tests walk this list: one wants every name to exist, the other picks out the names beginning
// with "Death" and checks how they end. A new death added here gets both checks.
const std::vector<std::string> SHARED_ANIMATIONS = {
    "Stand", "Idle", "Walk", "Run", "Attack1", "Attack2", "Attack1-Second", "Block", "Run-Block", "Stand-Block",
    "Hit", "Fall", "Death1", "Death2", "Death-Headshot", "Death-Headshot-Forward", "Death-Headshot-Spear",
    "Death-Headshot-Hoplan-Spear", "Death-Headshot-Forward-Spear", "Cheering", "Control-Unit1", "Mine", "Run-Gold"};

TEST_F(Humanoid, LibraryFindsFiguresAndPalettesInTheContentFolderAndSharesThem) {
  SkeletonLibrary library;  // no folder: the content folder's skeletons
  std::string error;
  auto first = library.Get("humanoid", &error);
  ASSERT_TRUE(first) << error;
  // Shared pointers compare by address, so a second parse of the same file would fail here even
  // with equal contents.
  EXPECT_EQ(library.Get("humanoid"), first);  // loaded once
  EXPECT_NE(library.FindPalette("player"), nullptr);
  // An unknown figure gives null, and the error must name the file that was looked for.
  EXPECT_EQ(library.Get("nobody", &error), nullptr);
  EXPECT_NE(error.find("skeletons/nobody.json"), std::string::npos) << error;
}

TEST_F(Humanoid, HasEverySharedAnimationSlotAndBone) {
  for (const auto& name : SHARED_ANIMATIONS) EXPECT_NE(data->FindAnimation(name), nullptr) << name;
  for (const char* slot : {"root", "Swoosh", "Arrow1", "Quiver1", "bag", "weapon", "helm"})
    EXPECT_NE(data->FindSlot(slot), nullptr) << slot;
  for (const char* bone : {"minerarm4", "bone3", "leftarm1", "leftarm2", "rightarm1", "rightarm2"})
    EXPECT_NE(data->FindBone(bone), nullptr) << bone;
  // A skin finds its attachments by slot index and name together, so the slot is resolved to its
  // index first.
  const int root = data->FindSlotIndex("root");
  EXPECT_NE(data->defaultSkin().Find(root, "Starwdropshadow"), nullptr);
  EXPECT_NE(data->defaultSkin().Find(root, "StarEnemy"), nullptr);
  EXPECT_NE(data->defaultSkin().Find(data->FindSlotIndex("helm"), "upgrades/hexmarhat1"), nullptr);
  EXPECT_NE(data->defaultSkin().Find(data->FindSlotIndex("Swoosh"), "swoosh"), nullptr);
}

TEST_F(Humanoid, AttacksStrikeOnceWithPlausibleTiming) {
  for (const char* name : {"Attack1", "Attack2", "Attack1-Second"}) {
    const Animation& a = *data->FindAnimation(name);
    EXPECT_EQ(CountEvents(a, "Hit"), 1) << name;
    EXPECT_GE(a.duration(), 0.6f) << name;
    EXPECT_LE(a.duration(), 0.9f) << name;
    // The strike lands after the wind-up and before the 85 % point where a chained swing may
    // be queued.
    const float hit = a.events().front().time;
    // For an attack lasting 0.8 the strike must fall after 0.2 and before 0.68.
    EXPECT_GT(hit, 0.25f * a.duration()) << name;
    EXPECT_LT(hit, 0.85f * a.duration()) << name;
  }
  const Animation& mine = *data->FindAnimation("Mine");
  EXPECT_EQ(CountEvents(mine, "Mine"), 1);
}

TEST_F(Humanoid, WalkAndRunStepOnEachFoot) {
  for (const char* name : {"Walk", "Run", "Run-Block", "Run-Gold"}) {
    const Animation& a = *data->FindAnimation(name);
    EXPECT_EQ(CountEvents(a, "Sound", "Step"), 2) << name;
  }
  const float run = data->FindAnimation("Run")->duration();
  EXPECT_GE(run, 0.4f);
  EXPECT_LE(run, 0.6f);
}

TEST_F(Humanoid, RunWithOnlyArmsKeepsOnlyArmTimelines) {
  const Animation& run = *data->FindAnimation("Run");
  // The copy takes the bone timelines whose bone name contains "arm" and leaves out events and
  // attachment timelines, so playing it over a full run adds no second set of step sounds. It
  // keeps the run's full duration.
  auto arms = run.CopyBoneTimelinesContaining("RunWithOnlyArms", *data, "arm");
  EXPECT_EQ(arms->name(), "RunWithOnlyArms");
  EXPECT_FLOAT_EQ(arms->duration(), run.duration());
  EXPECT_TRUE(arms->events().empty());
  EXPECT_TRUE(arms->attachmentTimelines().empty());
  // The expected number is counted from the source run by the same name rule. It must be above
  // zero, or the checks on the copy would pass with nothing in it.
  size_t armTimelines = 0;
  for (const BoneTimeline& tl : run.boneTimelines())
    armTimelines += data->bones[tl.bone].name.find("arm") != std::string::npos;
  ASSERT_GT(armTimelines, 0u);
  EXPECT_LT(armTimelines, run.boneTimelines().size());  // the legs were dropped
  EXPECT_EQ(arms->boneTimelines().size(), armTimelines);
  for (const BoneTimeline& tl : arms->boneTimelines())
    EXPECT_NE(data->bones[tl.bone].name.find("arm"), std::string::npos) << data->bones[tl.bone].name;

  // Over a standing body it moves only the arms.
  Skeleton skeleton(data);
  AnimationState state(data);
  // The standing pose is recorded first as the baseline. Update is never called, so track 0 stays
  // at the same moment for both Apply calls, and any difference must come from track 1.
  state.SetAnimation(0, "Stand", true);
  state.Apply(skeleton);
  std::vector<BonePose> stand;
  for (const Bone& b : skeleton.bones()) stand.push_back(b.pose);
  // Starts a little way into the run, so the arms are sampled between its ends and not at its
  // first moment.
  state.SetAnimation(1, arms, false)->SetTrackTime(0.1);
  state.Apply(skeleton);
  // The guard copies what track 1 or 0 plays by its shared animation, built at run time or not.
  EXPECT_EQ(state.GetCurrent(1)->sharedAnimation(), arms);
  EXPECT_EQ(state.GetCurrent(0)->sharedAnimation(), data->FindAnimationShared("Stand"));
  for (size_t i = 0; i < stand.size(); ++i) {
    // Skips every bone with "arm" in its name, "minerarm4" included, since those are the ones
    // track 1 may turn.
    if (skeleton.bones()[i].name().find("arm") != std::string::npos) continue;
    EXPECT_FLOAT_EQ(skeleton.bones()[i].pose.rotation, stand[i].rotation) << skeleton.bones()[i].name();
  }
}

TEST_F(Humanoid, ArcherArmsAnimationsLeaveTheLegsAndTheAimBoneAlone) {
  // Track 1 of an archer: the bow arm and draw hand only; "bone3" is turned by the aim.
  for (const char* name : {"Fletchan-Hold", "Fletchan-Attack"}) {
    const Animation* a = data->FindAnimation(name);
    ASSERT_NE(a, nullptr) << name;
    // "bone3" has no "arm" in its name, so this one check keeps out the aim bone as well as the
    // legs.
    for (const BoneTimeline& tl : a->boneTimelines())
      EXPECT_NE(data->bones[tl.bone].name.find("arm"), std::string::npos) << name << " " << data->bones[tl.bone].name;
  }
  const Animation& shot = *data->FindAnimation("Fletchan-Attack");
  // Fatal on failure, because front() below needs an event to exist.
  ASSERT_EQ(CountEvents(shot, "Hit"), 1);
  // Drawn at drawPower x 0.46, released from 0.575, cancelled by a jump to 0.98: the shot
  // comes after the release and the animation runs past the cancel point.
  EXPECT_GT(shot.events().front().time, 0.575f);
  EXPECT_GT(shot.duration(), 0.98f);
  for (const char* name : {"Fletchan-Run", "Fletchan-Walk", "Fletchan-Walk2"})
    EXPECT_EQ(CountEvents(*data->FindAnimation(name), "Sound", "Step"), 2) << name;
}

TEST_F(Humanoid, GiantHoplanAndUndeadAnimationsExistAndStrikeOnce) {
  for (const char* name : {"Giant-Attack", "Giant-Attack2", "Giant-Stomp", "Hoplan-Block-Attack2", "Zombie-Attack2",
                           "Zombie-Pounce", "Zombie-Crawler-Attack1", "Zombie-Crawler-Attack2", "Jump-Attack", "Spear-Throw",
                           "Cast-Stun", "Cast-Summon", "Cast-Heal"}) {
    // FindAnimation gives null for an unknown name, so the test stops before the pointer is
    // dereferenced.
    const Animation* a = data->FindAnimation(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(CountEvents(*a, "Hit"), 1) << name;
  }
  for (const char* name : {"Giant-Stunned", "Giant-Grabbng-Hoplan", "Hoplan-Run", "Hoplan-Lifted", "Zombie-Walk", "Zombie-Crawl",
                           "Zombie-Stand", "Zombie-Deathinto-Crawl", "Zombie-Crawl-Death", "Zombie-Rise-Up"})
    EXPECT_NE(data->FindAnimation(name), nullptr) << name;
  // A pounce lands its blow before the 0.6 point at which the rules look for it.
  const Animation& pounce = *data->FindAnimation("Zombie-Pounce");
  EXPECT_LT(pounce.events().front().time, 0.6f * pounce.duration());
  ASSERT_NE(palettes.Find("undead"), nullptr);
}

TEST_F(Humanoid, DeathsEndLyingOnTheGround) {
  for (const auto& name : SHARED_ANIMATIONS) {
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    if (name.rfind("Death", 0) != 0) continue;
    Skeleton skeleton(data);
    AnimationState state(data);
    TrackEntry* e = state.SetAnimation(0, name, false);
    // One update of 1/60 at this scale moves the track by about 167 seconds, far past the end. The
    // entry does not loop, so Apply shows the final pose.
    e->timeScale = 10000;  // the dead wizard laid at the statue: jumped to the end
    state.Update(1.0f / 60);
    state.Apply(skeleton);
    // Apply sets the bones' poses; the world positions read below are worked out from them here,
    // so this has to come in between.
    skeleton.UpdateWorldTransform();
    const Vec2 head = skeleton.BoneWorldPosition("head");
    const Vec2 hip = skeleton.BoneWorldPosition("hip");
    EXPECT_LT(head.y, 0.2f) << name;
    EXPECT_LT(hip.y, 0.2f) << name;
    // The absolute value allows a body to fall either way, head to the left or right of the hip.
    EXPECT_GT(std::abs(head.x - hip.x), 0.25f) << name;  // lying, not kneeling
  }
}

TEST_F(Humanoid, StandingFigureHasItsFeetOnTheGroundAndItsHeadUp) {
  Skeleton skeleton(data);
  AnimationState state(data);
  state.SetAnimation(0, "Stand", true);
  state.Apply(skeleton);
  skeleton.UpdateWorldTransform();
  // The ground is y = 0; the foot bone may sit from 0.01 below it to 0.05 above.
  EXPECT_NEAR(skeleton.BoneWorldPosition("rightfoot").y, 0.02f, 0.03f);
  EXPECT_GT(skeleton.BoneWorldPosition("head").y, 0.8f);
}

TEST_F(Humanoid, EverySkinArmsItsSoldier) {
  const int weapon = data->FindSlotIndex("weapon");
  for (const char* skin : {"Bladekin", "BladekinEnemy", "Archer", "ArcherEnemy", "Miner", "MinerEnemy", "Hoplan",
                           "HoplanEnemy", "Hexmar", "HexmarEnemy", "Giant", "GiantEnemy"}) {  // (a zombie fights unarmed)
    // A fresh skeleton for each skin, so that a weapon or helmet left by the previous skin cannot
    // satisfy the check.
    Skeleton skeleton(data);
    ASSERT_TRUE(skeleton.SetSkin(skin)) << skin;
    EXPECT_NE(skeleton.slots()[weapon].attachment, nullptr) << skin;
    EXPECT_NE(skeleton.FindSlot("helm")->attachment, nullptr) << skin;
  }
  Skeleton hoplan(data);
  hoplan.SetSkin("Hoplan");
  EXPECT_NE(hoplan.FindSlot("Arrow1")->attachment, nullptr);  // the shield
}

// Weighted brightness with the Rec. 709 factors, which add up to 1: white gives 1, pure green
// 0.7152, pure red 0.2126 and pure blue 0.0722.
float Luma(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST_F(Humanoid, ArmiesDifferInLightnessNotOnlyHue) {
  const Palette* player = palettes.Find("player");
  const Palette* enemy = palettes.Find("enemy");
  ASSERT_TRUE(player && enemy);
  // For a red-green colour-blind player the hue difference may vanish; the lightness stays.
  EXPECT_GT(Luma(player->Get(PaletteKey::TEAM)) - Luma(enemy->Get(PaletteKey::TEAM)), 0.15f);
  EXPECT_GT(Luma(player->Get(PaletteKey::TEAM_DARK)) - Luma(enemy->Get(PaletteKey::TEAM_DARK)), 0.05f);
  EXPECT_LE(Luma(enemy->Get(PaletteKey::OUTLINE)), Luma(player->Get(PaletteKey::OUTLINE)));
}

// Covers every animation in the file, not just the shared list, at eleven evenly spaced moments
// including both ends. One of length 0.5 is posed at 0, 0.05 and so on up to 0.5.
TEST_F(Humanoid, DrawsEveryAnimationAtEveryMomentWithFiniteShapes) {
  Skeleton skeleton(data);
  skeleton.SetSkin("Bladekin");
  ShapeList shapes;
  for (const auto& a : data->animations) {
    for (int i = 0; i <= 10; ++i) {
      // An animation moves only the bones it has timelines for; without this reset the others
      // would keep the pose of the animation drawn before.
      skeleton.SetBonesToSetupPose();
      a->Apply(skeleton, a->duration() * i / 10.0f);
      skeleton.UpdateWorldTransform();
      // The list is reused, so it is emptied to make the count and the points below belong to this
      // moment alone.
      shapes.Clear();
      skeleton.Draw(shapes, *palettes.Find("enemy"));
      ASSERT_GT(shapes.shapes.size(), 10u) << a->name();
      // Stops at the first bad point, since one broken bone could otherwise report every point
      // drawn from it.
      for (Vec2 p : shapes.points) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << a->name();
    }
  }
}

}  // namespace
}  // namespace engine
