/*
 * Wires the program together at startup: hook objects, reward effect callbacks, unit classes,
 * templates, content files and scenes. RegisterGame can be called repeatedly: hooks and callbacks
 * are installed anew each time, while the part after the registered check runs once. That part is
 * ordered, since content files refer to classes registered before them.
 */
#include "game/services/GameStartup.h"

#include "engine/core/ContentFile.h"
#include "engine/core/Scenes.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "game/battle/BattleScenes.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/controls/BattleControls.h"
#include "game/modes/nights/NightMode.h"
#include "game/progress/CampaignData.h"
#include "game/screens/AchievementPopup.h"
#include "game/controls/ItemIcons.h"
#include "game/progress/ShopData.h"
#include "game/progress/TournamentData.h"
#include "game/screens/MenuScenes.h"
#include "game/screens/campaign/CampaignScenes.h"
#include "game/screens/tournament/TournamentScenes.h"
#include "game/screens/campaign/GemRewardEffect.h"
#include "game/services/GameHooks.h"
#include "game/services/GameServices.h"
#include "game/shop/Shop.h"
#include "game/units/ArcherClasses.h"
#include "game/units/MinerClasses.h"
#include "game/units/SoldierClasses.h"
#include "game/units/UndeadClasses.h"
#include "game/units/UnitContent.h"

namespace veloria {

// Has no guard against a second call; RegisterGame runs it behind its own flag.
void RegisterGameClasses() {
  RegisterSkirmishClasses();
  RegisterArcherClasses();
  RegisterSpecialUnitClasses();
  RegisterUndeadClasses();
}

void RegisterGame() {
  static bool registered = false;
  // Static, so the addresses passed to Set stay valid after this function returns and are the same
  // on each call.
  static GameHooks hooks;
  static GameServices services;
  BattleHooks::Set(&hooks);
  Services::Set(&services);
  GemRewardEffect::gemBalance = [] { return ShopData::GetGems(); };
  ShopData::rewardEffects.gems = [](int oldGems, int newGems) {
    // Without a current world there is nowhere to show the effect, so it is skipped; the gem
    // balance is not changed here.
    if (auto* world = engine::World::CurrentOrNull()) StartGemRewardEffect(*world, oldGems, newGems);
  };
  // Goes from item name to item, to its catalogue record, to its picture; an unknown name or a
  // missing record gives null. The lookup happens when the picture is asked for, so this can be
  // set before the catalogue is loaded below.
  ItemRewardEffect::itemPicture = [](const std::string& item) -> engine::SpriteRef {
    const auto type = ShopData::ItemFromName(item);
    const ShopData::ItemData* data = type ? ShopData::GetItemData(*type) : nullptr;
    return data ? ItemIcon(data->image) : nullptr;
  };
  ShopData::rewardEffects.item = [](ShopData::Item item, float delay) {
    if (auto* world = engine::World::CurrentOrNull()) StartItemRewardEffect(*world, ShopData::ItemName(item), delay);
  };
  if (registered) return;
  registered = true;
  engine::TemplateRegistry& templates = engine::TemplateRegistry::Global();
  // Unit and effect classes first: the content files name them.
  RegisterGameClasses();
  RegisterSkirmishTemplates(templates);
  LoadUnitContent(templates);
  CampaignData::ReadResource(CampaignData::ResourcePath());
  // A broken tournament asset stops the game here, naming its file and field.
  TournamentData::ReadResource((engine::ContentRoot() / "tournament" / "TournamentData.json").string());
  RegisterBattleScenes();
  RegisterControlledBattleScene();
  RegisterNightTemplates(templates);
  RegisterNightScenes();
  AchievementPopup::RegisterTemplate();
  RegisterMenuScenes();
  RegisterCampaignScenes();
  RegisterTournamentScenes();
  // A broken shop catalogue stops the game here, naming its file and field.
  ShopData::LoadResource((engine::ContentRoot() / "shop" / "ShopData.json").string());
  engine::SceneRegistry::Global().Register(Shop::SCENE, Shop::Build);
  Shop::Register(templates);
}

}  // namespace veloria
