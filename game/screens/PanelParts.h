// The building blocks of the achievement, language and prompt panels: placed rectangles, framed
// plates, labels and buttons in the look of the battle's own screens, and the emblems drawn
// for each group of achievements.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace veloria::panel {

inline const engine::Color PLATE{0.10f, 0.09f, 0.08f, 0.92f};
inline const engine::Color EDGE{0.85f, 0.68f, 0.32f, 1};
inline const engine::Color GOLD{1.0f, 0.84f, 0.30f, 1};
inline const engine::Color WHITE{1, 1, 1, 1};
inline const engine::Color DIM_TEXT{0.70f, 0.68f, 0.64f, 1};
inline const engine::Color BUTTON{0.28f, 0.22f, 0.15f, 0.95f};
inline const engine::Color CARD{0.18f, 0.15f, 0.12f, 0.95f};

engine::SpriteRef Box(engine::Color fill, engine::Color edge, float edgeWidth = 3);
engine::SpriteRef Tick();
// The emblem of an achievement picture path ("achievements_new/FULL"); the "Other" emblem for
// a path that is none of ours.
engine::SpriteRef AchievementEmblem(const std::string& picturePath);

engine::SceneObject& Node(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                          engine::Vec2 position, engine::Vec2 size, engine::Vec2 pivot = {0.5f, 0.5f});
engine::SceneObject& Stretched(engine::SceneObject& parent, const std::string& name, float inset = 0);
engine::Image& Picture(engine::SceneObject& o, engine::SpriteRef sprite, engine::Color color = WHITE);
engine::Text& Label(engine::SceneObject& o, float size, engine::TextAlign align = engine::TextAlign::CENTRE,
                    engine::Color color = WHITE);
// A framed button with a localised term on it.
engine::Button& TermButton(engine::SceneObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, const std::string& term, float fontSize = 40);

}  // namespace veloria::panel
