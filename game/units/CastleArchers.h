// The four archers on an army's wall. They belong to no formation, cost no population and
// cannot be reached by swords (they are not in the army's unit list); they come forward onto
// the wall when soldiers garrison behind it — one for every three garrisoned soldiers.
#pragma once

#include <memory>
#include <vector>

namespace veloria {

class Team;
class Unit;

// The archer's side of being a castle archer. The archer class carries it; the castle archers
// set it (a unit without it is placed and moved the same way).
class CastleArcherRole {
 public:
  virtual ~CastleArcherRole() = default;
  bool isCastleArcher = false;
  bool isCastleArcherActivated = false;
};

class CastleArchers {
 public:
  static constexpr int NUM_CASTLE_ARCHERS = 4;

  std::vector<Unit*> archers;
  Team* team;

  explicit CastleArchers(Team& team);
  void Update();
  // Takes every castle archer off the field without killing it.
  void Remove();

  // How many archers the garrison mans: ceil(garrisoned / 3), none for the enemy at night.
  int ActiveCount() const;
  // The depth of archer i (0 nearest the near edge).
  static float ArcherY(int i);

  // One set per team (made by the team's constructor, run by its step).
  static CastleArchers& CreateFor(Team& team);
  static CastleArchers* For(const Team& team);
  static void Forget(const Team& team);
  static void ForgetAll();

 private:
  bool IsNightEnemy() const;
};

}  // namespace veloria
