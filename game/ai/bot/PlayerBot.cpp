#include "game/ai/bot/PlayerBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ai/Ai.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/Team.h"
#include "game/controls/Hud.h"
#include "game/controls/HudInventory.h"
#include "game/controls/UnitCommands.h"
#include "game/controls/UserInterface.h"
#include "game/items/ItemAutoplay.h"
#include "game/items/Spell.h"
#include "game/progress/ShopData.h"
#include "game/units/Mine.h"

namespace veloria {

namespace {

bool Alive(const Unit* u) { return u && !u->IsDead() && u->health > 0; }

int ButtonIndex(Unit::Type type) {
  for (size_t i = 0; i < Hud::BUILD_TYPES.size(); ++i)
    if (Hud::BUILD_TYPES[i] == type) return static_cast<int>(i);
  return -1;
}

// A player hands the fight to these: they strike with Space and need no aiming.
int SteeringPreference(Unit::Type type) {
  switch (type) {
    case Unit::BLADEKIN: return 4;
    case Unit::HOPLAN: return 3;
    case Unit::GIANT: return 2;
    case Unit::HEXMAR: return 1;
    default: return 0;  // archers need the mouse; miners stay at the mines
  }
}

}  // namespace

PlayerBot::PlayerBot(Team& team, BotTally* tally) : team_(&team), tally_(tally) {}

PlayerBot::~PlayerBot() { ReleaseKeys(); }

float PlayerBot::ArmyShare(Unit::Type type) {
  switch (type) {
    case Unit::BLADEKIN: return 3.0f;
    case Unit::ARCHER: return 2.5f;
    case Unit::HOPLAN: return 2.0f;
    case Unit::HEXMAR: return 1.5f;
    case Unit::GIANT: return 1.0f;
    default: return 0.0f;
  }
}

int PlayerBot::MinerTarget() const {
  const Game* game = Game::instance;
  if (!game) return 0;
  // A crew of two a mine that still shows gold on the own half (one by the enemy's castle only
  // feeds its archers), six at most; empty mines want nobody.
  const Unit* own = team_->statue;
  const Unit* foe = team_->enemyTeam ? team_->enemyTeam->statue : nullptr;
  int withGold = 0;
  for (engine::Component* c : game->mines) {
    const auto* mine = dynamic_cast<const Mine*>(c);
    if (!mine || !mine->HasGold()) continue;
    const float x = mine->object().position().x;
    if (own && foe && std::fabs(x - own->x()) > std::fabs(x - foe->x()) + 1) continue;
    ++withGold;
  }
  return std::min(6, 2 * withGold);
}

bool PlayerBot::Unlocked(Unit::Type type) const {
  if (!team_->teamVariables) return false;
  const auto& types = team_->teamVariables->unitTypes;
  if (std::find(types.begin(), types.end(), type) == types.end()) return false;
  const Hud* hud = Hud::instance;
  const int index = ButtonIndex(type);
  if (!hud || index < 0) return false;
  const engine::Button* button = hud->unitBuildButtons[static_cast<size_t>(index)];
  return button && button->interactable() && button->IsActiveAndEnabled() && Unit::GetUnitData(type);
}

Unit::Type PlayerBot::NextPurchase(double now) {
  auto count = [this](Unit::Type type) {
    auto queued = team_->numberOfUnitsInBuildQueues.find(type);
    return team_->NumberOfUnitsOfType(type) + (queued == team_->numberOfUnitsInBuildQueues.end() ? 0 : queued->second);
  };
  int military = 0;
  for (Unit::Type type : Hud::BUILD_TYPES)
    if (type != Unit::MINER) military += count(type);
  const int miners = Unlocked(Unit::MINER) ? count(Unit::MINER) : MinerTarget();
  // Two miners before anything, then the crew grows with the army, but not while the enemy
  // fields more soldiers than the army has: gold that digs for later does not hold the wall.
  const int foes = team_->enemyTeam ? team_->enemyTeam->militaryPopulation : 0;
  if (miners < std::min(2, MinerTarget())) return Unit::MINER;
  if (miners < MinerTarget() && miners <= military / 2 + 2 && foes <= military + 1) return Unit::MINER;

  // The soldier type furthest below its share of the army; ties go to the build row's order.
  Unit::Type wanted = Unit::STATUE;
  float lowest = 0;
  for (Unit::Type type : Hud::BUILD_TYPES) {
    if (ArmyShare(type) <= 0 || !Unlocked(type)) continue;
    const float fill = static_cast<float>(count(type) + 1) / ArmyShare(type);
    if (wanted == Unit::STATUE || fill < lowest) {
      wanted = type;
      lowest = fill;
    }
  }
  if (wanted == Unit::STATUE) return miners < MinerTarget() ? Unit::MINER : Unit::STATUE;
  if (team_->gold >= Unit::GetUnitData(wanted)->cost) {
    savingSince_ = -1;
    return wanted;
  }
  // Saving up for it; after a while the cheapest type that can be paid now will do.
  if (savingSince_ < 0) savingSince_ = now;
  if (now - savingSince_ < SAVE_UP_SECONDS) return Unit::STATUE;
  Unit::Type cheapest = Unit::STATUE;
  for (Unit::Type type : Hud::BUILD_TYPES) {
    if (ArmyShare(type) <= 0 || !Unlocked(type)) continue;
    const int cost = Unit::GetUnitData(type)->cost;
    if (cost <= team_->gold && (cheapest == Unit::STATUE || cost < Unit::GetUnitData(cheapest)->cost)) cheapest = type;
  }
  if (cheapest != Unit::STATUE) savingSince_ = -1;
  return cheapest;
}

bool PlayerBot::PressBuildButton(Hud& hud, Unit::Type type) {
  const int index = ButtonIndex(type);
  if (index < 0) return false;
  engine::Button* button = hud.unitBuildButtons[static_cast<size_t>(index)];
  if (!button || !button->interactable() || !button->IsActiveAndEnabled()) return false;
  button->Press();
  return true;
}

void PlayerBot::Buy(Hud& hud, double now) {
  if (now < nextBuy_) return;
  nextBuy_ = now + BUY_SECONDS;
  if (static_cast<int>(team_->buildQueue.size()) >= QUEUE_DEPTH) return;
  const Unit::Type type = NextPurchase(now);
  if (type == Unit::STATUE) return;
  const Unit* data = Unit::GetUnitData(type);
  // A player reads the gold and the population before pressing.
  if (!data || data->cost > team_->gold || team_->population + data->population > Game::POPULATION_LIMIT) return;
  const size_t before = team_->buildQueue.size();
  if (PressBuildButton(hud, type) && team_->buildQueue.size() > before) {
    if (tally_) tally_->bought[type]++;
  }
}

int PlayerBot::WantedStance() const {
  const Team* enemy = team_->enemyTeam;
  const int own = team_->militaryPopulation;
  const int foe = enemy ? enemy->militaryPopulation : 0;
  const Level* level = Level::instance;
  const float wallX = team_->wall ? team_->wall->position().x : 0;
  const Unit* front = enemy ? enemy->mostForwardUnit : nullptr;
  const bool assault = front && Alive(front) && front->IsMilitaryUnit() && std::fabs(front->x() - wallX) < ENEMY_NEAR_WALL;
  const bool giant = team_->NumberOfUnitsOfType(Unit::GIANT) > 0;
  // Outnumbered with the enemy at the gate: behind the walls, where the castle archers help.
  if (assault && !giant && static_cast<float>(own) * 1.5f + 1 < static_cast<float>(foe)) return Team::GARRISON;
  // A level without an enemy statue is held, not stormed.
  const bool canStorm = !level || level->levelType != LEVEL_TYPE::DEFENCE;
  if (canStorm) {
    const bool attacking = team_->stance == Team::ATTACK;
    // Ahead by a clear margin: on the attack; once out there, stay while the armies are even.
    if (!attacking && own >= 6 && static_cast<float>(own) >= static_cast<float>(foe) * 1.3f + 1) return Team::ATTACK;
    if (!attacking && own >= 3 && foe == 0) return Team::ATTACK;
    // A long even fight wears a player's patience: with as many soldiers as the enemy, go.
    if (!attacking && own >= 3 && own >= foe && engine::Clock::Now() - startedAt_ > IMPATIENT_SECONDS) return Team::ATTACK;
    if (attacking && own > 0 && static_cast<float>(own) >= static_cast<float>(foe) * 0.9f) return Team::ATTACK;
  }
  return Team::DEFEND;
}

void PlayerBot::Command(Hud& hud, double now) {
  const int wanted = WantedStance();
  if (wanted == team_->stance || now - lastStanceOrder_ < STANCE_SECONDS) return;
  engine::Toggle* toggle = wanted == Team::GARRISON ? hud.garrisonButton
                           : wanted == Team::ATTACK ? hud.attackButton
                                                    : hud.defendButton;
  if (!toggle || !toggle->interactable() || !toggle->IsActiveAndEnabled()) return;
  // The toggle can show a stance the army has left (a level's script moved it): tap it anew.
  if (toggle->isOn()) toggle->SetIsOnWithoutNotify(false);
  toggle->SetIsOn(true);
  lastStanceOrder_ = now;
  if (tally_) tally_->orders[wanted == Team::GARRISON ? "GARRISON" : wanted == Team::ATTACK ? "ATTACK" : "DEFEND"]++;
}

void PlayerBot::CastItems(double now) {
  HudInventory* bar = HudInventory::instance;
  if (!bar || now < nextItem_) return;
  for (int i = 0; i < ShopData::ITEM_COUNT; ++i) {
    const auto item = static_cast<ShopData::Item>(i);
    auto card = bar->itemToButtons.find(item);
    if (card == bar->itemToButtons.end() || !card->second || !card->second->CanCast()) continue;
    if (ShopData::GetNumberOfItemInInventory(item) <= 0) continue;
    if (!Spell::MayCast(item, *team_) || !ItemAutoplay::WouldHelp(item, *team_)) continue;
    if (!bar->IsVisible()) bar->ShowInventory();
    bar->UseItem(item);
    nextItem_ = now + ITEM_SECONDS;
    if (tally_) tally_->orders[ShopData::ItemName(item)]++;
    return;
  }
}

Unit* PlayerBot::ControlledSoldier() const { return controlled_; }

void PlayerBot::HoldKey(const char* name, bool down) {
  bool& held = held_[name];
  if (held == down) return;
  held = down;
  engine::Input::InjectKey(name, down);
}

void PlayerBot::ReleaseKeys() {
  for (auto& [name, held] : held_)
    if (held) {
      engine::Input::InjectKey(name, false);
      held = false;
    }
}

void PlayerBot::TakeSoldier(double now) {
  UserInterface* ui = UserInterface::instance;
  const Team* enemy = team_->enemyTeam;
  if (!ui || !ui->isUnitSelectionEnabled || ui->UnitSelected() || !enemy) return;
  if (team_->stance == Team::GARRISON) return;
  // Only where a fight is to be had: an enemy soldier near the own front.
  const Unit* ownFront = team_->mostForwardUnit;
  const Unit* foeFront = enemy->mostForwardUnit;
  if (!Alive(ownFront) || !Alive(foeFront) || !foeFront->IsMilitaryUnit()) return;
  if (std::fabs(foeFront->x() - ownFront->x()) > 14) return;
  Unit* best = nullptr;
  const float dir = static_cast<float>(team_->direction);
  for (Unit* u : team_->units) {
    if (!Alive(u) || SteeringPreference(u->type) == 0 || u->IsGarrisoned()) continue;
    if (u->health < u->maxHealth * 0.6f) continue;
    const bool better = !best || SteeringPreference(u->type) > SteeringPreference(best->type) ||
                        (SteeringPreference(u->type) == SteeringPreference(best->type) && u->x() * dir > best->x() * dir);
    if (better) best = u;
  }
  if (!best) return;
  // What a tap on the soldier does.
  ui->SetUnitSelected(best);
  best->SelectedUnit();
  controlled_ = best;
  controlUntil_ = now + CONTROL_SECONDS;
  if (tally_) tally_->orders["TAKE_SOLDIER"]++;
}

void PlayerBot::Release(Hud& hud, double now) {
  ReleaseKeys();
  UserInterface* ui = UserInterface::instance;
  if (ui && ui->UnitSelected() == controlled_) {
    if (hud.deselectButton && hud.deselectButton->IsActiveAndEnabled() && hud.deselectButton->interactable())
      hud.deselectButton->Press();
    else
      ui->DeselectUnit();
  }
  controlled_ = nullptr;
  nextTake_ = now + TAKE_EVERY_SECONDS;
}

void PlayerBot::Steer(Unit& soldier) {
  const Team* enemy = team_->enemyTeam;
  // The nearest foe, lanes weighing more than distance; soldiers before miners before the statue.
  Unit* target = nullptr;
  float best = 0;
  for (Unit* u : enemy->units) {
    if (!Alive(u) || u->IsGarrisoned()) continue;
    const float rank = u->type == Unit::STATUE ? 1000.0f : (u->IsMilitaryUnit() ? 0.0f : 30.0f);
    const float d = std::fabs(u->x() - soldier.x()) + 3 * std::fabs(u->y() - soldier.y()) + rank;
    if (!target || d < best) {
      target = u;
      best = d;
    }
  }
  if (!target) {
    for (const char* key : {"A", "D", "W", "S", "Space", "Q", "F"}) HoldKey(key, false);
    return;
  }
  const engine::Vec2 spot = soldier.ai ? soldier.ai->GetTargetAttackSpot(target, &soldier) : engine::Vec2{target->x(), target->y()};
  const float dx = spot.x - soldier.x(), dy = spot.y - soldier.y();
  const float gap = std::fabs(target->x() - soldier.x());
  const float reach = soldier.attackRange * soldier.attackRangeMultiplier;
  const bool inLane = std::fabs(target->y() - soldier.y()) < 0.25f || target->type == Unit::STATUE;
  const bool inReach = gap < reach * 1.05f && inLane;
  HoldKey("D", !inReach && dx > 0.3f);
  HoldKey("A", !inReach && dx < -0.3f);
  HoldKey("W", dy > 0.1f);
  HoldKey("S", dy < -0.1f);
  HoldKey("Space", inReach);
  // The specials a player reaches for: the sword's leap and the spear's throw at mid range,
  // the wizard's summon whenever it is ready near a fight.
  const bool midRange = inLane && target->type != Unit::STATUE;
  HoldKey("F", (soldier.type == Unit::BLADEKIN && midRange && gap > 2.5f && gap < 5) ||
                   (soldier.type == Unit::HOPLAN && midRange && gap > 4 && gap < 9));
  HoldKey("Q", soldier.type == Unit::HEXMAR && gap < 10 && UnitCommands::SummonCooldown(soldier) <= 0);
}

void PlayerBot::DirectControl(Hud& hud, double now) {
  UserInterface* ui = UserInterface::instance;
  if (controlled_) {
    const bool stillMine = ui && ui->UnitSelected() == controlled_ && Alive(controlled_);
    if (!stillMine) {  // it fell, or the hub let it go
      ReleaseKeys();
      controlled_ = nullptr;
      nextTake_ = now + TAKE_EVERY_SECONDS;
      return;
    }
    if (now >= controlUntil_ || controlled_->health < controlled_->maxHealth * 0.25f) {
      Release(hud, now);
      return;
    }
    Steer(*controlled_);
    return;
  }
  if (now >= nextTake_) TakeSoldier(now);
}

void PlayerBot::Update() {
  Game* game = Game::instance;
  Hud* hud = Hud::instance;
  if (!game || !hud || !game->hasStarted) return;
  if (game->winningTeam) {
    ReleaseKeys();
    return;
  }
  const double now = engine::Clock::Now();
  if (startedAt_ < 0) startedAt_ = now;
  Buy(*hud, now);
  Command(*hud, now);
  CastItems(now);
  DirectControl(*hud, now);
}

}  // namespace veloria
