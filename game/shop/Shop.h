// The shop: gems buy battle items. Nine item cards in three rows, the selected item's title,
// description and buy button, the gem balance, the get-gems panel (gem packs and rewarded
// videos, neither available on the desktop) and the one-time welcome gift. It is its own scene
// "Shop" from the menus and the template "Shop" laid over a running battle.
#pragma once

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "game/progress/ShopData.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class TemplateRegistry;
class World;
}  // namespace engine

namespace veloria {

class ShopItemCard : public engine::Component {
 public:
  ShopData::Item item = ShopData::Item::FLETCHAN_RAIN;
  engine::Text* title = nullptr;
  engine::Text* gems = nullptr;  // the price
  engine::Text* numberInInventory = nullptr;
  engine::SceneObject* selectedImage = nullptr;

  void SetItem(ShopData::Item value);
  void SetSelected(bool value);
  void OnFrame() override;

 private:
  int shownCount_ = -1;
};

// The balance that climbs towards a new value instead of jumping.
class GemsDisplay : public engine::Component {
 public:
  engine::Text* text = nullptr;
  float currentGems = 0;
  void OnStart() override;
  void OnFrame() override;
};

// Gem packs and the rewarded video. On the desktop there is no store and no video: the packs
// show as not available and the video control is hidden.
class GetGemPanel : public engine::Component {
 public:
  static constexpr int VIDEO_GEMS = 200;
  engine::SceneObject* panel = nullptr;
  engine::SceneObject* videoButton = nullptr;
  engine::Text* message = nullptr;
  void ShowPanel();
  void HidePanel();
  bool IsShown() const;
  // A rewarded video: none on the desktop, so it says so and grants nothing.
  void GetGems();
};

// The first visit's gift of 40 gems: welcome, OK, the gift text, then gone.
class WelcomeToTheShopMessage : public engine::Component {
 public:
  static constexpr int GIFT = 40;
  static inline const std::string STORE_KEY = "hasSeenShopWelcome";
  enum class State { WAIT, CHANGE_TEXT, CLOSE };
  engine::SceneObject* message = nullptr;  // the welcome text
  engine::SceneObject* hereAreSomeGemsMessage = nullptr;
  engine::SceneObject* okButton = nullptr;
  engine::Image* fade = nullptr;  // the dim layer that holds the shop until OK
  float timeInState = 0;
  State state = State::WAIT;

  // The OK button: the gift, once per installation.
  void GiveGems();
  void OnStart() override;
  void OnFrame() override;
};

class ZizazavurPanel;

class Shop : public engine::Component, public engine::SingleInstance<Shop> {
 public:
  static inline const std::string SCENE = "Shop";
  static inline std::string previousScene;

  bool overBattle = false;  // the template laid over a battle, not the scene
  ShopData::Item selectedItem = ShopData::Item::MINER_GOLD_RUSH;
  bool hasSelection = false;
  engine::Text* gemsText = nullptr;
  engine::Text* selectedTitleText = nullptr;
  engine::Text* selectedDescriptionText = nullptr;
  engine::Text* selectedPriceText = nullptr;
  engine::SceneObject* descPanel = nullptr;
  engine::Button* selectedBuyButton = nullptr;
  GetGemPanel* getGemPanel = nullptr;
  ZizazavurPanel* zizazavurPanel = nullptr;  // the redemption form, while a purchase waits
  std::map<ShopData::Item, ShopItemCard*> itemToButtons;

  // Row of the k-th of n cards among r rows.
  static int RowOf(int k, int n, int rows);

  void SelectItem(const std::string& itemName);
  // Buys the selected item, or opens the get-gems panel when the balance is short.
  void BuyItem();
  void GetGems();
  void BackButton();
  // Where Back goes from the scene: the battle's mode screen after a battle, else the scene
  // the shop was opened from, else the main menu.
  static std::string BackScene(const std::string& previous);

  void OnStart() override;
  void OnDestroy() override { ReleaseInstance(); }

  static void Build(engine::World& world);
  static void BuildOverlay(engine::SceneObject& root);
  static void Register(engine::TemplateRegistry& templates);
};

}  // namespace veloria
