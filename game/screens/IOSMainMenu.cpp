#include "game/screens/IOSMainMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/host/SocialService.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/screens/PanelParts.h"

namespace veloria {

using namespace panel;

void IOSMainMenu::OnCreate() {
  if (signinButton) signinButton->SetActive(false);
  if (leaderboardButton) leaderboardButton->SetActive(false);
}

void IOSMainMenu::OnStart() { Login(); }

void IOSMainMenu::Login() {
  engine::SocialService& service = engine::SocialService::Instance();
  if (!service.IsActive()) return;  // nothing to sign in to: both buttons stay hidden
  service.Authenticate([this](bool signedIn) {
    engine::Store& store = engine::Store::Instance();
    store.SetInt(STORE_KEY, signedIn ? 1 : 0);
    store.Save();
    if (leaderboardButton) leaderboardButton->SetActive(signedIn);
    if (signinButton) signinButton->SetActive(!signedIn);
  });
}

IOSMainMenu& IOSMainMenu::Build(engine::SceneObject& canvasRoot) {
  engine::SceneObject& corner = Node(canvasRoot, "GameService", {1, 1}, {-40, -40}, {300, 220}, {1, 1});
  auto& menu = corner.AddComponent<IOSMainMenu>();
  engine::Button& signin = TermButton(corner, "SignInButton", {0.5f, 1}, {0, -50}, {300, 90}, "sign_in", 36);
  engine::Button& leaderboard = TermButton(corner, "LeaderboardButton", {0.5f, 1}, {0, -160}, {300, 90}, "leaderboard", 36);
  menu.signinButton = &signin.object();
  menu.leaderboardButton = &leaderboard.object();
  signin.onClick.AddListener([&menu] { menu.Login(); });
  signin.object().SetActive(false);
  leaderboard.object().SetActive(false);
  return menu;
}

void AndroidLeaderboardButton::OnCreate() { object().SetActive(false); }

}  // namespace veloria
