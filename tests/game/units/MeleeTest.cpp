// A whole melee under the unit AIs, end to end: the two lines close in, strike, guard and fall,
// and the same seed gives the same fight to the last bit (nothing depends on addresses or on
// the clock).
#include "tests/game/units/UnitTestWorld.h"

#include "engine/core/StateHash.h"

namespace veloria::testing {
namespace {

class MeleeTest : public UnitWorld {
 public:
  // Ten against ten in ATTACK; the AIs step as Team.Update runs them. Returns the state hash
  // after `seconds` and leaves the survivors counted.
  uint64_t Fight(double seconds) {
    engine::Random::Engine().Seed(11);
    friendly->Attack();
    enemy->Attack();
    for (int i = 0; i < 10; ++i)
      for (Team* t : {friendly, enemy}) {
        float x = t == friendly ? 18 - (i / 4) * 0.9f : 22 + (i / 4) * 0.9f;
        float y = -2.5f - static_cast<float>(i % 4) * 0.5f;
        Unit* u = Spawn(t, Unit::BLADEKIN, {x, y, 0});
        u->ai->SetWaypoint({x + 4.0f * t->direction, y});
        u->ai->formationY = y;
        u->ai->isAtFrontOfFormation = true;
      }
    int frames = static_cast<int>(seconds * 60);
    std::vector<Unit*> list;
    for (int f = 0; f < frames; ++f) {
      for (Team* t : {friendly, enemy}) {
        list = t->units;
        for (Unit* u : list)
          if (u->ai) u->ai->Update();
      }
      world.Frame(1.0 / 60);
    }
    engine::StateHash h;
    for (Team* t : {friendly, enemy}) {
      h.Add(static_cast<int>(t->units.size()));
      for (Unit* u : t->units) h.Add(u->x()).Add(u->y()).Add(u->health);
    }
    return h.value();
  }
};

TEST_F(MeleeTest, TwoLinesMeetAndFightUntilOneSideIsDown) {
  Fight(8);
  EXPECT_TRUE(friendly->units.empty() || enemy->units.empty())
      << friendly->units.size() << " v " << enemy->units.size();
  EXPECT_GT(friendly->unitsLost + enemy->unitsLost, 10);
  EXPECT_TRUE(sounds.Played("Death"));
  EXPECT_TRUE(sounds.Played("StrikeGeneric"));
}

// A second battlefield with a world of its own, built the same way.
struct OtherField : MeleeTest {
  void TestBody() override {}
  void Open() { SetUp(); }
  void Close() { TearDown(); }
};

TEST_F(MeleeTest, TheSameSeedGivesTheSameFight) {
  uint64_t first = Fight(3);
  uint64_t second = 0;
  {
    OtherField other;  // other addresses, the same fight
    other.Open();
    second = other.Fight(3);
    other.Close();
  }
  EXPECT_EQ(second, first);
}

}  // namespace
}  // namespace veloria::testing
