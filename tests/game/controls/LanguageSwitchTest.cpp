// Changing the language while a battle is on screen: the start scroll, the HUD's labels, the
// shortage notice already showing and the end-of-battle message all follow the new language
// at once, through the battle's own scene and HUD.
#include "tests/game/controls/ControlsTestWorld.h"

#include "engine/render/TextRenderer.h"
#include "engine/ui/Text.h"
#include "game/controls/HudBuilder.h"
#include "game/services/LanguageManager.h"

using namespace veloria;
using namespace veloria::testing;

namespace {

// The language is process-wide, so TearDown sets English again; otherwise a test that ends or
// fails in Chinese would change the texts later tests expect.
class LanguageSwitchTest : public ControlsWorld {
 protected:
  void TearDown() override {
    LanguageManager::SetLanguage(Language::English);
    ControlsWorld::TearDown();
  }
  std::string HudText(const std::string& path) {
    engine::SceneObject* o = world->FindPath(path);
    if (!o) return "<no " + path + ">";
    auto* t = o->GetComponent<engine::Text>();
    return t ? t->text() : "<no text>";
  }
  // The scroll is drawn with TextRenderer components rather than UI Text, so HudText cannot read
  // it.
  std::string ScrollText(const char* child) {
    engine::SceneObject* o = world->FindPath(std::string("Hud/StartOfGameScroll/") + child);
    if (!o) return std::string("<no scroll ") + child + ">";
    auto* t = o->GetComponent<engine::TextRenderer>();
    return t ? t->text : "<no text>";
  }
};

}  // namespace

TEST_F(LanguageSwitchTest, TheScrollAndTheHudFollowALanguageChangeMidBattle) {
  LanguageManager::SetLanguage(Language::English);
  StartBattle("Level3", false);
  const std::string attack = std::string(HudPaths::STANCES) + "/Attack/Label";
  EXPECT_EQ(ScrollText("Title"), "Dusk on the Ridge");
  EXPECT_EQ(ScrollText("Button"), "Fight!");
  EXPECT_EQ(HudText(attack), "Attack");

  LanguageManager::SetLanguage(Language::Chinese);
  Frame();
  EXPECT_EQ(ScrollText("Title"), "山脊黄昏");
  EXPECT_EQ(ScrollText("Button"), "开战!");
  EXPECT_EQ(HudText(attack), "进攻");
  // The choice is also stored, by language name, under STORE_KEY.
  EXPECT_EQ(engine::Store::Instance().GetString(LanguageManager::STORE_KEY, ""), "Chinese");

  // A notice raised in Chinese reads in English once the language goes back.
  game->hud->startOfGameScroll->Close();
  Frame();
  game->friendlyTeam->gold = 0;
  hud->BuildArcher();
  Frame();
  ASSERT_TRUE(hud->notEnoughNotice->activeSelf());
  EXPECT_EQ(hud->notEnoughText->text(), "黄金不足!免费获取黄金!");
  LanguageManager::SetLanguage(Language::English);
  Frame();
  EXPECT_EQ(hud->notEnoughText->text(), "Insufficient gold! Get gold for free!");
  EXPECT_EQ(HudText(attack), "Attack");
}

TEST_F(LanguageSwitchTest, TheVictoryMessageChangesLanguageOnTheWinScreen) {
  LanguageManager::SetLanguage(Language::English);
  StartBattle("Level3");
  game->Win();
  // 300 frames, or 5 s, let the win screen appear.
  for (int i = 0; i < 60 * 5; ++i) Frame();
  ASSERT_TRUE(hud->IsPanelShown(BattleHud::Panel::WIN_SCREEN));
  const std::string english = hud->winMessage->text();
  ASSERT_FALSE(english.empty());
  LanguageManager::SetLanguage(Language::Chinese);
  // No frame runs after the switch, so the message must change within SetLanguage itself.
  EXPECT_NE(hud->winMessage->text(), english);
  // The expected text is looked up by the message's own term, so the test holds whichever victory
  // message is shown and however it is worded.
  EXPECT_EQ(hud->winMessage->text(), engine::Localization::Get(hud->winMessage->term(), Language::Chinese));
}
