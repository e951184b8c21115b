// The redemption form: the address field, Redeem, the refusal and the thanks.
#include "game/shop/ZizazavurPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "game/battle/hooks/SoundHooks.h"
#include "game/progress/ShopData.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

// Loads the shop data first, so the answer does not depend on another screen having loaded it. No
// stored item counts as nothing waiting, and that test must stay ahead of the read through the
// item.
bool ZizazavurPanel::IsWaiting() {
  ShopData::Load();
  return ShopData::zizazavurItemToRedeem && !ShopData::zizazavurItemToRedeem->hasBeenRedeemed;
}

// Asks again whether a purchase still waits, then puts the dialog back to its first page, with the
// form shown, the thanks hidden and no refusal left over.
void ZizazavurPanel::OnStart() {
  if (!IsWaiting()) {
    object().SetActive(false);
    return;
  }
  if (collectEmail) collectEmail->SetActive(true);
  if (thankyou) thankyou->SetActive(false);
  if (error) error->SetText("");
}

void ZizazavurPanel::Redeem() {
  // An empty field is ignored without a sound or a message.
  if (!emailText || emailText->value().empty()) return;
  // The address is the player's: it goes to the store and nowhere else, never to the log.
  if (!ShopData::ZizazavurSetEmail(emailText->value())) {
    // The refusal leaves the form and the typed text as they are, so the player can correct the
    // address and press Redeem again.
    SoundHooks::PlayRandomSound("Error", SoundHooks::cameraPosition, 1, false, 1, SoundHooks::MIXER_GROUP::UI);
    if (error) error->SetTerm("shop_redeem_bad_email");
    return;
  }
  engine::Log::Info("Shop: a redemption address was stored");
  // Text entry ends before the form that holds the field is hidden.
  emailText->StopEditing();
  if (collectEmail) collectEmail->SetActive(false);
  if (thankyou) thankyou->SetActive(true);
}

void ZizazavurPanel::Close() { object().SetActive(false); }

// Lays two pages, the form and the thanks, on one plate, and Redeem swaps them. The listeners hold
// a reference to the panel component, which sits on the dialog above every control that calls it.
ZizazavurPanel& ZizazavurPanel::Build(SceneObject& root) {
  SceneObject& dialog = Dialog(root, "ZizazavurPanel", {1000, 560}, "shop_redeem_title");
  SceneObject& plate = DialogPlate(dialog);
  auto& panel = dialog.AddComponent<ZizazavurPanel>();

  SceneObject& form = Stretched(plate, "CollectEmail");
  SceneObject& prompt = Node(form, "Prompt", {0.5f, 1}, {0, -170}, {880, 90});
  Label(prompt, fonts::BODY).SetTerm("shop_redeem_prompt");
  SceneObject& field = Node(form, "Email", {0.5f, 0.5f}, {0, -10}, {800, 80});
  Picture(field, Plate({800, 80}, {0.05f, 0.05f, 0.05f, 0.9f}, colors::PANEL_EDGE, 3));
  auto& input = field.AddComponent<engine::TextField>();
  input.maxLength = 254;  // the longest address there is
  // The text starts 24 in from the left and is 752 wide, which leaves 24 on the right of the 800
  // field. The placeholder uses the same box so that both line up.
  input.text = &Label(Node(field, "Text", {0, 0.5f}, {24, 0}, {752, 70}, {0, 0.5f}), fonts::BODY, engine::TextAlign::LEFT);
  input.text->wrap = false;
  SceneObject& hint = Node(field, "Placeholder", {0, 0.5f}, {24, 0}, {752, 70}, {0, 0.5f});
  Label(hint, fonts::BODY, engine::TextAlign::LEFT, colors::MUTED_TEXT).SetTerm("shop_redeem_email_hint");
  input.placeholder = hint.GetComponent<engine::Text>();
  // Submitting from the field takes the same path as the Redeem button, with the same checks.
  input.onSubmit.AddListener([&panel] { panel.Redeem(); });
  panel.error = &Label(Node(form, "Error", {0.5f, 0}, {0, 160}, {880, 50}), fonts::BODY, engine::TextAlign::CENTRE,
                       {1, 0.45f, 0.4f, 1});
  MenuButton(form, "Redeem", {0.5f, 0}, {-170, 70}, {300, 80}, "shop_redeem", colors::GREEN)
      .onClick.AddListener([&panel] { panel.Redeem(); });
  MenuButton(form, "Later", {0.5f, 0}, {170, 70}, {300, 80}, "shop_redeem_later")
      .onClick.AddListener([&panel] { panel.Close(); });

  SceneObject& thanks = Stretched(plate, "Thankyou");
  SceneObject& words = Node(thanks, "Message", {0.5f, 0.5f}, {0, 30}, {880, 160});
  Label(words, fonts::BODY).SetTerm("shop_redeem_thanks");
  words.GetComponent<engine::Text>()->wrap = true;
  MenuButton(thanks, "OK", {0.5f, 0}, {0, 70}, {260, 80}, "shop_ok", colors::GREEN)
      .onClick.AddListener([&panel] { panel.Close(); });
  thanks.SetActive(false);

  panel.emailText = &input;
  panel.collectEmail = &form;
  panel.thankyou = &thanks;
  dialog.SetActive(IsWaiting());
  return panel;
}

}  // namespace veloria
