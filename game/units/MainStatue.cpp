/*
 * Shows the campaign's statue upgrades on the statue itself. Init makes sure there are crowns,
 * then SetUpgrades switches on the one for the income level and scales the whole object by the
 * health level. The levels are read from CampaignData at the moment of the call, so a level that
 * changes later shows only after another call.
 */
#include "game/units/MainStatue.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/ShapeRenderer.h"
#include "game/progress/CampaignData.h"
#include "game/units/UnitTemplates.h"

namespace veloria {

void MainStatue::RegisterClass() {
  UnitClasses::Register<MainStatue>(
      "MainStatue", {Field("passiveIncomePerSecond", &Statue::passiveIncomePerSecond),
                     Field("passiveIncomeUpgradePerLevel", &Statue::passiveIncomeUpgradePerLevel),
                     Field("passiveIncomeAwardPeriod", &Statue::passiveIncomeAwardPeriod),
                     Field("statueHealthUpgradePercentagePerLevel", &Statue::statueHealthUpgradePercentagePerLevel),
                     Field("isPassiveIncomeEnabled", &Statue::isPassiveIncomeEnabled),
                     Field("scaleIncreasePerLevel", &MainStatue::scaleIncreasePerLevel)});
}

namespace {

// A crown over the statue's head for income level `level` (1..3): more points, more jewels.
void DrawCrown(engine::ShapeList& s, int level) {
  const engine::Color gold{0.98f, 0.80f, 0.22f}, dark{0.62f, 0.44f, 0.08f}, jewel{0.85f, 0.15f, 0.2f};
  // This counts the segments of the top edge, not the tips.
  const int points = 2 + level;
  const float w = 0.45f + 0.12f * static_cast<float>(level), h = 0.28f + 0.06f * static_cast<float>(level);
  std::vector<engine::Vec2> outline{{-w / 2, 0}, {w / 2, 0}};
  // The base runs left to right and this walks the top back from right to left, so the outline
  // does not cross itself. Level 2 has 4 segments and 5 corners: full height at even i gives three
  // tips with two notches between them.
  for (int i = points; i >= 0; --i) {
    const float x = -w / 2 + w * static_cast<float>(i) / static_cast<float>(points);
    outline.push_back({x, i % 2 == 0 ? h : h * 0.55f});
  }
  s.Polygon(outline.data(), static_cast<uint32_t>(outline.size()), gold, 0.03f, dark);
  // The max keeps level 1 from dividing by zero; level 3 sets its jewels at -w/4, 0 and w/4.
  for (int i = 0; i < level; ++i)
    s.Circle({-w / 4 + (w / 2) * static_cast<float>(i) / std::max(1.0f, static_cast<float>(level - 1)), h * 0.3f}, 0.04f,
             jewel);
}

}  // namespace

void MainStatue::Init(Team* team) {
  Statue::Init(team);
  // On a later Init the crowns made here are already in the list, so no second set is created.
  if (crowns.empty() && !hasCrownArt_) {
    // A template without crowns of its own gets drawn ones (about 4.3 units tall, like the art).
    hasCrownArt_ = true;
    for (int level = 1; level <= 3; ++level) {
      engine::SceneObject& crown = world().CreateObject("Crown" + std::to_string(level), &object());
      crown.SetLocalPosition({0, 4.35f, 0});
      auto& art = crown.AddComponent<engine::ShapeRenderer>();
      art.SetSortingLayer("Stage");
      art.sortingOrder = 2;
      DrawCrown(art.shapes, level);
      crowns.push_back(&crown);
    }
  }
  SetUpgrades();
}

float MainStatue::UpgradeScale() const {
  // With the default 0.1 per level, level 3 gives 1.3.
  return 1 + scaleIncreasePerLevel * static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_STATUE_HEALTH));
}

void MainStatue::SetUpgrades() {
  const int incomeLevel = CampaignData::GetUpgradeLevel(CampaignData::U_STATUE_INCOME);
  for (size_t i = 0; i < crowns.size(); ++i) {
    engine::SceneObject* crown = crowns[i];
    if (!crown) continue;
    // Income level 2 lights crowns[1]; level 0, or one beyond the list, lights none.
    crown->SetActive(incomeLevel == static_cast<int>(i) + 1);
    engine::Vec3 p = crown->position();
    // The depth comes from the statue's own y, so the crown keeps its place relative to the
    // statue's rank.
    crown->SetPosition({p.x, p.y, y() - 0.1f});
  }
  const float s = UpgradeScale();
  // z stays at 1 so that the crowns' depth offset is not stretched along with their size.
  object().SetLocalScale({s, s, 1});
}

// Applies the same factor for the preview but leaves the choice of crown as it was.
void MainStatue::SetScaleForUpgradeMenu() { object().SetLocalScale(UpgradeScale()); }

}  // namespace veloria
