// The battle items in a real battle of Level3 built from content: every template registered,
// a spell's life and its table entry, the player's preconditions and casting from the
// inventory, and what each kind of spell does on the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "engine/text/Localization.h"
#include "game/ai/HoplanAi.h"
#include "game/ai/TeamAiHooks.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/Game.h"
#include "game/battle/LevelData.h"
#include "game/battle/StartOfGameScroll.h"
#include "game/units/MinerClasses.h"
#include "game/battle/Team.h"
#include "game/battle/art/BattleArt.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/items/ArrowVolley.h"
#include "game/items/BoostSpells.h"
#include "game/items/Spell.h"
#include "game/items/SpellCasting.h"
#include "game/items/TurretPower.h"
#include "game/progress/CampaignData.h"
#include "game/progress/ShopData.h"
#include "game/services/GameStartup.h"
#include "game/units/Arrow.h"
#include "game/units/AssetCache.h"
#include "game/units/CastleArchers.h"
#include "game/units/LazerBeam.h"
#include "game/units/Statue.h"
#include "game/units/UnitContent.h"

namespace veloria::testing {
namespace {

using Item = ShopData::Item;
using Cast = SpellCasting::PlayerCast;

// Takes the place of the real sound output and keeps the names in the order they were requested,
// so tests can count them. Position, volume and the other arguments are dropped.
struct SoundRecorder : SoundHooks::Sink {
  std::vector<std::string> played;
  void PlayRandomSound(const std::string& sound, engine::Vec3, float, bool, int, SoundHooks::MIXER_GROUP) override {
    played.push_back(sound);
  }
  int Count(const std::string& s) const { return static_cast<int>(std::count(played.begin(), played.end(), s)); }
};

// Builds a fresh, started battle for each test and hands out its two teams. Much of what it sets
// up is global state, so whatever SetUp installs, TearDown must take back.
class SpellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The memory store goes in before the progress and shop data are reset, so item counts live
    // only in memory and never touch a player's saved data.
    engine::Store::SetInstance(std::make_unique<engine::MemoryStore>());
    CampaignData::ResetStaticState();
    ShopData::ResetStaticState();
    ShopData::SetResourcePath(std::string(VELORIA_CONTENT_DIR) + "/shop/ShopData.json");
    engine::Localization::Load();
    // A fixed seed makes the random choices repeat from run to run.
    engine::Random::Engine().Seed(7);
    // The hooks and the sound sink are registered as plain pointers to members of this fixture, so
    // they have to be unregistered before it is destroyed.
    BattleHooks::Set(&hooks);
    SoundHooks::SetSink(&sounds);
    world = std::make_unique<engine::World>();
    world->UseRegistries(scenes, templates);
    art::RegisterArtTemplates(templates);
    RegisterLevelTemplates(templates);
    RegisterGameClasses();
    RegisterSkirmishTemplates(templates);
    LoadUnitContent(templates);
    // The level name is a static that must be set before the scene is built.
    Game::levelToLoad = "Level3";
    BuildBattleScene(*world);
    game = world->FindComponent<Game>();
    // The first frame lets the game set up its teams, which is why they are checked only after it.
    world->Frame(1.0 / 60);
    ASSERT_TRUE(game && game->friendlyTeam && game->enemyTeam);
    // The opening scroll is hidden and the start is called directly, so tests begin in a running
    // battle without waiting for it.
    if (game->hud && game->hud->startOfGameScroll) game->hud->startOfGameScroll->object().SetActive(false);
    game->DelayedStartGame();
    world->Frame(1.0 / 60);
    // Both are borrowed from the game, which owns the teams. They are valid only until the world
    // is reset.
    friendly = game->friendlyTeam.get();
    enemy = game->enemyTeam.get();
    // Sounds from loading and starting are thrown away so that every test counts from zero.
    sounds.played.clear();
  }
  // The world goes first, while the hooks, the sound sink and the store that its objects may still
  // use are in place. Only then are the globals cleared and the level name put back.
  void TearDown() override {
    world.reset();
    CastleArchers::ForgetAll();
    AssetCache::Clear();
    BattleHooks::Set(nullptr);
    SoundHooks::SetSink(nullptr);
    engine::Store::SetInstance(nullptr);
    ShopData::ResetStaticState();
    ShopData::SetResourcePath("");
    CampaignData::ResetStaticState();
    Game::levelToLoad = "Level1";
  }
  // The second argument allows 60 frames for each second plus two to spare: Run(2.5) passes 152.
  void Run(double seconds) { world->RunFor(seconds, static_cast<int>(seconds * 60) + 2); }
  // A failed cast is reported but does not end the test, and the null is returned. A caller that
  // goes on to use the spell should assert on it first.
  Spell* CastFor(Team* team, Item item) {
    Spell* s = SpellCasting::Cast(item, *team);
    EXPECT_NE(s, nullptr) << ShopData::ItemName(item);
    return s;
  }
  // Looks the spell up under its item's name in the given team's table. The result is null when
  // there is no entry or when the entry is not a Spell.
  Spell* Active(Team* team, Item item) const {
    return dynamic_cast<Spell*>(team->GetSpell(ShopData::ItemName(item)));
  }
  int Count(Team* team, Unit::Type type) const { return team->NumberOfUnitsOfType(type); }

  engine::SceneRegistry scenes;
  engine::TemplateRegistry templates;
  std::unique_ptr<engine::World> world;
  SkirmishHooks hooks;
  SoundRecorder sounds;
  Game* game = nullptr;
  Team* friendly = nullptr;
  Team* enemy = nullptr;
};

TEST_F(SpellTest, EveryItemHasOneShippedSpellTemplateThatCastsIt) {
  ASSERT_NE(AssetCache::instance, nullptr);
  std::set<std::string> names;
  for (const auto& [name, t] : AssetCache::instance->spells) {
    // Inserting a name a second time reports false, so two templates for one item fail here.
    EXPECT_TRUE(names.insert(name).second) << name;
    const Spell* spell = world->Prototype(*t).GetComponent<Spell>();
    ASSERT_NE(spell, nullptr) << t->name;
    EXPECT_EQ(ShopData::ItemName(spell->item), name);
    EXPECT_GT(spell->cooldown, 0);
  }
  // The names are distinct and each one belongs to an item, so reaching the full item count means
  // that no item is left without a template.
  EXPECT_EQ(names.size(), static_cast<size_t>(ShopData::ITEM_COUNT));
}

TEST_F(SpellTest, ASpellStandsInItsTeamsTableForItsActiveTimeThenGoes) {
  Spell* rush = CastFor(friendly, Item::MINER_GOLD_RUSH);
  ASSERT_NE(rush, nullptr);
  EXPECT_EQ(Active(friendly, Item::MINER_GOLD_RUSH), rush);
  // Each team has its own table, so a friendly cast must not show up as active for the enemy.
  EXPECT_EQ(Active(enemy, Item::MINER_GOLD_RUSH), nullptr);
  EXPECT_FLOAT_EQ(rush->GetCooldownRatioRemaining(), 1);
  // Time advances in whole frames, so half the cooldown is reached only roughly; hence the
  // tolerance of 0.02.
  Run(rush->cooldown / 2);
  EXPECT_NEAR(rush->GetCooldownRatioRemaining(), 0.5f, 0.02f);
  EXPECT_EQ(sounds.Count("MinerGoldRush"), 1);
  // The extra 0.2 s carries the clock past the end and leaves a few frames for the spell object to
  // be removed.
  Run(rush->cooldown / 2 + 0.2);
  EXPECT_FALSE(friendly->IsSpellActive("MINER_GOLD_RUSH"));
  EXPECT_EQ(world->FindComponent<MinerGoldRush>(true), nullptr) << "the spell object is gone";
}

TEST_F(SpellTest, ASpellCastAgainInTheFrameTheOldOneEndsKeepsItsEntry) {
  Spell* old = CastFor(friendly, Item::MINER_GOLD_RUSH);
  Run(0.1);
  // Moving the cast time back by a full cooldown makes the old spell expire now, without running
  // the battle for that long.
  old->castTime = static_cast<float>(engine::Clock::Now()) - old->cooldown;  // ends this frame
  // Cast before the next frame, so the old spell is still alive when the new one takes over the
  // entry of the same name.
  Spell* renewed = CastFor(friendly, Item::MINER_GOLD_RUSH);
  world->Frame(1.0 / 60);
  // These frames give the old spell time to end and clean up. If it removed the entry by name
  // without checking whose it is, the lookup below would find nothing.
  world->Frame(1.0 / 60);
  EXPECT_EQ(Active(friendly, Item::MINER_GOLD_RUSH), renewed);
}

TEST_F(SpellTest, BoostsNeedTheirOwnSoldierTypeAndEverythingElseMayAlwaysBeCast) {
  // The loop walks a copy because removing a unit changes the team's own list. The statue is
  // spared.
  for (Unit* u : std::vector<Unit*>(friendly->units))
    if (u && u->type != Unit::STATUE) friendly->RemoveUnit(u);
  friendly->BuildUnit(Unit::HOPLAN_GOLD, true);  // not a plain spear soldier
  for (int i = 0; i < ShopData::ITEM_COUNT; ++i) {
    const auto item = static_cast<Item>(i);
    const bool boost = item == Item::MINER_GOLD_RUSH || item == Item::BLADEKIN_RAGE || item == Item::HOPLAN_MADNESS;
    // With only the golden soldier and the statue left, the three boosts must be refused and every
    // other item allowed.
    EXPECT_EQ(Spell::MayCast(item), !boost) << ShopData::ItemName(item);
  }
  struct Case { Unit::Type type; Item item; } cases[] = {
      {Unit::MINER, Item::MINER_GOLD_RUSH}, {Unit::BLADEKIN, Item::BLADEKIN_RAGE}, {Unit::HOPLAN, Item::HOPLAN_MADNESS}};
  for (const auto& c : cases) {
    // A single soldier of the matching type is enough to unlock the boost.
    friendly->BuildUnit(c.type, true);
    EXPECT_TRUE(Spell::MayCast(c.item)) << ShopData::ItemName(c.item);
  }
}

TEST_F(SpellTest, CastingFromTheInventoryConsumesOnlyWhenASpellStarts) {
  for (Unit* u : std::vector<Unit*>(friendly->units))
    if (u && u->type == Unit::BLADEKIN) friendly->RemoveUnit(u);
  ShopData::AddItem(Item::BLADEKIN_RAGE, 1);
  // The item is in stock, so the refusal can come only from the missing sword soldiers. A refused
  // cast must leave the count at 1.
  EXPECT_EQ(SpellCasting::FromInventory(Item::BLADEKIN_RAGE), Cast::NOT_ALLOWED);
  EXPECT_EQ(ShopData::GetItemCount(Item::BLADEKIN_RAGE), 1);
  EXPECT_EQ(sounds.Count("Error"), 1);

  EXPECT_EQ(SpellCasting::FromInventory(Item::THE_ELITE), Cast::NONE_OWNED);
  EXPECT_EQ(sounds.Count("Error"), 2);

  // Without a template nothing is cast and nothing is spent.
  ShopData::AddItem(Item::FLETCHAN_RAIN, 1);
  // The list is taken by reference, so the erase below changes the shared cache itself. The copy
  // is kept to put the template back for the successful cast.
  auto& list = AssetCache::instance->spells;
  auto saved = list;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& e) { return e.first == "FLETCHAN_RAIN"; }), list.end());
  EXPECT_EQ(SpellCasting::FromInventory(Item::FLETCHAN_RAIN), Cast::NO_TEMPLATE);
  EXPECT_EQ(ShopData::GetItemCount(Item::FLETCHAN_RAIN), 1);
  EXPECT_EQ(sounds.Count("Error"), 3);
  list = saved;

  Spell* spell = nullptr;
  EXPECT_EQ(SpellCasting::FromInventory(Item::FLETCHAN_RAIN, &spell), Cast::CAST);
  EXPECT_EQ(ShopData::GetItemCount(Item::FLETCHAN_RAIN), 0);
  EXPECT_EQ(sounds.Count("SpellActivate"), 1);
  ASSERT_NE(spell, nullptr);
  EXPECT_EQ(Active(friendly, Item::FLETCHAN_RAIN), spell);

  ShopData::AddItem(Item::THE_ELITE, 1);
  // A decided battle refuses the cast without a sound, unlike the three failures above, which each
  // added one "Error". The item is owned, so stock is not the reason.
  game->winningTeam = enemy;
  const size_t heard = sounds.played.size();
  EXPECT_EQ(SpellCasting::FromInventory(Item::THE_ELITE), Cast::REFUSED);
  EXPECT_EQ(ShopData::GetItemCount(Item::THE_ELITE), 1);
  EXPECT_EQ(sounds.played.size(), heard);
  game->winningTeam = nullptr;
}

TEST_F(SpellTest, SummonsJoinAtOnceEvenBeyondThePopulationLimit) {
  // The population starts exactly at the limit, so a summon that respected it would add nobody.
  // Eight elite soldiers must still arrive within one frame.
  friendly->population = Game::POPULATION_LIMIT;
  CastFor(friendly, Item::THE_ELITE);
  world->Frame(1.0 / 60);
  EXPECT_EQ(Count(friendly, Unit::HOPLAN_ELITE), 4);
  EXPECT_EQ(Count(friendly, Unit::ARCHER_ELITE), 4);
  EXPECT_GT(friendly->population, Game::POPULATION_LIMIT);
  EXPECT_EQ(sounds.Count("SummonElite"), 1);
  struct Case { Item item; Unit::Type type; } cases[] = {
      {Item::SPAWN_SALVEL, Unit::SALVEL}, {Item::GOLDEN_HOPLAN, Unit::HOPLAN_GOLD}, {Item::THE_ANCIENT_GIANT, Unit::GIANT_LEADER}};
  for (const auto& c : cases) {
    // The enemy may already have soldiers of this type, so the test checks for an increase of one
    // rather than a fixed total.
    const int before = Count(enemy, c.type);
    CastFor(enemy, c.item);
    world->Frame(1.0 / 60);
    EXPECT_EQ(Count(enemy, c.type), before + 1) << ShopData::ItemName(c.item);
  }
}

TEST_F(SpellTest, MadnessArmsOnlyPlainSpearSoldiersAndRageRoarsForSwords) {
  Unit* plain = friendly->BuildUnit(Unit::HOPLAN, true);
  Unit* golden = friendly->BuildUnit(Unit::HOPLAN_GOLD, true);
  friendly->BuildUnit(Unit::BLADEKIN, true);
  world->Frame(1.0 / 60);
  // Generals count as sword soldiers here. The number is taken after the units are built and
  // before the boosts are cast.
  const int swords = Count(friendly, Unit::BLADEKIN) + Count(friendly, Unit::BLADEKIN_GENERAL);
  CastFor(friendly, Item::HOPLAN_MADNESS);
  CastFor(friendly, Item::BLADEKIN_RAGE);
  world->Frame(1.0 / 60);
  auto* plainAi = dynamic_cast<HoplanAi*>(plain->ai.get());
  auto* goldenAi = dynamic_cast<HoplanAi*>(golden->ai.get());
  ASSERT_TRUE(plainAi && goldenAi);
  EXPECT_TRUE(plainAi->canThrowASpear);
  EXPECT_FALSE(goldenAi->canThrowASpear);
  EXPECT_EQ(sounds.Count("HoplanMadness"), 1);
  // One roar is expected for each plain spear soldier and each sword soldier. The golden one adds
  // none: one plain spear and one sword would make two.
  EXPECT_EQ(sounds.Count("Rage"), Count(friendly, Unit::HOPLAN) + swords);
}

TEST_F(SpellTest, TurretMendsTheStatueUpToItsMaximumAndBurnsTheNearestEnemyInReach) {
  Unit* statue = friendly->statue;
  ASSERT_NE(statue, nullptr);
  Run(2.5);  // the turret's first shot may come once its reload time has passed since the start
  // The turret has to make up 300 health in the single frame below and stop exactly at the
  // maximum.
  statue->health = statue->maxHealth - 300;
  auto* turret = dynamic_cast<TurretPower*>(CastFor(friendly, Item::STATUE_TURRET));
  ASSERT_NE(turret, nullptr);
  Unit* foe = enemy->BuildUnit(Unit::BLADEKIN, true);
  foe->SetPosition(statue->position() + engine::Vec3{3, 0, 0});
  // At 100 damage per second this much health lasts 1000 seconds, so the target stays alive under
  // the beam for the whole test.
  foe->maxHealth = foe->health = 100000;
  enemy->mostForwardUnit = foe;
  world->Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(statue->health, statue->maxHealth);
  EXPECT_EQ(sounds.Count("StatueTurret"), 1);
  auto* display = dynamic_cast<Statue*>(statue)->towerPowerAnimator;
  ASSERT_NE(display, nullptr);
  EXPECT_TRUE(display->activeSelf());
  std::vector<LazerBeam*> beams;
  world->FindComponents(beams);
  // A beam counts only if it is aimed at this enemy and actually drawn; other beams in the world
  // are ignored.
  EXPECT_TRUE(std::any_of(beams.begin(), beams.end(), [&](LazerBeam* b) { return b->target == foe && b->IsDrawn(); }));
  EXPECT_FLOAT_EQ(turret->BeamDamagePerSecond(), 100);
  auto* theirs = dynamic_cast<TurretPower*>(CastFor(enemy, Item::STATUE_TURRET));
  // The enemy's turret does 60 damage per second against the player's 100.
  EXPECT_FLOAT_EQ(theirs->BeamDamagePerSecond(), 60);
  Run(turret->cooldown + 0.5);
  EXPECT_FALSE(display->activeSelf()) << "the turret goes down with the spell";
}

TEST_F(SpellTest, ArrowRainWaitsOutItsWindUpAndTheComputersArrowsHitSofter) {
  auto* volley = dynamic_cast<ArrowVolley*>(CastFor(friendly, Item::FLETCHAN_RAIN));
  ASSERT_NE(volley, nullptr);
  // A chance of 1 drops an arrow on every fixed update once the rain has begun, so the counts
  // below do not depend on luck.
  volley->arrowSpawnChancePerFixedUpdate = 1;
  // Counts only the volley's own arrows still in the air: active, friendly, not yet stopped and
  // without an inflictor, which leaves out those shot by a unit.
  auto flying = [&] {
    int n = 0;
    for (const Arrow* a : Arrow::All())
      if (a->object().activeInHierarchy() && a->team == friendly && !a->inflictor && !a->hasStopped) ++n;
    return n;
  };
  // Nothing may fall after 10 percent of the cooldown, but arrows must be flying at 15 percent, so
  // the wind-up has to end between the two.
  Run(volley->cooldown * 0.1);
  EXPECT_EQ(flying(), 0);
  Run(volley->cooldown * 0.05);
  EXPECT_GT(flying(), 0);
  EXPECT_EQ(sounds.Count("ArrowVolley"), 1);
  // Arrows are dropped directly to read their damage, without waiting for the enemy's wind-up. The
  // player's do 10 and the computer's 6.
  Arrow* ours = volley->DropArrow();
  ASSERT_NE(ours, nullptr);
  EXPECT_FLOAT_EQ(ours->damage, 10);
  auto* theirs = dynamic_cast<ArrowVolley*>(CastFor(enemy, Item::FLETCHAN_RAIN));
  Arrow* arrow = theirs->DropArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(arrow->damage, 6);
  // The arrow's launch line must lie between the lower and upper edges of the battlefield.
  EXPECT_GE(arrow->launchY, Game::BATTLEFIELD_BOTTOM);
  EXPECT_LE(arrow->launchY, Game::BATTLEFIELD_TOP);
}

TEST_F(SpellTest, TheComputerSkipsAnItemThatIsRunningOrHasNoTemplate) {
  Spell* first = SpellCasting::ForComputer(Item::THE_ELITE, *enemy);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(SpellCasting::ForComputer(Item::THE_ELITE, *enemy), nullptr) << "still running";
  // The item asked for next is not running, so the empty template list is the only reason left to
  // skip it. The list needs no restoring, as the content is loaded again for each test.
  AssetCache::instance->spells.clear();
  EXPECT_EQ(SpellCasting::ForComputer(Item::GOLDEN_HOPLAN, *enemy), nullptr);
}

}  // namespace
}  // namespace veloria::testing
