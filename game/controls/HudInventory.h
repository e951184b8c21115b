// The item bar of the battle HUD: one card per battle item with the number owned, the number
// key that casts it and, while its spell runs, a highlight and a fill that empties with the
// spell's time; a toggle opens and closes the bar, and its shop button opens the shop over
// the battle (it blinks when the player taps an item they have none of).
#pragma once

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "game/progress/ShopData.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace veloria {

class Hud;
class Spell;

class InventoryCard : public engine::Component {
 public:
  ShopData::Item item = ShopData::Item::MINER_GOLD_RUSH;
  engine::SceneObject* activated = nullptr;  // the highlight once a spell has been attached
  engine::Image* cooldownImage = nullptr;    // the remaining active time
  engine::Text* count = nullptr;
  Spell* spell = nullptr;                    // the spell last cast from this card

  void AttachSpell(Spell* cast);
  // The attached spell while it still runs; none once it has gone.
  Spell* GetAttachedSpell() const;
  bool CanCast() const;
  // Whether the highlight is on (the card's "IsActivated").
  bool IsActivated() const { return GetAttachedSpell() != nullptr; }

  void OnStart() override;
  void OnEnable() override;
  void OnFrame() override;
};

class HudInventory : public engine::Component, public engine::SingleInstance<HudInventory> {
 public:
  static constexpr float BLINK_SECONDS = 1.2f;

  engine::Toggle* toggle = nullptr;
  engine::SceneObject* bar = nullptr;  // the cards' column, shown while "IsVisible"
  engine::Button* shopButton = nullptr;
  engine::Image* shopButtonImage = nullptr;
  std::map<ShopData::Item, InventoryCard*> itemToButtons;

  // The card's click: casts the item for the player's army when it may.
  void UseItem(ShopData::Item item);
  // Cards shown when owned or always shown by the catalogue; each shows the number owned.
  void UpdateInventory();
  void ShowInventory();
  void HideInventory();
  void OnToggle();
  bool IsVisible() const;
  // The shop button's "Blink".
  void BlinkShopButton();
  bool IsShopButtonBlinking() const;

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override { ReleaseInstance(); }

 private:
  double blinkUntil_ = -1;
};

// Builds the bar under the HUD's canvas, at the right edge under the speed control.
HudInventory& BuildInventoryBar(Hud& hud, engine::SceneObject& root);

}  // namespace veloria
