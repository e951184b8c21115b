/*
 * Builds small vector sprites on a 100 by 100 field with y growing upward. Shapes are added from
 * back to front, so the disc comes first and the symbol covers it. Each call makes a new sprite.
 */
#include "game/screens/AchievementPictures.h"

#include <memory>


namespace veloria::screens {

using engine::Color;
using engine::Vec2;

engine::SpriteRef Tick() {
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  s->shapes.Circle({50, 50}, 46, {0.20f, 0.55f, 0.22f, 1}, 4, {0.85f, 0.95f, 0.80f, 1});
  const Vec2 mark[3] = {{24, 52}, {43, 31}, {78, 70}};
  s->shapes.Polyline(mark, 3, 11, Color{1, 1, 1, 1});
  return s;
}

engine::SpriteRef AchievementEmblem(const std::string& picturePath) {
  // Keeps what follows the first slash: "achievements_new/FULL" gives "FULL". Without a slash find
  // answers npos, npos + 1 wraps to 0 and the whole path is the group.
  const std::string group = picturePath.substr(picturePath.find('/') + 1);
  auto s = std::make_shared<engine::Sprite>();
  s->bounds = {0, 0, 100, 100};
  // A medal per group: its colour and the symbol on it say which kind of deed it was.
  Color medal{0.55f, 0.55f, 0.60f, 1};
  if (group == "FIRST") medal = {0.75f, 0.22f, 0.18f, 1};
  else if (group == "FINISH") medal = {0.90f, 0.70f, 0.20f, 1};
  else if (group == "FULL") medal = {0.25f, 0.50f, 0.80f, 1};
  else if (group == "ENDLESS") medal = {0.35f, 0.60f, 0.30f, 1};
  else if (group == "UNLOCK") medal = {0.60f, 0.35f, 0.70f, 1};
  else if (group == "WIN") medal = {0.95f, 0.80f, 0.35f, 1};
  s->shapes.Circle({50, 50}, 46, medal, 5, {0.25f, 0.18f, 0.10f, 1});
  const Color mark{1, 1, 1, 0.92f};
  if (group == "FIRST") {  // a sword
    s->shapes.Line({30, 26}, {72, 74}, 8, mark);
    s->shapes.Line({28, 46}, {48, 26}, 7, mark);
  } else if (group == "FINISH") {  // a flag
    s->shapes.Line({34, 22}, {34, 80}, 6, mark);
    const Vec2 flag[3] = {{36, 80}, {74, 66}, {36, 52}};
    s->shapes.Polygon(flag, 3, mark);
  } else if (group == "FULL") {  // an upward arrow
    const Vec2 arrow[7] = {{50, 82}, {76, 54}, {60, 54}, {60, 22}, {40, 22}, {40, 54}, {24, 54}};
    s->shapes.Polygon(arrow, 7, mark);
  } else if (group == "ENDLESS") {  // a moon
    s->shapes.Circle({50, 50}, 26, mark);
    // The crescent is what remains of the white circle under this one, so it must be added second
    // and in the medal's own colour.
    s->shapes.Circle({62, 58}, 22, medal);
  } else if (group == "UNLOCK" || group == "WIN") {  // a crown
    // Both groups share the crown; only the medal's colour tells them apart.
    const Vec2 crown[7] = {{24, 30}, {76, 30}, {80, 70}, {64, 52}, {50, 76}, {36, 52}, {20, 70}};
    s->shapes.Polygon(crown, 7, mark);
  } else {  // a star
    // Outer and inner points alternate, which gives the five spikes.
    const Vec2 star[10] = {{50, 82}, {58, 60}, {82, 60}, {62, 46}, {70, 22},
                           {50, 36}, {30, 22}, {38, 46}, {18, 60}, {42, 60}};
    s->shapes.Polygon(star, 10, mark);
  }
  return s;
}

}  // namespace veloria::screens
