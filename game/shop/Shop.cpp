/*
 * Builds and runs the gem shop, either as a scene of its own or as an overlay on a battle. One
 * builder lays out both forms and wires the buttons to the Shop component: tapping a card sets the
 * selection, and Buy acts on that selection. Gems and owned items live in ShopData; the cards and
 * the gem counter read them again every frame, so a purchase needs no refresh call. Going back
 * loads another scene or, over a battle, removes the overlay.
 */
#include "game/shop/Shop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyboardScope.h"
#include "engine/ui/Text.h"
#include "game/battle/Game.h"
#include "game/battle/hooks/Services.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/controls/HudInventory.h"
#include "game/controls/ItemIcons.h"
#include "game/progress/CampaignData.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ScreenKit.h"
#include "game/shop/OfferWall.h"
#include "game/shop/ZizazavurPanel.h"

namespace veloria {

using namespace screens;
using Item = ShopData::Item;

namespace {

void UiSound(const char* sound) {
  SoundHooks::PlayRandomSound(sound, SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
}

// A catalogue text: the term's translation, or the term itself when it has none.
std::string Localised(const std::string& term) {
  const std::string t = engine::Localization::Get(term);
  return t.empty() ? term : t;
}

}  // namespace

// ---- ShopItemCard ----

void ShopItemCard::SetItem(Item value) {
  item = value;
  // -1 means no count has been shown yet, so the OnFrame call below writes the owned label at
  // once, even if the new item is owned as often as the previous one.
  shownCount_ = -1;
  OnFrame();
}

void ShopItemCard::SetSelected(bool value) {
  if (selectedImage) selectedImage->SetActive(value);
}

void ShopItemCard::OnFrame() {
  const ShopData::ItemData* data = ShopData::GetItemData(item);
  if (!data) return;
  if (title) title->SetText(Localised(data->title));
  // A cost above MAX_BUYABLE_COST marks an item that is not for sale: it shows a dash here, and
  // BuyItem refuses it by the same comparison.
  if (gems) gems->SetText(data->cost > ShopData::MAX_BUYABLE_COST ? "-" : std::to_string(data->cost));
  const int owned = ShopData::GetNumberOfItemInInventory(item);
  // The label is rewritten only when the count changes, and the count is remembered only once a
  // label has really shown it.
  if (owned != shownCount_ && numberInInventory) {
    numberInInventory->SetText("x" + std::to_string(owned));
    shownCount_ = owned;
  }
}

// ---- GemsDisplay ----

void GemsDisplay::OnStart() { currentGems = static_cast<float>(ShopData::GetGems()); }

void GemsDisplay::OnFrame() {
  const float target = static_cast<float>(ShopData::GetGems());
  if (currentGems != target) {
    // Each frame closes a tenth of the remaining gap: from 100 towards 200 the counter goes 110,
    // 119, 127.1. The steps keep shrinking, so the last half gem is jumped; without that the value
    // would creep on and the equality test above would keep failing.
    currentGems += (target - currentGems) * 0.1f;
    if (std::fabs(target - currentGems) < 0.5f) currentGems = target;
  }
  if (text) {
    const std::string shown = std::to_string(static_cast<long long>(std::lround(currentGems)));
    // The value moves by fractions, so many frames round to the same number and leave the text
    // alone.
    if (text->text() != shown) text->SetText(shown);
  }
}

// ---- GetGemPanel ----

void GetGemPanel::ShowPanel() {
  Services::Get().AdCom();
  if (panel) panel->SetActive(true);
  // Clears the answer left from an earlier opening.
  if (message) message->SetText("");
  // No rewarded videos on the desktop.
  if (videoButton) videoButton->SetActive(false);
}

void GetGemPanel::HidePanel() {
  if (panel) panel->SetActive(false);
}

bool GetGemPanel::IsShown() const { return panel && panel->activeSelf(); }

// Grants nothing: it plays the error sound and shows the not-available text, leaving the balance
// as it was.
void GetGemPanel::GetGems() {
  UiSound("Error");
  if (message) message->SetTerm("shop_videos_not_available");
}

// ---- WelcomeToTheShopMessage ----

void WelcomeToTheShopMessage::OnStart() {
  // A stored 1 means the gift was already given, so the message hides itself before it sets up its
  // texts.
  if (engine::Store::Instance().GetInt(STORE_KEY, 0) == 1) {
    object().SetActive(false);
    return;
  }
  if (hereAreSomeGemsMessage) hereAreSomeGemsMessage->SetActive(false);
  if (message) message->SetActive(true);
  state = State::WAIT;
}

void WelcomeToTheShopMessage::GiveGems() {
  // Once per installation, however often OK is pressed.
  if (state != State::WAIT || engine::Store::Instance().GetInt(STORE_KEY, 0) == 1) return;
  // The flag must be set before GiveGems, whose save carries it. Set afterwards, it would miss
  // that save, and a later run could give the gift again.
  engine::Store::Instance().SetInt(STORE_KEY, 1);
  ShopData::GiveGems(GIFT, true);  // saves the store, the flag with it
  if (message) message->SetActive(false);
  if (okButton) okButton->SetActive(false);
  // The shop is free to use while the gift shows: taps pass through the message.
  if (fade) {
    fade->color.a = 0;
    fade->raycastTarget = false;
  }
  if (engine::SceneObject* plate = object().FindChild("Plate"))
    if (auto* image = plate->GetComponent<engine::Image>()) image->raycastTarget = false;
  // Nor does it hold the keyboard: Escape leaves the shop at once.
  if (auto* scope = object().GetComponent<engine::KeyboardScope>()) scope->SetEnabled(false);
  state = State::CHANGE_TEXT;
  // The timer has been running since the message appeared, so without this reset the half-second
  // pause before the gift text could already be over.
  timeInState = 0;
}

void WelcomeToTheShopMessage::OnFrame() {
  // Real time: over a battle the clock stands still.
  timeInState += engine::Clock::RealDelta();
  // After OK the gift text appears half a second later and stays for four more seconds. In WAIT
  // the timer runs too, but nothing reads it.
  if (state == State::CHANGE_TEXT && timeInState > 0.5f) {
    if (hereAreSomeGemsMessage) hereAreSomeGemsMessage->SetActive(true);
    if (message) message->SetActive(false);
    state = State::CLOSE;
    timeInState = 0;
  } else if (state == State::CLOSE && timeInState > 4) {
    object().SetActive(false);
    // Back in WAIT, a further gift is still refused, because GiveGems also checks the stored flag.
    state = State::WAIT;
  }
}

// ---- Shop ----

int Shop::RowOf(int k, int n, int rows) {
  if (n <= 0 || rows <= 0) return 0;
  // Later rows get more cards. For nine cards in three rows, k = 0 and 1 give row 0, k = 2 to 4
  // give row 1, and k = 5 to 8 give row 2, so the rows hold 2, 3 and 4 cards. The last card works
  // out as 9 / 9 * 3 = 3, one past the end, which the clamp brings back to 2.
  const int r = static_cast<int>(std::floor(static_cast<double>(k + 1) / n * rows));
  return std::clamp(r, 0, rows - 1);
}

std::string Shop::BackScene(const std::string& previous) {
  // After a battle the way back never leads into the battle again.
  if (previous == "Game") {
    // Tournament mode is tested first, so it wins if both modes are set.
    if (CampaignData::IsInTournamentMode()) return "Tournament";
    if (CampaignData::IsInEndlessRotlingsMode()) return "EndlessRotlingsPlay";
    return "Map";
  }
  // With no previous scene, or with the shop itself as the previous one, Back leads to the main
  // menu and cannot reload the shop.
  return previous.empty() || previous == SCENE ? "MainMenu" : previous;
}

void Shop::OnStart() {
  ClaimInstance(this);
  Services::Get().AdvertisementManagerInit();
  ShopData::Load();
  // The overlay takes no previous scene, since its Back button closes it and leaves the scene as
  // it is.
  if (!overBattle) previousScene = LoadingScreen::previousLevel;
  LoadingScreen::HideLoadingScreen();
}

// Looks the item up by its catalogue name. An unknown name keeps the earlier selection and its
// texts.
void Shop::SelectItem(const std::string& itemName) {
  for (const auto& d : ShopData::data.items) {
    if (ShopData::ItemName(d.item) != itemName) continue;
    selectedItem = d.item;
    hasSelection = true;
    if (selectedTitleText) selectedTitleText->SetText(Localised(d.title));
    if (selectedDescriptionText) selectedDescriptionText->SetText(Localised(d.description));
    if (selectedPriceText) selectedPriceText->SetText(std::to_string(d.cost));
    if (descPanel) {
      descPanel->SetActive(true);
      // These parts are built hidden and give way to the hint until the first pick, so each pick
      // turns them on and the hint off.
      for (const char* part : {"Title", "Text", "Price", "Buy"})
        if (engine::SceneObject* o = descPanel->FindChild(part)) o->SetActive(true);
      if (engine::SceneObject* hint = descPanel->FindChild("Hint")) hint->SetActive(false);
    }
    break;
  }
  // Every card is set again from the selection, which also clears the mark on the card picked
  // before.
  for (auto& [item, card] : itemToButtons) card->SetSelected(hasSelection && item == selectedItem);
}

void Shop::BuyItem() {
  if (!hasSelection) return;
  const ShopData::ItemData* d = ShopData::GetItemData(selectedItem);
  if (!d || d->cost > ShopData::MAX_BUYABLE_COST) return;
  // A balance equal to the cost is enough: at a cost of 50, 49 gems open the get-gems panel and 50
  // buy the item.
  if (ShopData::GetGems() < d->cost) {
    GetGems();
    return;
  }
  ShopData::BuyItem(selectedItem);
  UiSound("CashGold");
  engine::Log::Info("Shop: bought " + ShopData::ItemName(selectedItem));
}

void Shop::GetGems() {
  if (getGemPanel) getGemPanel->ShowPanel();
}

void Shop::BackButton() {
  if (overBattle) {
    // The HUD's inventory is refreshed before the battle's shop is closed, so that items just
    // bought show there.
    if (HudInventory::instance) HudInventory::instance->UpdateInventory();
    if (Game::instance) Game::instance->CloseShop();
    world().Destroy(object());
    return;
  }
  Services::Get().AdHome();
  // The target must be worked out before the name is cleared; the other way round BackScene would
  // see an empty name and return the main menu.
  const std::string to = BackScene(previousScene);
  previousScene.clear();
  GoTo(to);
}

// ---- The screen ----

namespace {

// Shared by the scene and the overlay. The listeners hold references to the Shop component on
// root, and the buttons they belong to are built beneath that same root.
void BuildContent(Shop& shop, SceneObject& root) {
  Title(root, "shop_title");
  screens::BackButton(root, [&shop] { shop.BackButton(); });

  // The balance, top right, with the way to more gems.
  SceneObject& balance = Node(root, "Gems", {1, 1}, {-60, -60}, {300, 90}, {1, 1});
  Picture(balance, Plate({300, 90}, colors::PANEL, colors::PANEL_EDGE, 3));
  Picture(Node(balance, "Icon", {0, 0.5f}, {50, 0}, {64, 64}), GemIcon()).raycastTarget = false;
  auto& counter = balance.AddComponent<GemsDisplay>();
  counter.text = &Label(Node(balance, "Value", {0, 0.5f}, {100, 0}, {180, 80}, {0, 0.5f}), fonts::HEADING,
                        engine::TextAlign::LEFT, colors::GOLD_TEXT);
  shop.gemsText = counter.text;
  MenuButton(root, "GetGems", {1, 1}, {-210, -190}, {300, 80}, "shop_get_gems", colors::BLUE)
      .onClick.AddListener([&shop] { shop.GetGems(); });
  MenuButton(root, "Offers", {1, 1}, {-530, -190}, {300, 80}, "shop_offers", colors::BLUE).onClick.AddListener([&root] {
    // An open wall is found by name, so pressing the button again does not stack a second one.
    // Closing destroys the wall, and the next press builds a new one.
    if (!root.FindChild("OfferWall")) OfferWall::Build(root);
  });

  // Nine cards over three rows.
  constexpr int ROWS = 3;
  constexpr float CARD_W = 230, CARD_H = 230, GAP = 24;
  // The width is that of the longest row, four cards and three gaps: 4 * 230 + 3 * 24 = 992. The
  // height is 3 * 230 + 2 * 24 = 738.
  SceneObject& grid = Node(root, "Items", {0, 0.5f}, {80, -40}, {4 * CARD_W + 3 * GAP, ROWS * CARD_H + 2 * GAP}, {0, 0.5f});
  int perRow[ROWS] = {0, 0, 0};
  const int n = static_cast<int>(ShopData::shopOrder.size());
  for (int k = 0; k < n; ++k) {
    const Item item = ShopData::shopOrder[static_cast<size_t>(k)];
    const ShopData::ItemData* data = ShopData::GetItemData(item);
    const int row = Shop::RowOf(k, n, ROWS);
    // The number of cards already placed in the row is the new card's column, so each row fills
    // from the left.
    const int column = perRow[row]++;
    // Positions run from the grid's top left corner to the card's centre. Row 1, column 2 gives x
    // = 2 * 254 + 115 = 623 and y = -254 - 115 = -369.
    SceneObject& o = Node(grid, ShopData::ItemName(item), {0, 1},
                          {column * (CARD_W + GAP) + CARD_W / 2, -row * (CARD_H + GAP) - CARD_H / 2}, {CARD_W, CARD_H});
    Picture(o, Plate({CARD_W, CARD_H}, colors::PANEL, colors::PANEL_EDGE, 3));
    SceneObject& selected = Stretched(o, "Selected", 2);
    // Pictures laid on the card ignore taps, so that a tap reaches the button on the card itself.
    Picture(selected, Plate({CARD_W, CARD_H}, {1, 0.85f, 0.3f, 0.15f}, {1, 0.9f, 0.45f, 1}, 7)).raycastTarget = false;
    Picture(Node(o, "Picture", {0.5f, 1}, {0, -75}, {110, 110}), ItemIcon(data ? data->image : "")).raycastTarget = false;
    auto& card = o.AddComponent<ShopItemCard>();
    card.title = &Label(Node(o, "Title", {0.5f, 0}, {0, 82}, {CARD_W - 16, 40}), fonts::SMALL);
    SceneObject& price = Node(o, "Price", {0.5f, 0}, {0, 36}, {CARD_W - 16, 44});
    Picture(Node(price, "Gem", {0, 0.5f}, {40, 0}, {36, 36}), GemIcon()).raycastTarget = false;
    card.gems = &Label(Node(price, "Value", {0, 0.5f}, {66, 0}, {100, 44}, {0, 0.5f}), fonts::BODY,
                       engine::TextAlign::LEFT, colors::GOLD_TEXT);
    card.numberInInventory = &Label(Node(o, "Owned", {1, 1}, {-14, -12}, {80, 36}, {1, 1}), fonts::SMALL,
                                    engine::TextAlign::RIGHT);
    card.selectedImage = &selected;
    // SetItem fills the labels at once, so they have to be assigned before it.
    card.SetItem(item);
    card.SetSelected(false);
    shop.itemToButtons[item] = &card;
    const std::string name = ShopData::ItemName(item);
    // The name is captured by value because the local string is gone by the time the button is
    // clicked.
    o.AddComponent<engine::Button>().onClick.AddListener([&shop, name] { shop.SelectItem(name); });
  }

  // The selected item.
  SceneObject& desc = Panel(root, "Description", {640, 620}, {560, -60});
  shop.descPanel = &desc;
  SceneObject& hint = Node(desc, "Hint", {0.5f, 0.5f}, {0, 0}, {560, 200});
  Label(hint, fonts::BODY, engine::TextAlign::CENTRE, colors::MUTED_TEXT).SetTerm("shop_pick_item");
  hint.GetComponent<engine::Text>()->wrap = true;
  shop.selectedTitleText = &Label(Node(desc, "Title", {0.5f, 1}, {0, -70}, {580, 80}), fonts::HEADING,
                                  engine::TextAlign::CENTRE, colors::GOLD_TEXT);
  engine::Text& body = Label(Node(desc, "Text", {0.5f, 1}, {0, -250}, {560, 240}), fonts::BODY);
  body.wrap = true;
  shop.selectedDescriptionText = &body;
  SceneObject& price = Node(desc, "Price", {0.5f, 0}, {0, 190}, {300, 60});
  Picture(Node(price, "Gem", {0, 0.5f}, {60, 0}, {50, 50}), GemIcon()).raycastTarget = false;
  shop.selectedPriceText = &Label(Node(price, "Value", {0, 0.5f}, {100, 0}, {180, 60}, {0, 0.5f}), fonts::HEADING,
                                  engine::TextAlign::LEFT, colors::GOLD_TEXT);
  shop.selectedBuyButton = &MenuButton(desc, "Buy", {0.5f, 0}, {0, 80}, {300, 90}, "shop_buy", colors::GREEN);
  shop.selectedBuyButton->onClick.AddListener([&shop] { shop.BuyItem(); });
  // Until an item is picked only the hint shows.
  for (const char* part : {"Title", "Text", "Price", "Buy"}) desc.FindChild(part)->SetActive(false);
  shop.descPanel = &desc;

  // The get-gems panel.
  SceneObject& gems = Dialog(root, "GetGemPanel", {1100, 700}, "shop_get_gems");
  SceneObject& plate = DialogPlate(gems);
  auto& panel = gems.AddComponent<GetGemPanel>();
  // The panel to show and hide is the very object that carries this component.
  panel.panel = &gems;
  Label(Node(plate, "PacksHeading", {0.5f, 1}, {0, -170}, {900, 50}), fonts::BODY, engine::TextAlign::CENTRE,
        colors::GOLD_TEXT).SetTerm("shop_packs");
  float y = -250;
  for (const auto& pack : ShopData::data.inAppPurchaseData) {
    // Packs are only listed: a row has no button, and its state reads as not available.
    SceneObject& row = Node(plate, "Pack_" + pack.sku, {0.5f, 1}, {0, y}, {900, 70});
    Picture(row, Plate({900, 70}, colors::BUTTON, colors::PANEL_EDGE, 2)).raycastTarget = false;
    Label(Node(row, "Name", {0, 0.5f}, {30, 0}, {420, 60}, {0, 0.5f}), fonts::BODY, engine::TextAlign::LEFT)
        .SetText(pack.name + "  +" + std::to_string(pack.gems));
    Label(Node(row, "State", {1, 0.5f}, {-30, 0}, {360, 60}, {1, 0.5f}), fonts::SMALL, engine::TextAlign::RIGHT,
          colors::MUTED_TEXT).SetTerm("shop_not_available");
    // Rows are 70 high with a gap of 16, so they sit at -250, -336, -422 and so on.
    y -= 86;
  }
  engine::Button& video = MenuButton(plate, "WatchVideo", {0.5f, 0}, {0, 200}, {600, 80}, "shop_watch_video", colors::BLUE);
  video.onClick.AddListener([&panel] { panel.GetGems(); });
  panel.videoButton = &video.object();
  panel.message = &Label(Node(plate, "Message", {0.5f, 0}, {0, 140}, {900, 50}), fonts::BODY, engine::TextAlign::CENTRE,
                         colors::GOLD_TEXT);
  MenuButton(plate, "Close", {0.5f, 0}, {0, 70}, {300, 80}, "shop_close").onClick.AddListener([&panel] { panel.HidePanel(); });
  shop.getGemPanel = &panel;

  shop.zizazavurPanel = &ZizazavurPanel::Build(root);

  // The welcome gift, shown on the first visit only.
  SceneObject& welcome = Dialog(root, "Welcome", {1000, 460}, "shop_title");
  SceneObject& wp = DialogPlate(welcome);
  auto& gift = welcome.AddComponent<WelcomeToTheShopMessage>();
  SceneObject& hello = Node(wp, "Message", {0.5f, 0.5f}, {0, 10}, {860, 160});
  Label(hello, fonts::BODY).SetTerm("shop_welcome");
  hello.GetComponent<engine::Text>()->wrap = true;
  SceneObject& present = Node(wp, "Gift", {0.5f, 0.5f}, {0, 10}, {860, 160});
  Label(present, fonts::HEADING, engine::TextAlign::CENTRE, colors::GOLD_TEXT).SetTerm("shop_welcome_gift");
  present.GetComponent<engine::Text>()->wrap = true;
  engine::Button& ok = MenuButton(wp, "OK", {0.5f, 0}, {0, 70}, {260, 80}, "shop_ok", colors::GREEN);
  ok.onClick.AddListener([&gift] { gift.GiveGems(); });
  gift.message = &hello;
  gift.hereAreSomeGemsMessage = &present;
  gift.okButton = &ok.object();
  // The image on the dialog's own object, which GiveGems makes transparent and open to taps.
  gift.fade = welcome.GetComponent<engine::Image>();
  // Uses the same flag test as the component's OnStart, so a returning player's message is never
  // switched on.
  welcome.SetActive(engine::Store::Instance().GetInt(WelcomeToTheShopMessage::STORE_KEY, 0) != 1);
}

}  // namespace

void Shop::Build(engine::World& world) {
  // BuildContent reads the item order and the packs straight away, so the Load in OnStart would
  // come too late for the layout.
  ShopData::Load();
  MenuMusicTrack(world);
  SceneObject& root = ScreenRoot(world, "ShopScreen");
  Shop& shop = root.AddComponent<Shop>();
  BuildContent(shop, root);
}

void Shop::BuildOverlay(SceneObject& root) {
  ShopData::Load();
  // Over the battle and its HUD, the battle dimmed behind.
  root.AddComponent<engine::Canvas>().sortOrder = 50;
  Picture(Stretched(root, "Dim"), Backdrop(), {1, 1, 1, 0.97f});
  Shop& shop = root.AddComponent<Shop>();
  // Has to be set before OnStart and BackButton read it, since both behave differently over a
  // battle.
  shop.overBattle = true;
  BuildContent(shop, root);
}

void Shop::Register(engine::TemplateRegistry& templates) {
  // Making this template yields the overlay form; the standalone screen comes from Build.
  templates.Register(SCENE, [](SceneObject& root) { BuildOverlay(root); });
}

}  // namespace veloria
