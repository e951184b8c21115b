// Unit templates from content: inheritance with field overrides, errors that name the file and
// the field, and the game's own unit files, which must load and fight with the drawn rig.
#include "tests/game/units/UnitTestWorld.h"

#include "game/units/RigSkeleton.h"

namespace veloria::testing {
namespace {

// The cases here load into registries of their own, so the templates that SetUp put in the
// fixture's registry for spawning stay as they were.
class UnitTemplatesTest : public UnitWorld {
 protected:
  // Loads the child text as units/Broken.json beside the test soldier it may inherit from and
  // returns the text of the ContentError, or an empty string when the load succeeds. Only
  // LoadFiles stands inside the try, so an exception from Parse would leave the helper instead of
  // being returned.
  std::string LoadError(const std::string& child) {
    std::vector<engine::ContentFile> files;
    files.push_back(engine::ContentFile::Parse(kTestSoldier, "units/_Test.json"));
    files.push_back(engine::ContentFile::Parse(child, "units/Broken.json"));
    engine::TemplateRegistry scratch;
    try {
      UnitTemplates::LoadFiles(scratch, files);
    } catch (const engine::ContentError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(UnitTemplatesTest, AChildOverridesItsParentFieldByField) {
  engine::TemplateRegistry scratch;
  std::vector<engine::ContentFile> files;
  files.push_back(engine::ContentFile::Parse(kTestSoldier, "units/_Test.json"));
  files.push_back(engine::ContentFile::Parse(
      R"({"inherits": "_Test", "unit": {"type": "GIANT", "attackDamage": 120, "formationGroup": "GIANTS"},
          "figure": {"bounds": {"halfSize": [0.6, 1.2]}}})",
      "units/Big.json"));
  UnitTemplates::LoadFiles(scratch, files);
  EXPECT_EQ(scratch.Find("Units/_Test"), nullptr);  // a base is never built
  ASSERT_NE(scratch.Find("Units/Big"), nullptr);
  // The values are read from the prototype without calling Init, so they are the ones the merged
  // files gave.
  engine::SceneObject& o = world.Prototype(*scratch.Find("Units/Big"));
  Unit* u = o.GetComponent<Unit>();
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->type, Unit::GIANT);
  EXPECT_FLOAT_EQ(u->attackDamage, 120);
  EXPECT_EQ(u->formationGroup, Formation::GIANTS);
  EXPECT_EQ(u->standAnimations, std::vector<std::string>{"Stand"});  // from the parent
  EXPECT_FLOAT_EQ(u->maxHealth, 100);
  auto* figure = o.GetComponentInChildren<TimelineSkeleton>(true);
  ASSERT_NE(figure, nullptr);
  // The merge goes down into nested objects: the child gives bounds only a halfSize, which
  // replaces the parent's 0.3 with 0.6, while the offset of 0.5 beside it survives. Replacing
  // bounds as a whole would lose that offset.
  EXPECT_FLOAT_EQ(figure->boundsHalfSize.x, 0.6f);
  EXPECT_FLOAT_EQ(figure->boundsOffset.y, 0.5f);  // the parent's offset stays
}

TEST_F(UnitTemplatesTest, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* file;
    // A part of the message that must appear: the path of the field, the unknown key or animation,
    // or the allowed range. 5e6, for example, is refused with "between 0 and 1e+06".
    const char* expected;
  } cases[] = {
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "atackDamage": 3}})", "atackDamage"},
      {R"({"inherits": "_Test", "unit": {"type": "KNIGHT"}})", "/unit/type"},
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "attackDamage": "high"}})", "/unit/attackDamage"},
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "standAnimations": ["Dance"]}})", "Dance"},
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "formationGroup": "CAVALRY"}})", "/unit/formationGroup"},
      {R"({"inherits": "_Nothing", "unit": {"type": "BLADEKIN"}})", "/inherits"},
      {R"({"inherits": "_Test", "class": "Dragon", "unit": {"type": "BLADEKIN"}})", "/class"},
      {R"({"inherits": "_Test", "colour": 1, "unit": {"type": "BLADEKIN"}})", "colour"},
      // The kind is the file's own: an abstract base's "type" is not inherited.
      {R"({"inherits": "_Test", "unit": {"maxHealth": 50}})", "/unit/type is required"},
      {R"({"class": "Unit", "body": {"box": {"size": [0.6, 1.2]}}, "unit": {"type": "BLADEKIN"}})",
       "/unit/maxHealth is required"},
      // Designer values have ranges.
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "health": -5}})", "/unit/health is -5"},
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "maxHealth": 0}})", "/unit/maxHealth"},
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "attackDamage": 1e308}})", "/unit/attackDamage"},
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "attackDamage": 5e6}})", "between 0 and 1e+06"},
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "cost": 1000000000}})", "/unit/cost"},
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "population": -1}})", "/unit/population"},
      {R"({"inherits": "_Test", "unit": {"type": "BLADEKIN", "buildTime": 1e9}})", "/unit/buildTime"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // A child that loads without an error gives an empty string, in which neither search below
    // finds anything, so a missing error fails the case too.
    std::string e = LoadError(c.file);
    EXPECT_NE(e.find("units/Broken.json"), std::string::npos) << e;
    EXPECT_NE(e.find(c.expected), std::string::npos) << e;
  }
}

class GameContentTest : public UnitWorld {
 protected:
  // The game's soldier base (drawn from the humanoid rig) with a plain child; the unit
  // types' own files belong to their classes and are tested with them.
  void SetUp() override {
    UnitWorld::SetUp();
    // The base SetUp has already registered the plain test soldiers, one of them also a BLADEKIN.
    // Clearing drops the effects and the health bar as well, which is why both are registered
    // again before the unit files are loaded.
    templates.Clear();
    UnitWorld::LoadEffects();
    EffectTemplates::RegisterHealthBar(templates);
    std::vector<engine::ContentFile> files;
    files.push_back(engine::ContentFile::Load(engine::ContentRoot() / "units" / "_Soldier.json"));
    files.push_back(engine::ContentFile::Parse(
        R"({"inherits": "_Soldier", "figure": {"skin": "Bladekin"},
            "unit": {"type": "BLADEKIN", "prefabType": "BLADEKIN", "attackDamage": 25}})",
        "units/Rigged.json"));
    UnitTemplates::LoadFiles(templates, files);
    // The base SetUp filled the cache from the templates cleared above, so it has to be built
    // again, and only after the new ones are registered.
    AssetCache::Init();
  }
};

TEST_F(GameContentTest, TheSoldierBaseGivesADrawnFigureWithItsArmsOnlyRun) {
  const engine::Template* t = AssetCache::GetUnitPrefab(Unit::BLADEKIN);
  ASSERT_NE(t, nullptr);
  // The prefab is found by the prefabType in the file, BLADEKIN, while its path comes from the
  // file name, units/Rigged.json.
  EXPECT_EQ(t->path, "Units/Rigged");
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  ASSERT_NE(dynamic_cast<RigSkeleton*>(u->skeletonAnimation), nullptr);
  EXPECT_EQ(u->basicRunWithOnlyArms, "");  // built when the component starts
  Frames(0.05);
  EXPECT_EQ(u->basicRunWithOnlyArms, "RunWithOnlyArms");
  EXPECT_TRUE(u->skeletonAnimation->HasAnimation("RunWithOnlyArms"));
  EXPECT_TRUE(u->IsInStandAnimation());
}

TEST_F(GameContentTest, ADrawnSoldiersSwingStrikesThroughTheRigsHitEvent) {
  Unit* a = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  Unit* b = Spawn(enemy, Unit::BLADEKIN, {1.0f, -3.5f, 0});
  // Lets both components start before the swing, and the health is read only afterwards, so the
  // difference below covers just the attack.
  Frames(0.1);
  float before = b->health;
  a->Attack();
  EXPECT_TRUE(a->IsAttacking(false));
  Frames(2.0);
  EXPECT_LT(b->health, before);
  // The loss is exactly one strike, 25 from the child file in SetUp. A hit event that fired twice
  // within the two seconds would take 50 and fail here.
  EXPECT_FLOAT_EQ(before - b->health, a->attackDamage);
}

TEST_F(GameContentTest, GuardingWhileRunningPutsTheArmsOnlyRunOnTheGuardTrack) {
  Unit* u = Spawn(friendly, Unit::BLADEKIN, {0, -3.5f, 0});
  // The arms-only run has no name until the component has started, so guarding before these frames
  // would have nothing to put on track 1.
  Frames(0.05);
  // The run must already be playing when Block is called, as this is the case under test: track 0
  // then changes to Run-Block while track 1 takes the arms-only run.
  u->PlayAnimation("Run", true, u->GetRunModifier());
  u->Block();
  EXPECT_EQ(u->skeletonAnimation->AnimationName(1), "RunWithOnlyArms");
  EXPECT_EQ(u->skeletonAnimation->AnimationName(0), "Run-Block");
  EXPECT_TRUE(u->IsBlocking());
}

}  // namespace
}  // namespace veloria::testing
