#include "game/units/MainStatue.h"

#include "engine/core/SceneObject.h"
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

void MainStatue::Init(Team* team) {
  Statue::Init(team);
  SetUpgrades();
}

float MainStatue::UpgradeScale() const {
  return 1 + scaleIncreasePerLevel * static_cast<float>(CampaignData::GetUpgradeLevel(CampaignData::U_STATUE_HEALTH));
}

void MainStatue::SetUpgrades() {
  const int incomeLevel = CampaignData::GetUpgradeLevel(CampaignData::U_STATUE_INCOME);
  for (size_t i = 0; i < crowns.size(); ++i) {
    engine::SceneObject* crown = crowns[i];
    if (!crown) continue;
    crown->SetActive(incomeLevel == static_cast<int>(i) + 1);
    engine::Vec3 p = crown->position();
    crown->SetPosition({p.x, p.y, y() - 0.1f});
  }
  const float s = UpgradeScale();
  object().SetLocalScale({s, s, 1});
}

void MainStatue::SetScaleForUpgradeMenu() { object().SetLocalScale(UpgradeScale()); }

}  // namespace veloria
