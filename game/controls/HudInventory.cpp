/*
 * Creates the battle's item bar and keeps it current. BuildInventoryBar makes the toggle, the
 * cards and the shop button, and files each card in itemToButtons, the map that casting, count
 * refreshes and the number keys all go through. A card's click and its number key both end in
 * UseItem, which asks SpellCasting for the cast and hands the resulting spell to the card. From
 * then on the card checks the friendly team's spell table every frame to drive its highlight and
 * fill. Owned counts are not polled: they are rewritten at start, after a cast and whenever
 * UpdateInventory is called.
 */
#include "game/controls/HudInventory.h"

#include <cmath>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/battle/Game.h"
#include "game/battle/Team.h"
#include "game/battle/hooks/BattleHooks.h"
#include "game/controls/Hud.h"
#include "game/controls/ItemIcons.h"
#include "game/controls/UserInterface.h"
#include "game/items/Spell.h"
#include "game/items/SpellCasting.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using Item = ShopData::Item;

// ---- InventoryCard ----

void InventoryCard::AttachSpell(Spell* cast) {
  // Replaces whatever spell the card held before; the highlight changes at once instead of waiting
  // for the next OnFrame.
  spell = cast;
  if (activated) activated->SetActive(cast != nullptr);
}

Spell* InventoryCard::GetAttachedSpell() const {
  // A spell's object may be gone: it exists while the army's table still holds it.
  Game* game = Game::instance;
  if (!spell || !game || !game->friendlyTeam) return nullptr;
  // The stored pointer is only compared here, never read through, since the spell may already be
  // destroyed. Callers must use this result and not the field itself.
  return game->friendlyTeam->GetSpell(ShopData::ItemName(item)) == spell ? spell : nullptr;
}

// A card with no running spell may cast. While one runs, the remaining ratio must reach 0 first,
// so a ratio of 0.3 still blocks the click and the key.
bool InventoryCard::CanCast() const {
  const Spell* s = GetAttachedSpell();
  return !s || s->GetCooldownRatioRemaining() <= 0;
}

void InventoryCard::OnStart() {
  if (activated) activated->SetActive(false);
}

void InventoryCard::OnEnable() {
  if (cooldownImage) cooldownImage->SetFillAmount(0);
}

void InventoryCard::OnFrame() {
  const Spell* s = GetAttachedSpell();
  // Compares before setting, so the highlight object is switched only when the spell starts or
  // goes.
  if (activated && activated->activeSelf() != (s != nullptr)) activated->SetActive(s != nullptr);
  // The fill keeps its last value once the spell has gone (it was then at its end).
  if (s && cooldownImage) cooldownImage->SetFillAmount(s->GetCooldownRatioRemaining());
}

// ---- HudInventory ----

void HudInventory::OnStart() {
  ClaimInstance(this);
  UpdateInventory();
}

void HudInventory::UseItem(Item item) {
  Game* game = Game::instance;
  auto it = itemToButtons.find(item);
  // Nothing is cast once a team has won, for an item without a card, or while the card's last
  // spell still has time left.
  if (!game || game->winningTeam || it == itemToButtons.end() || !it->second->CanCast()) return;
  Spell* cast = nullptr;
  switch (SpellCasting::FromInventory(item, &cast)) {
    case SpellCasting::PlayerCast::CAST:
      it->second->AttachSpell(cast);
      // Casting can change the number owned, and a card whose count falls to 0 hides unless its
      // catalogue entry keeps it shown.
      UpdateInventory();
      break;
    case SpellCasting::PlayerCast::NONE_OWNED: BlinkShopButton(); break;
    default: break;
  }
}

void HudInventory::UpdateInventory() {
  for (auto& [item, card] : itemToButtons) {
    const int owned = ShopData::GetItemCount(item);
    const ShopData::ItemData* data = ShopData::GetItemData(item);
    const bool shown = owned > 0 || (data && data->showEvenIfHaveNone);
    if (card->object().activeSelf() != shown) card->object().SetActive(shown);
    if (card->count) card->count->SetText(std::to_string(owned));
  }
}

bool HudInventory::IsVisible() const { return bar && bar->activeSelf(); }

void HudInventory::ShowInventory() {
  // Sets the toggle without notifying, because its listener is OnToggle, which would set the bar a
  // second time; the bar is switched directly on the next line.
  if (toggle) toggle->SetIsOnWithoutNotify(true);
  if (bar) bar->SetActive(true);
}

void HudInventory::HideInventory() {
  if (toggle) toggle->SetIsOnWithoutNotify(false);
  if (bar) bar->SetActive(false);
}

void HudInventory::OnToggle() {
  if (bar && toggle) bar->SetActive(toggle->isOn());
}

void HudInventory::BlinkShopButton() { blinkUntil_ = engine::Clock::Real() + BLINK_SECONDS; }

bool HudInventory::IsShopButtonBlinking() const { return engine::Clock::Real() < blinkUntil_; }

void HudInventory::OnFrame() {
  if (shopButtonImage) {
    // Three pulses on real time: the clock may be held while the player looks.
    const bool lit = IsShopButtonBlinking() && std::fmod(blinkUntil_ - engine::Clock::Real(), 0.4) > 0.2;
    // The unlit colour repeats the fill given to the shop button's box in BuildInventoryBar. It is
    // written every frame, so a new resting colour has to be changed in both places. As for the
    // pulses, 0.7 s left gives a remainder of 0.3 and is lit, while 0.5 s left gives 0.1 and is
    // not.
    shopButtonImage->color = lit ? Color{1.0f, 0.85f, 0.3f, 1} : Color{0.20f, 0.45f, 0.55f, 0.95f};
  }
  // Keys 1-9 cast the cards in their order, the bar open or not; the development keys use them
  // in debug runs.
  if (UserInterface::debugCommandsEnabled || engine::Clock::Scale() == 0) return;
  for (int i = 0; i < ShopData::ITEM_COUNT; ++i) {
    if (!engine::Input::GetKeyDown(std::to_string(i + 1))) continue;
    auto it = itemToButtons.find(static_cast<Item>(i));
    // Tests the card's own active flag, not the bar's, which is why a closed bar still casts while
    // a card hidden by UpdateInventory does not.
    if (it != itemToButtons.end() && it->second->object().activeSelf()) UseItem(it->first);
  }
}

// ---- The bar's look ----

namespace {
const Color PANEL{0.10f, 0.09f, 0.08f, 0.78f};
const Color EDGE{0.85f, 0.68f, 0.32f, 1};
}  // namespace

HudInventory& BuildInventoryBar(Hud& hud, SceneObject& root) {
  constexpr float CARD = 66, GAP = 6, TOP = -112;
  SceneObject& holder = screens::Node(root, "Inventory", {1, 1}, {-24, TOP}, {150, 76}, {1, 1});
  auto& inventory = holder.AddComponent<HudInventory>();
  hud.inventoryHud = &holder;

  // The toggle: "Items", lit while the bar is open.
  SceneObject& toggleObject = screens::Node(holder, "Toggle", {1, 1}, {0, 0}, {150, 60}, {1, 1});
  screens::Picture(toggleObject, screens::Box({0.28f, 0.22f, 0.15f, 0.92f}, EDGE));
  SceneObject& on = screens::Node(toggleObject, "On", {0.5f, 0.5f}, {0, 0}, {142, 52});
  // The overlay pictures give up raycasts so that a tap on them reaches the toggle or card button
  // underneath.
  screens::Picture(on, screens::Box({0.45f, 0.32f, 0.6f, 0.95f}, {1, 0.95f, 0.7f, 1}, 4)).raycastTarget = false;
  SceneObject& label = screens::Node(toggleObject, "Label", {0.5f, 0.5f}, {0, 0}, {140, 56});
  screens::Label(label, 30, engine::TextAlign::CENTRE).SetTerm("hud_items");
  auto& toggle = toggleObject.AddComponent<engine::Toggle>();
  toggle.checkmark = &on;
  inventory.toggle = &toggle;
  toggle.onValueChanged.AddListener([&inventory](bool) { inventory.OnToggle(); });

  // Starts 66 below the holder's top, clearing the 60-high toggle. Five rows of 72 plus 50 for the
  // shop button make it 410 high, which holds ten cards at most; more items need a taller bar.
  SceneObject& bar = screens::Node(holder, "Bar", {1, 1}, {0, -66}, {CARD * 2 + GAP, 5 * (CARD + GAP) + 50}, {1, 1});
  inventory.bar = &bar;
  for (int i = 0; i < ShopData::ITEM_COUNT; ++i) {
    const auto item = static_cast<Item>(i);
    const ShopData::ItemData* data = ShopData::GetItemData(item);
    // Two columns, in item order, row by row: the number keys read left to right.
    const float x = -(1 - i % 2) * (CARD + GAP), y = -52 - (i / 2) * (CARD + GAP);
    // With a step of 72, item 0 lands at x -72, y -52, item 1 at x 0 on the same row, and item 2
    // back at x -72, y -124.
    SceneObject& o = screens::Node(bar, ShopData::ItemName(item), {1, 1}, {x, y}, {CARD, CARD}, {1, 1});
    screens::Picture(o, screens::Box(PANEL, EDGE));
    auto& button = o.AddComponent<engine::Button>();
    SceneObject& icon = screens::Node(o, "Icon", {0.5f, 0.5f}, {0, 2}, {48, 48});
    screens::Picture(icon, ItemIcon(data ? data->image : "")).raycastTarget = false;
    SceneObject& activated = screens::Node(o, "Activated", {0.5f, 0.5f}, {0, 0}, {CARD, CARD});
    screens::Picture(activated, screens::Box({1, 0.85f, 0.3f, 0.18f}, {1, 0.9f, 0.4f, 1}, 6)).raycastTarget = false;
    SceneObject& fillObject = screens::Node(o, "Cooldown", {0.5f, 0.5f}, {0, 0}, {CARD - 6, CARD - 6});
    auto& fill = screens::Picture(fillObject, nullptr, {0, 0, 0, 0.55f});
    // Starts empty; the card's OnFrame raises it to the spell's remaining ratio.
    fill.SetFilled(engine::FillMethod::VERTICAL, engine::FillOrigin::BOTTOM, 0);
    fill.raycastTarget = false;
    SceneObject& countObject = screens::Node(o, "Count", {0, 0}, {6, 4}, {40, 26}, {0, 0});
    auto& count = screens::Label(countObject, 24, engine::TextAlign::LEFT);
    SceneObject& keyObject = screens::Node(o, "Key", {1, 1}, {-4, -2}, {24, 24}, {1, 1});
    screens::Label(keyObject, 20, engine::TextAlign::RIGHT, {0.85f, 0.85f, 0.85f, 1}).SetText(std::to_string(i + 1));

    auto& card = o.AddComponent<InventoryCard>();
    card.item = item;
    card.activated = &activated;
    card.cooldownImage = &fill;
    card.count = &count;
    inventory.itemToButtons[item] = &card;
    // The item is captured by value because the loop variable ends with each pass; the inventory
    // is captured by reference and must outlive the button.
    button.onClick.AddListener([&inventory, item] { inventory.UseItem(item); });
  }
  // The shop button heads the column, so it stays in place however many cards show.
  SceneObject& shop = screens::Node(bar, "Shop", {1, 1}, {0, 0}, {CARD * 2 + GAP, 46}, {1, 1});
  inventory.shopButtonImage = &screens::Picture(shop, screens::Box({0.20f, 0.45f, 0.55f, 0.95f}, EDGE));
  SceneObject& shopLabel = screens::Node(shop, "Label", {0.5f, 0.5f}, {0, 0}, {130, 42});
  screens::Label(shopLabel, 28, engine::TextAlign::CENTRE).SetTerm("hud_shop");
  inventory.shopButton = &shop.AddComponent<engine::Button>();
  inventory.shopButton->onClick.AddListener([] {
    if (Game::instance && !Game::instance->winningTeam) Game::instance->OpenShop();
  });
  // Starts the bar closed. This has to follow the assignments of toggle and bar, since
  // HideInventory skips a null pointer.
  inventory.HideInventory();
  return inventory;
}

}  // namespace veloria
