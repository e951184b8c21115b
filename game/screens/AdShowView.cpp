/*
 * Builds a row of channel items that start out hidden and uncovers those the host allows. OnStart
 * sends the request and its callback hands the answer to Show, at once or much later, so a shared
 * flag tells the callback whether the view still exists. The click handlers pass straight on to
 * the ad and client services.
 */
#include "game/screens/AdShowView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenKit.h"
#include "game/services/AdShow.h"
#include "game/services/ClientIdeMessage.h"
#include "game/services/ClientIdeSystem.h"
#include "game/services/LanguageManager.h"

namespace veloria {

using namespace screens;

void AdShowView::OnStart() {
  ClientIdeMessage::Get();  // the answer needs a receiver
  // The callback holds the flag weakly: a strong copy would keep it alive, and the test below
  // would pass even after the view had gone.
  std::weak_ptr<bool> alive = alive_;
  ClientIdeSystem::Control(ClientIde::ChannelInfo, [this, alive](const ChannelObj& channel) {
    if (alive.lock()) Show(channel);
  });
}

// Drops the sole strong reference, so a late answer finds lock() empty and leaves the view alone.
void AdShowView::OnDestroy() { alive_.reset(); }

void AdShowView::Show(const ChannelObj& channel) {
  if (policyButton) policyButton->SetActive(channel.ysclBtn());
  if (moreButton) moreButton->SetActive(channel.moreGames());
  if (resButton) resButton->SetActive(channel.showLogout());
  if (emailText) {
    emailText->object().SetActive(channel.showMail());
    emailText->SetText((LanguageManager::mLanguage == Language::Chinese ? "客服邮箱:" : "Email:") + channel.mail());
  }
}

void AdShowView::OnClickPolicyButton() { AdShow::AdYscl(); }
void AdShowView::OnClickMoreButton() { AdShow::AdMore(); }
// The host's own account: the game keeps nothing of it.
void AdShowView::OnClickLogoutButton() { ClientIdeSystem::Control(ClientIde::Logout); }

AdShowView& AdShowView::Build(engine::SceneObject& plate, float y) {
  engine::SceneObject& row = Node(plate, "ChannelItems", {0.5f, 1}, {0, y}, {760, 110});
  auto& view = row.AddComponent<AdShowView>();
  engine::Text& email = Label(Node(row, "Email", {0.5f, 1}, {0, -18}, {760, 36}), fonts::SMALL,
                              engine::TextAlign::CENTRE, colors::MUTED_TEXT);
  view.emailText = &email;
  struct Item {
    const char* name;
    const char* term;
    float x;
    engine::SceneObject** slot;
    void (AdShowView::*action)();
  };
  const Item items[] = {{"PolicyButton", "channel_privacy", -255, &view.policyButton, &AdShowView::OnClickPolicyButton},
                        {"MoreButton", "channel_more_games", 0, &view.moreButton, &AdShowView::OnClickMoreButton},
                        {"LogoutButton", "channel_logout", 255, &view.resButton, &AdShowView::OnClickLogoutButton}};
  for (const Item& item : items) {
    engine::Button& b = MenuButton(row, item.name, {0.5f, 0}, {item.x, 32}, {240, 62}, item.term, colors::BUTTON, fonts::SMALL);
    // Copied out of the table, which is local to Build; the listener runs after Build has returned
    // and must not refer to it.
    auto action = item.action;
    b.onClick.AddListener([&view, action] { (view.*action)(); });
    *item.slot = &b.object();
    b.object().SetActive(false);
  }
  email.object().SetActive(false);
  return view;
}

}  // namespace veloria
