/*
 * Passes the game's screen events to the host through ClientIdeSystem. Most hooks send one fixed
 * placement number through the two helpers and wait for no answer. AdQuitFrom differs: it asks for
 * the channel first and decides in the callback.
 */
#include "game/services/AdShow.h"

#include "game/services/ClientIdeMessage.h"
#include "game/services/ClientIdeSystem.h"
#include "game/services/LanguageManager.h"

namespace veloria {

namespace {
void Native(const char* placement) { ClientIdeSystem::Control(ClientIde::Native, placement); }
// The true flag prefixes the method name, so the host is called with TestADShowNative instead of
// ADShowNative.
void TestNative(const char* placement) { ClientIdeSystem::Control(ClientIde::Native, placement, true); }
}  // namespace

void AdShow::AdCom() { Native("101"); }
void AdShow::AdLoad() { Native("102"); }
void AdShow::AdWin() { TestNative("103"); }
void AdShow::AdLost() { TestNative("104"); }
void AdShow::AdLevelChoose() { Native("105"); }
void AdShow::AdHome() { Native("106"); }
void AdShow::AdOther() { Native("107"); }
void AdShow::AdInGame() { Native("108"); }
void AdShow::AdInGamePause() { Native("109"); }
void AdShow::AdStartToGame() { Native("110"); }
void AdShow::AdLoadEnd() { Native("144"); }

void AdShow::AdPause() {
  Native("101");
  // The second argument is the test flag, not a parameter: the host gets TestADInterstitial with
  // an empty text.
  ClientIdeSystem::Control(ClientIde::Interstitial, true);
}

void AdShow::AdQuit() { ClientIdeSystem::Control(ClientIde::Quit); }
void AdShow::AdYscl() { ClientIdeSystem::Control(ClientIde::Yscl); }
void AdShow::AdMore() { ClientIdeSystem::Control(ClientIde::MoreExciting); }

void AdShow::AdAlert(const std::string& ch, const std::string& en) {
  ClientIdeSystem::Control(ClientIde::Alert, LanguageManager::mLanguage == Language::Chinese ? ch : en);
}

void AdShow::AdQuitFrom(std::function<void()> action) {
  ClientIdeMessage::Get();  // the answer needs a receiver
  ClientIdeSystem::Control(ClientIde::ChannelInfo, [action = std::move(action)](const ChannelObj& channel) {
    // If the host call fails before a channel was stored, the channel is Null and action runs; an
    // empty action does nothing.
    if (channel.initChannel() == Channel::oppo) AdQuit();
    else if (action) action();
  });
}

}  // namespace veloria
