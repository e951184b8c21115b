#include "game/screens/IOSMainMenu.h"

#include "engine/core/SceneObject.h"
#include "engine/host/SocialService.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/screens/AchievementPictures.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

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
  engine::SceneObject& corner = Node(canvasRoot, "GameService", {0, 1}, {40, -130}, {300, 220}, {0, 1});
  auto& menu = corner.AddComponent<IOSMainMenu>();
  engine::Button& signin = MenuButton(corner, "SignInButton", {0.5f, 1}, {0, -50}, {300, 90}, "sign_in", colors::BUTTON, 36);
  engine::Button& leaderboard = MenuButton(corner, "LeaderboardButton", {0.5f, 1}, {0, -160}, {300, 90}, "leaderboard", colors::BUTTON, 36);
  menu.signinButton = &signin.object();
  menu.leaderboardButton = &leaderboard.object();
  signin.onClick.AddListener([&menu] { menu.Login(); });
  signin.object().SetActive(false);
  leaderboard.object().SetActive(false);
  return menu;
}

void AndroidLeaderboardButton::OnCreate() { object().SetActive(false); }

}  // namespace veloria
