/*
 * Picks the face and runs the clock of the opponent's speech bubble. Enabling the object restarts
 * the clock and leaves active only the portrait named after the level's opponent, drawing it if
 * missing. Each frame then advances the clock until the object switches itself off.
 */
#include "game/ai/personality/PersonalityMessage.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/ai/personality/Personality.h"
#include "game/ai/personality/PortraitArt.h"
#include "game/battle/Game.h"
#include "game/battle/Level.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

namespace {

// tolower is undefined for negative values, hence the unsigned char.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool TutorialMessageShowing() {
  Game* game = Game::instance;
  return game && game->tutorialMessage && game->tutorialMessage->activeSelf();
}

}  // namespace

void PersonalityMessage::OnEnable() {
  // Reset before the early returns, so a bubble without a portrait also gets its full time.
  t = 0;
  const Level* level = Level::instance;
  if (!personalityImages || !level || !level->personality) return;
  const std::string wanted = Lower(level->personality->typeName);
  bool found = false;
  for (engine::SceneObject* child : personalityImages->children()) {
    const bool match = Lower(child->name()) == wanted;
    child->SetActive(match);
    found = found || match;
  }
  if (found) return;
  // The first line of this opponent in this battle: draw its face once.
  if (const auto* p = dynamic_cast<const Personality*>(level->personality)) {
    // Named after the type, so the next OnEnable finds this child instead of drawing another.
    engine::SceneObject& face = screens::Stretched(*personalityImages, p->typeName);
    screens::Picture(face, PortraitSprite(p->portrait)).raycastTarget = false;
  }
}

void PersonalityMessage::OnFrame() {
  const bool tutorial = TutorialMessageShowing();
  // Only the contents are hidden; the object stays active to bring them back.
  if (contents) contents->SetActive(!tutorial);
  if (tutorial) return;
  t += engine::Clock::Delta();
  if (t > SHOW_SECONDS) object().SetActive(false);
}

}  // namespace veloria
