/*
 * Lays out the credits screen in one pass, from a table of heading and body terms, and gives the
 * component just one job, leaving for the game guide. Each term in the table doubles as its
 * object's name.
 */
#include "game/screens/Credits.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreenKit.h"

namespace veloria {

using namespace screens;

void Credits::Build(engine::World& world) {
  MenuMusicTrack(world);
  SceneObject& root = ScreenRoot(world, "Credits");
  auto& credits = root.AddComponent<Credits>();
  Title(root, "credits_title");
  screens::BackButton(root, [&credits] { credits.BackButton(); });
  SceneObject& panel = Panel(root, "Panel", {1500, 780}, {0, -60});
  const char* sections[][2] = {{"credits_made_h", "credits_made"},
                               {"credits_art_h", "credits_art"},
                               {"credits_sound_h", "credits_sound"},
                               {"credits_built_h", "credits_built"},
                               {"credits_fonts_h", "credits_fonts"}};
  // Each section takes 136 units, its body 62 below its heading, so the headings stand at -60,
  // -196, -332, -468 and -604. A sixth would fall at -740, right on the thanks line, which sits 40
  // above the foot of the 780-high panel.
  float y = -60;
  for (const auto& s : sections) {
    SceneObject& heading = Node(panel, std::string(s[0]), {0.5f, 1}, {0, y}, {1400, 50});
    Label(heading, fonts::BODY, engine::TextAlign::CENTRE, colors::GOLD_TEXT).SetTerm(s[0]);
    SceneObject& body = Node(panel, std::string(s[1]), {0.5f, 1}, {0, y - 62}, {1380, 74});
    engine::Text& text = Label(body, fonts::SMALL);
    text.wrap = true;
    text.SetTerm(s[1]);
    y -= 136;
  }
  Label(Node(panel, "Thanks", {0.5f, 0}, {0, 40}, {1400, 50}), fonts::BODY, engine::TextAlign::CENTRE, colors::GOLD_TEXT)
      .SetTerm("credits_thanks");
}

void Credits::BackButton() { GoTo("GameGuide"); }

}  // namespace veloria
