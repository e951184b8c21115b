// The offer wall: dealing the offers, turning the cards, closing the wall.
#include "game/shop/OfferWall.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/controls/ItemIcons.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

void OfferCard::OnStart() {
  if (preReveal) preReveal->SetActive(true);
  if (postReveal) postReveal->SetActive(false);
}

// The face's active state is the only record that a card was turned; a card without a face object
// never counts as turned.
bool OfferCard::revealed() const { return postReveal && postReveal->activeSelf(); }

// A tap before the deal finds no offer and does nothing, and a second tap stops at revealed(), so
// the sound and the call to the wall happen once per turn.
void OfferCard::Reveal() {
  if (!offer || revealed()) return;
  if (description) description->SetText(std::to_string(offer->num) + "x");
  if (itemPreview) {
    // The pointer stays null for a gem offer, and the picture then falls back to the gem icon.
    const ShopData::ItemData* data = offer->type == ShopData::OfferType::ITEMS ? ShopData::GetItemData(offer->item) : nullptr;
    itemPreview->sprite = data ? ItemIcon(data->image) : GemIcon();
  }
  if (preReveal) preReveal->SetActive(false);
  if (postReveal) postReveal->SetActive(true);
  SoundHooks::PlayRandomSound("CashGold", SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
  if (offerWall) offerWall->CardRevealed();
}

void OfferWall::DealOffers() {
  for (size_t i = 0; i < offerCards.size() && i < 3; ++i) offerCards[i]->offer = ShopData::GetOffer(ShopData::OfferType::ITEMS);
  if (offerCards.empty()) return;
  // The empty check above must come first, since a remainder by zero is undefined. With three
  // cards a draw of 7 gives 7 % 3 = 1, so the second card's item offer is overwritten with gems.
  const size_t k = engine::Random::Engine().NextU32() % offerCards.size();
  offerCards[k]->offer = ShopData::GetOffer(ShopData::OfferType::GEMS);
}

void OfferWall::OnStart() {
  if (offerPanel) offerPanel->SetActive(false);
  DealOffers();
}

void OfferWall::CardRevealed() {
  if (offerPanel) offerPanel->SetActive(true);
}

// Destroys the whole dialog, so the next Build starts with new cards and a new deal.
void OfferWall::Close() { world().Destroy(object()); }

OfferWall& OfferWall::Build(SceneObject& root) {
  ShopData::Load();
  SceneObject& dialog = Dialog(root, "OfferWall", {1100, 640}, "shop_offers_title");
  SceneObject& plate = DialogPlate(dialog);
  auto& wall = dialog.AddComponent<OfferWall>();
  constexpr float W = 280, H = 320, GAP = 50;
  // The offsets (i - 1) * 330 put the cards at -330, 0 and 330, which is centred only for three
  // cards.
  for (int i = 0; i < CARDS; ++i) {
    SceneObject& o = Node(plate, "Card" + std::to_string(i + 1), {0.5f, 0.5f}, {(i - 1) * (W + GAP), 10}, {W, H});
    Picture(o, Plate({W, H}, colors::BUTTON, colors::PANEL_EDGE, 4));
    auto& card = o.AddComponent<OfferCard>();
    SceneObject& back = Stretched(o, "PreReveal");
    Label(Node(back, "Mark", {0.5f, 0.5f}, {0, 0}, {W, 160}), fonts::HEADING * 2, engine::TextAlign::CENTRE,
          colors::GOLD_TEXT).SetText("?");
    SceneObject& face = Stretched(o, "PostReveal");
    card.itemPreview = &Picture(Node(face, "Picture", {0.5f, 1}, {0, -120}, {150, 150}), GemIcon());
    card.itemPreview->raycastTarget = false;
    card.description = &Label(Node(face, "Description", {0.5f, 0}, {0, 60}, {W - 20, 70}), fonts::HEADING,
                              engine::TextAlign::CENTRE, colors::GOLD_TEXT);
    face.SetActive(false);
    card.preReveal = &back;
    card.postReveal = &face;
    card.offerWall = &wall;
    // The button sits on the same object as the card it refers to. Offers are not dealt here but
    // in OnStart.
    o.AddComponent<engine::Button>().onClick.AddListener([&card] { card.Reveal(); });
    wall.offerCards.push_back(&card);
  }
  SceneObject& after = Node(plate, "OfferPanel", {0.5f, 0}, {0, 150}, {1000, 50});
  Label(after, fonts::SMALL, engine::TextAlign::CENTRE, colors::MUTED_TEXT).SetTerm("shop_offers_preview");
  wall.offerPanel = &after;
  MenuButton(plate, "Close", {0.5f, 0}, {0, 70}, {300, 80}, "shop_close").onClick.AddListener([&wall] { wall.Close(); });
  dialog.SetActive(true);  // dialogs are built hidden; this one is built to be shown
  return wall;
}

}  // namespace veloria
