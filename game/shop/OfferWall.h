// The offer wall on the shop: face-down cards, each hiding an offer of items or gems that turns
// over when tapped. Turning a card over shows what it holds; it grants nothing.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "game/progress/ShopData.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace veloria {

class OfferWall;

class OfferCard : public engine::Component {
 public:
  engine::SceneObject* preReveal = nullptr;
  engine::SceneObject* postReveal = nullptr;
  engine::Image* itemPreview = nullptr;
  engine::Text* description = nullptr;
  OfferWall* offerWall = nullptr;
  std::optional<ShopData::Offer> offer;

  void OnStart() override;
  void Reveal();
  bool revealed() const;
};

class OfferWall : public engine::Component {
 public:
  static constexpr int CARDS = 3;
  std::vector<OfferCard*> offerCards;
  engine::SceneObject* offerPanel = nullptr;  // shown once a card has turned

  // Item offers on the cards, then one card at random holds a gem offer instead.
  void DealOffers();
  void OnStart() override;
  void CardRevealed();
  void Close();

  // Laid over the shop by its Offers button.
  static OfferWall& Build(engine::SceneObject& root);
};

}  // namespace veloria
