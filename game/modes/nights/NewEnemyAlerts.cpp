/*
 * Raises an alert for undead kinds that come out past the enemy wall, and explains them on
 * request. AttachTo builds the strip, its buttons and the pop-up; a repeating Check then looks for
 * a kind that is due, puts its name on a free button and marks it as discovered in the run's
 * store. A tap goes through Open, which frees the button and has Show fill the pop-up and stop the
 * clock; Hide closes it. A button's active flag is the only record of whether it is taken.
 */
#include "game/modes/nights/NewEnemyAlerts.h"

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHud.h"
#include "game/battle/hooks/Services.h"
#include "game/modes/nights/EndlessRotlingsData.h"

namespace veloria {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr int ALERT_BUTTONS = 3;

// An octagon filling the 100 by 100 bounds with its corners cut by 6 units: the lower edge ends at
// x 94 and slants up to y 6 on the side.
engine::SpriteRef Plate(Color fill, Color edge) {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  const Vec2 pts[8] = {{6, 0}, {94, 0}, {100, 6}, {100, 94}, {94, 100}, {6, 100}, {0, 94}, {0, 6}};
  s->shapes.Polygon(pts, 8, fill, 3, edge);
  return s;
}

// The alert's picture: a warning mark over a grave mound.
engine::SpriteRef AlertIcon() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  s->shapes.Circle({50, 50}, 46, {0.45f, 0.1f, 0.1f, 0.95f}, 4, {0.95f, 0.85f, 0.4f, 1});
  const Vec2 bar[4] = {{44, 38}, {56, 38}, {54, 80}, {46, 80}};
  s->shapes.Polygon(bar, 4, {1, 0.95f, 0.8f, 1});
  s->shapes.Circle({50, 25}, 7, {1, 0.95f, 0.8f, 1});
  return s;
}

SceneObject& Node(SceneObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  SceneObject& o = parent.world().CreateObject(name, &parent);
  o.AddComponent<engine::RectTransform>().Place(anchor, position, size, {0.5f, 0.5f});
  return o;
}

engine::Text& Label(SceneObject& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize, Color c) {
  SceneObject& o = Node(parent, name, {0.5f, 0.5f}, position, size);
  auto& t = o.AddComponent<engine::Text>();
  t.fontSize = fontSize;
  t.align = engine::TextAlign::CENTRE;
  t.verticalAlign = engine::TextAnchor::MIDDLE;
  t.wrap = true;
  t.outline = 2;
  t.color = c;
  return t;
}

}  // namespace

// ---- The pop-up ----

std::vector<EndlessRotlingsNewUnitMenu::UnitData> EndlessRotlingsNewUnitMenu::DefaultUnits() {
  // The entries are filled by position, so they must follow the field order of UnitData: the kind,
  // three English texts, then the same three in Chinese.
  return {
      {Unit::ZOMBIE, "Rotling", "Slow and hungry. A first lethal blow only knocks it down: it crawls on until struck again. Aim for the head.",
       "Health: low  Damage: low", "腐尸", "又慢又饿。第一次致命一击只会把它击倒：它会继续爬行，直到再次被击中。瞄准头部。", "生命：低  伤害：低"},
      {Unit::ZOMBIE_RISER, "Riser", "Claws its way out of the ground anywhere on the field, and knocks down whoever stands on its grave.",
       "Health: low  Damage: low", "破土者", "可以在战场任何地方从地下爬出，并击倒站在它坟上的人。", "生命：低  伤害：低"},
      {Unit::ZOMBIE_THROWER, "Gut Thrower", "Keeps its distance and throws rotten guts over your lines.",
       "Health: very low  Range: long", "投掷者", "保持距离，把腐烂的内脏扔过你的防线。", "生命：很低  射程：远"},
      {Unit::ZOMBIE_RUNNER, "Runner", "Fast, and hunts archers and miners first. Pounces from three strides away.",
       "Health: low  Speed: high", "奔跑者", "速度很快，优先追杀弓箭手和矿工。在三步之外扑击。", "生命：低  速度：高"},
      {Unit::ZOMBIE_TANK, "Brute", "A heap of rotten muscle that takes a lot of killing.", "Health: high  Damage: high",
       "蛮兽", "一堆腐烂的肌肉，很难杀死。", "生命：高  伤害：高"},
      {Unit::ZOMBIE_GROLM, "Grolm", "The great one. Head shots do not bother it; it hunts your archers and miners.",
       "Health: enormous  Damage: enormous", "格罗姆", "巨大的怪物。爆头对它无效；它会追杀你的弓箭手和矿工。", "生命：巨大  伤害：巨大"},
      {Unit::ZOMBIE_LEADER, "Reaper", "Its wisp seizes one of your soldiers and drives him against his own side for a while. Never stunned.",
       "Health: medium  Seizes soldiers", "收割者", "它的幽魂会抓住你的一名士兵，让他在一段时间内攻击自己人。不会被击晕。", "生命：中  夺取士兵"},
      {Unit::ZOMBIE_TANK_LEADER, "Gravecaller", "Raises risers from the ground, faster and faster. Never stunned.",
       "Health: high  Summons risers", "唤墓者", "从地下唤起破土者，越来越快。不会被击晕。", "生命：高  召唤破土者"},
  };
}

void EndlessRotlingsNewUnitMenu::OnCreate() {
  ClaimInstance(this);
  object().SetActive(false);
}

// Returns a copy of the first entry for the kind. On a miss the texts are empty but the type still
// reads ZOMBIE, so the result's type does not reveal the miss.
EndlessRotlingsNewUnitMenu::UnitData EndlessRotlingsNewUnitMenu::GetNewUnitData(Unit::Type type) const {
  for (const UnitData& d : units)
    if (d.type == type) return d;
  return {};
}

void EndlessRotlingsNewUnitMenu::Show(Unit::Type type) {
  // Searches separately because a missing entry cannot be told from the returned data's type. An
  // unlisted kind leaves the clock running.
  bool found = false;
  for (const UnitData& d : units) found = found || d.type == type;
  if (!found) return;
  const UnitData d = GetNewUnitData(type);
  const bool ch = Services::Get().IsChinese();
  object().SetActive(true);
  // The exclamation mark is added here because the alert button shows the same title without it.
  if (title) title->SetText((ch ? d.titleCh : d.title) + "!");
  if (description) description->SetText(ch ? d.descriptionCh : d.description);
  if (points) points->SetText(ch ? d.pointsCh : d.points);
  engine::Clock::SetScale(0);
}

void EndlessRotlingsNewUnitMenu::Hide() {
  // The pause menu and the shop need the battle held still too: restoring the scale while one of
  // them is up would let the fight run on behind it. Finding an object named "Shop" counts as the
  // shop being up.
  Game* game = Game::instance;
  const bool paused = game && game->hud && game->hud->IsPanelShown(BattleHud::Panel::PAUSE_MENU);
  const bool shop = world().FindByName("Shop") != nullptr;
  if (!paused && !shop) engine::Clock::SetScale(1);
  object().SetActive(false);
}

// ---- The alert strip ----

void EndlessRotlingAlertManager::OnStart() {
  Level* level = Level::instance;
  if (!level || level->GetGameType() != GAME_TYPE::ENDLESS_ROTLINGS) {
    object().SetActive(false);
    return;
  }
  for (SceneObject* a : alerts) a->SetActive(false);
  InvokeRepeating(1, 1, [this] { Check(); });
}

bool EndlessRotlingAlertManager::IsDue(Unit::Type type) {
  if (EndlessRotlingsData::IsDiscovered(type)) return false;
  Game* game = Game::instance;
  if (!game || !game->enemyTeam) return false;
  // The team's own wall comes first, with the battle's enemy wall as the fallback. With neither,
  // the limit of 1e9 lets units pass wherever they stand on the field.
  const engine::SceneObject* wall = game->enemyTeam->wall;
  if (!wall) wall = game->enemyWall;
  const float wallX = wall ? wall->position().x : 1e9f;
  // Enemies still behind their wall have the larger x. With the wall at x 40, a living runner at
  // 41 is not due yet, but at 39.5 it is.
  for (const Unit* u : game->enemyTeam->units)
    if (u && u->type == type && !u->IsDead() && u->x() < wallX) return true;
  return false;
}

void EndlessRotlingAlertManager::Check() {
  for (Unit::Type type : EndlessRotlingsData::AlertTypes()) {
    if (!IsDue(type)) continue;
    SceneObject* free = nullptr;
    for (SceneObject* a : alerts) {
      engine::Log::Info("Alert button " + a->name() + (a->activeSelf() ? " is showing" : " is free"));
      if (!a->activeSelf()) {
        free = a;
        break;
      }
    }
    // With the strip full, the kind stays unmarked and is tried again at later checks, so its
    // alert comes late if one of them is still alive in front of the wall.
    if (!free) continue;
    free->SetActive(true);
    auto* button = free->GetComponent<engine::Button>();
    if (button) {
      // Buttons are reused, and a listener left from an earlier alert would open that older kind
      // as well.
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this, free, type] { Open(*free, type); });
    }
    if (auto* label = free->FindChild("Name"))
      if (auto* t = label->GetComponent<engine::Text>()) {
        const auto d = newUnitMenu ? newUnitMenu->GetNewUnitData(type) : EndlessRotlingsNewUnitMenu::UnitData{};
        t->SetText(Services::Get().IsChinese() ? d.titleCh : d.title);
      }
    // Marked when the button appears, not when it is tapped, so an alert the player ignores is not
    // raised again.
    EndlessRotlingsData::SetDiscovered(type, true);
    // One alert per check: of two kinds due together, the second waits for a later check.
    return;
  }
}

void EndlessRotlingAlertManager::Open(SceneObject& alert, Unit::Type type) {
  engine::Log::Info(std::string("Show notification for: ") + Unit::TypeName(type));
  alert.SetActive(false);
  if (newUnitMenu) newUnitMenu->Show(type);
}

EndlessRotlingAlertManager* EndlessRotlingAlertManager::AttachTo(SceneObject& canvas) {
  // A canvas that already has a strip keeps it, so a second call builds no duplicates.
  if (SceneObject* existing = canvas.FindChild("EndlessRotlingAlerts"))
    return existing->GetComponent<EndlessRotlingAlertManager>();
  SceneObject& strip = Node(canvas, "EndlessRotlingAlerts", {1, 0.5f}, {-90, 120}, {150, 480});
  auto& manager = strip.AddComponent<EndlessRotlingAlertManager>();
  for (int i = 0; i < ALERT_BUTTONS; ++i) {
    // The centres sit at -80, -240 and -400 from the strip's top. At 130 high, the last button
    // ends at -465, inside the strip's 480; a fourth would not fit.
    SceneObject& a = Node(strip, "Alert" + std::to_string(i), {0.5f, 1}, {0, -80 - 160.0f * static_cast<float>(i)}, {130, 130});
    a.AddComponent<engine::Image>().sprite = AlertIcon();
    a.AddComponent<engine::Button>();
    Label(a, "Name", {0, -78}, {220, 34}, 24, {1, 0.92f, 0.7f, 1});
    manager.alerts.push_back(&a);
  }
  SceneObject& popup = Node(canvas, "EndlessRotlingsNewUnitMenu", {0.5f, 0.5f}, {0, 0}, {900, 560});
  popup.AddComponent<engine::Image>().sprite = Plate({0.08f, 0.09f, 0.12f, 0.95f}, {0.55f, 0.8f, 0.55f, 1});
  auto& menu = popup.AddComponent<EndlessRotlingsNewUnitMenu>();
  menu.units = EndlessRotlingsNewUnitMenu::DefaultUnits();
  // The heading's term is set once here, while the next three labels are kept as pointers because
  // Show rewrites them for each kind.
  Label(popup, "Heading", {0, 230}, {800, 40}, 30, {0.9f, 0.5f, 0.4f, 1}).SetTerm("nights_new_enemy");
  menu.title = &Label(popup, "Title", {0, 170}, {820, 80}, 60, {0.72f, 0.95f, 0.62f, 1});
  menu.description = &Label(popup, "Description", {0, 30}, {800, 180}, 34, {1, 1, 1, 1});
  menu.points = &Label(popup, "Points", {0, -100}, {800, 50}, 32, {1, 0.85f, 0.4f, 1});
  SceneObject& close = Node(popup, "Close", {0.5f, 0.5f}, {0, -200}, {360, 90});
  close.AddComponent<engine::Image>().sprite = Plate({0.22f, 0.45f, 0.25f, 0.95f}, {0.55f, 0.8f, 0.55f, 1});
  close.AddComponent<engine::Button>().onClick.AddListener([&menu] { menu.Hide(); });
  Label(close, "Label", {0, 0}, {340, 80}, 38, {1, 1, 1, 1}).SetTerm("nights_close");
  manager.newUnitMenu = &menu;
  return &manager;
}

}  // namespace veloria
